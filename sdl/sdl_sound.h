// The sound device on SDL's audio: our own mixer feeds SDL's audio thread, which sleeps in the
// mixer while nothing plays.
#pragma once

#include <cstdint>

#include "sdl/mixer.h"
#include "platform/sound.h"

namespace vantora::platform {

class SdlSoundDevice final : public SoundDevice {
 public:
  SdlSoundDevice() = default;
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  Status Open() override;
  bool is_open() const override { return device_ != 0; }
  Status Add(SoundId id, std::span<const std::uint8_t> wav) override { return mixer_.Add(id, wav); }
  Status Play(SoundId id) override { return mixer_.Play(id); }

 private:
  void Close();

  // Shared with the audio thread; lives as long as the device, so the thread never sees it go.
  Mixer mixer_;
  std::uint32_t device_ = 0;  // SDL's device id; 0 while closed
  bool audio_started_ = false;
};

}  // namespace vantora::platform
