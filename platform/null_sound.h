// A sound device with no sound card: it opens, and keeps the sounds it is asked to play, in order,
// for the tests and tools that run the game without sound.
#pragma once

#include <array>
#include <functional>
#include <utility>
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
  void Wake() override { ++wakes_; }
  void OnLost(std::function<void(const Status&)> told) override { told_ = std::move(told); }

  // How often input asked the device to be ready.
  int wakes() const { return wakes_; }
  // Loses the device as a server that goes away would: closed, and `why` told to OnLost. Safe
  // from another thread while nothing else calls the device.
  void Lose(const Status& why);

 private:
  bool open_ = false;
  Status open_failure_;
  int wakes_ = 0;
  std::function<void(const Status&)> told_;
  std::array<bool, assets::kSoundCount> added_{};
  std::vector<SoundId> played_;
};

}  // namespace vantora::platform
