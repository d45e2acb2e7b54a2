// The sound device: named sounds decoded from WAV bytes, played without waiting, any number of
// copies of one sound at once. Mixing is SDL_mixer's.
//
// The device opens only when Init is called. If it cannot open, Init says why and the device
// stays silent: every Play then succeeds without a sound. Whether to show the error is the
// caller's decision.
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
  // Channels opened with the device; more are added whenever every one is busy, so a new copy
  // of a sound never cuts off one still playing.
  static constexpr int kInitialChannels = 32;

  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the device, or closes and opens it again when it is open.
  Status Init();
  bool is_open() const { return open_; }

  // Keeps a copy of `wav` under `name` (replacing a sound of that name). The data must be a
  // WAVE file SDL can decode; it is decoded for the device at every Init.
  Status AddSound(const std::string& name, std::span<const std::uint8_t> wav);
  bool HasSound(std::string_view name) const;

  // Starts the sound and returns at once. NotFound for a name never added; ok and silent while
  // the device is closed.
  Status Play(std::string_view name);

  // For tests and diagnostics: copies playing now, and channels allocated.
  int PlayingCount() const;
  int ChannelCount() const;

 private:
  struct Sound;

  void Close();
  Sound* Find(std::string_view name);

  std::vector<std::unique_ptr<Sound>> sounds_;
  bool open_ = false;
  bool audio_started_ = false;
};

}  // namespace vantora::platform
