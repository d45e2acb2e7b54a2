// The sound device on SDL's audio: our own mixer feeds SDL's audio thread, which sleeps in the
// mixer while nothing plays. When nothing has played and no input has come for a few seconds
// (SoundHold), the device lets SDL's audio go whole: the device closed and the audio subsystem
// shut. Only that lets PulseAudio and PipeWire suspend the sink (SDL 2's pause keeps the stream
// running on silence) and stops SDL's ALSA hot-plug thread, which wakes ten times a second while
// the subsystem is up. The next input or sound takes it back, in a few milliseconds.
//
// SDL's audio is called from a thread of the device's own, never from the caller's: closing a
// device waits for the server to drain it, and connecting to a server that hangs takes as long
// as the server hangs. Only Open and the destructor wait for that thread, each for a bound.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sound.h"

namespace vantora::platform {

class SdlSoundDevice final : public SoundDevice {
 public:
  struct Options {
    // How long the device is held after the last sound ends or the last input comes.
    std::chrono::milliseconds hold{3000};
  };
  // How long Open waits for the device to open; an answer that comes later goes to OnLost.
  static constexpr std::chrono::milliseconds kAnswerWait{250};
  // How long the destructor waits for the device to be let go before it leaves the device's
  // thread behind (stuck in SDL on a server that hangs) for the process's end to take.
  static constexpr std::chrono::milliseconds kEndWait{2000};

  SdlSoundDevice() : SdlSoundDevice(Options{}) {}
  explicit SdlSoundDevice(Options options);
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  Status Open() override;
  // Open, whether held or let go for now.
  bool is_open() const override;
  Status Add(SoundId id, std::span<const std::uint8_t> wav) override;
  Status Play(SoundId id) override;
  void Wake() override;
  void OnLost(std::function<void(const Status&)> told) override;

  // Whether SDL's audio device is open at this moment: false while the device is let go. For
  // the tools and tests that look.
  bool holds_audio() const;

  // What the device shares with its own thread and SDL's audio thread, which may outlive it;
  // known to sdl_sound.cpp only.
  struct Shared;

 private:
  // Tells the device's thread it has work, starting it again if it has ended.
  // REQUIRES: the shared lock held.
  void Stir();

  std::shared_ptr<Shared> shared_;
};

}  // namespace vantora::platform
