// The sound device: named PCM sounds, played without waiting, any number of copies of one sound
// at once, mixed by us on SDL's audio device.
//
// The device opens only when Init is called. If it cannot open, Init says why and the device
// stays silent: every Play then succeeds without a sound. Whether to show the error is the
// caller's decision.
//
// While nothing plays, the audio thread sleeps until the next Play instead of writing silence
// many times a second; a sound played then starts with the very next buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace vantora::platform {

class SoundDevice {
 public:
  // Voices set up with the device; more are added whenever every one is busy, so a new copy
  // of a sound never cuts off one still playing.
  static constexpr int kInitialChannels = 32;

  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the device. An open device that still works is kept as it is, sounds playing on; one
  // that stopped (unplugged, lost) is closed and opened again.
  Status Init();
  bool is_open() const { return device_ != 0; }

  // Keeps a copy of `wav` under `name` (replacing a sound of that name). The data must be a
  // WAVE file SDL can decode.
  Status AddSound(const std::string& name, std::span<const std::uint8_t> wav);
  // The same without a copy: the sound plays from `wav` itself.
  // REQUIRES: `wav` stays alive and unchanged for as long as this device.
  Status AddSoundView(const std::string& name, std::span<const std::uint8_t> wav);
  bool HasSound(std::string_view name) const;

  // Starts the sound and returns at once. NotFound for a name never added; ok and silent while
  // the device is closed.
  Status Play(std::string_view name);

  // For tests and diagnostics: copies playing now, voices allocated, and whether the open
  // device's thread is asleep for want of anything to play.
  int PlayingCount() const;
  int ChannelCount() const;
  bool IsPaused() const;

 private:
  struct Sound;
  struct Mixer;

  Status Add(const std::string& name, std::span<const std::uint8_t> wav, bool copy);
  void Close();
  Sound* Find(std::string_view name);

  std::vector<std::unique_ptr<Sound>> sounds_;
  // Shared with the audio thread; lives as long as the device so the thread never sees it go.
  std::unique_ptr<Mixer> mixer_;
  std::uint32_t device_ = 0;  // SDL's device id; 0 while closed
  bool audio_started_ = false;
};

}  // namespace vantora::platform
