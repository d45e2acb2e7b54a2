// A sound device with no sound card: it opens, and keeps the sounds it is asked to play, in order,
// for the tests and tools that run the game without sound.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/sound.h"

namespace vantora::platform {

class NullSoundDevice final : public SoundDevice {
 public:
  // Every sound played while the device was open, in order: what a player would have heard.
  const std::vector<SoundId>& played() const { return played_; }
  // Runs as each of them is played: for a reader who looks at what the player sees then.
  std::function<void(SoundId)> on_play;
  // What Open answers from now on: a device that fails as one without a sound card does.
  void FailOpening(Status why) { open_failure_ = std::move(why); }

  Status Open() override;
  bool is_open() const override { return open_; }
  Status Add(SoundId id, std::span<const std::uint8_t> wav) override;
  Status Play(SoundId id) override;

 private:
  bool open_ = false;
  Status open_failure_;
  std::array<bool, assets::kSoundCount> added_{};
  std::vector<SoundId> played_;
};

}  // namespace vantora::platform
