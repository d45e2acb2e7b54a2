// Which sound each effect plays, that none plays while the option is off, on the null sound
// device, and when a sound is given to the device.
#include "widgets/sound_effects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "platform/null_sound.h"

namespace vantora::widgets {
namespace {

using assets::SoundId;
using engine::Effect;

TEST(SoundEffects, EachEffectPlaysItsSoundWhileTheOptionIsOn) {
  const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F'};  // the null device decodes nothing
  platform::NullSoundDevice device;
  for (const assets::SoundEntry& entry : assets::kSounds) {
    ASSERT_TRUE(device.Add(entry.id, wav).ok());
  }
  ASSERT_TRUE(device.Open().ok());
  engine::Options options;
  options.set_sound_effects(true);
  SoundEffects effects(&device, options);

  const Effect all[] = {Effect::kDestroy,  Effect::kLevelOk, Effect::kGo,
                        Effect::kGameOver, Effect::kNoMove,  Effect::kButtonClick};
  for (Effect e : all) effects.PlayEffect(e);
  options.set_sound_effects(false);
  effects.PlayEffect(Effect::kGo);
  options.set_sound_effects(true);
  effects.PlayEffect(Effect::kGo);

  EXPECT_EQ(
      device.played(),
      (std::vector<SoundId>{SoundId::kDestroy, SoundId::kLevelOk, SoundId::kGo, SoundId::kGameOver,
                            SoundId::kNoMove, SoundId::kButtonClick, SoundId::kGo}));
}

// Input wakes the device only while the option is on: a device the player silenced stays let go.
TEST(SoundEffects, InputWakesTheDeviceWhileTheOptionIsOn) {
  platform::NullSoundDevice device;
  engine::Options options;
  options.set_sound_effects(true);
  SoundEffects effects(&device, options);
  effects.Wake();
  options.set_sound_effects(false);
  effects.Wake();
  EXPECT_EQ(device.wakes(), 1);
  SoundEffects(nullptr, options).Wake();  // no device: nothing to wake
}

// A device that tells which sounds it was given and played, with the bytes given.
class ListeningDevice : public platform::SoundDevice {
 public:
  Status Open() override {
    open_ = true;
    return Status::Ok();
  }
  bool is_open() const override { return open_; }
  Status Add(SoundId id, std::span<const std::uint8_t> wav) override {
    given.push_back(id);
    bytes.assign(wav.begin(), wav.end());
    return Status::Ok();
  }
  Status Play(SoundId id) override {
    if (open_) played.push_back(id);
    return Status::Ok();
  }

  std::vector<SoundId> given;
  std::vector<SoundId> played;
  std::vector<std::uint8_t> bytes;  // the last given

 private:
  bool open_ = false;
};

// With the asset set, a sound is read and given to the device just before it first plays there,
// once, whole; never while the device is closed, nor one that is never played.
TEST(SoundEffects, GivesEachSoundToTheDeviceWhenItFirstPlays) {
  assets::AssetSet assets;
  ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets).ok());
  ListeningDevice device;
  engine::Options options;
  options.set_sound_effects(true);
  SoundEffects effects(&device, options, &assets);

  effects.PlayEffect(Effect::kGo);  // closed: silent, and nothing read for it
  EXPECT_TRUE(device.given.empty());
  ASSERT_TRUE(device.Open().ok());
  effects.PlayEffect(Effect::kGo);
  effects.PlayEffect(Effect::kDestroy);
  effects.PlayEffect(Effect::kGo);

  EXPECT_EQ(device.given, (std::vector<SoundId>{SoundId::kGo, SoundId::kDestroy}));
  EXPECT_EQ(device.played, (std::vector<SoundId>{SoundId::kGo, SoundId::kDestroy, SoundId::kGo}));
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(ReadFileBytes(std::filesystem::path(VANTORA_TEST_DATA_DIR) /
                                std::string(assets::EntryOf(SoundId::kDestroy).file),
                            1 << 20, &file)
                  .ok());
  EXPECT_EQ(device.bytes, file);
}

}  // namespace
}  // namespace vantora::widgets
