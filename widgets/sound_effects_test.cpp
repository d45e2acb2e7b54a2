// Which sound each effect plays, and that none plays while the option is off, on the null sound
// device.
#include "widgets/sound_effects.h"

#include <gtest/gtest.h>

#include <vector>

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

  const Effect all[] = {Effect::kDestroy, Effect::kLevelOK,  Effect::kGo,
                        Effect::kNoMove,  Effect::kGameOver, Effect::kButtonClick};
  for (Effect e : all) effects.PlayEffect(e);
  options.set_sound_effects(false);
  effects.PlayEffect(Effect::kGo);
  options.set_sound_effects(true);
  effects.PlayEffect(Effect::kGo);

  EXPECT_EQ(
      device.played(),
      (std::vector<SoundId>{SoundId::kDestroy, SoundId::kLevelOk, SoundId::kGo, SoundId::kNoMove,
                            SoundId::kGameOver, SoundId::kButtonClick, SoundId::kGo}));
}

}  // namespace
}  // namespace vantora::widgets
