// The audio device's life: opened on SDL's audio with our mixer as its callback, closed without
// ever waiting on a callback that sleeps.
//
// While the callback sleeps in the mixer it holds SDL's device lock, so the one rule is: nothing
// takes that lock (closing the device, SDL_PauseAudioDevice, SDL_LockAudioDevice) without first
// waking the callback through Mixer::Interrupt.
#include "sdl/sdl_sound.h"

#include <SDL.h>

#include <cerrno>

namespace vantora::platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a button click

void MixInto(void* mixer, Uint8* out, int len) { static_cast<Mixer*>(mixer)->Mix(out, len); }

}  // namespace

SdlSoundDevice::~SdlSoundDevice() { Close(); }

void SdlSoundDevice::Close() {
  if (device_ != 0) {
    mixer_.Interrupt();
    SDL_CloseAudioDevice(device_);  // returns once the audio thread has ended
    device_ = 0;
    mixer_.Stop();
  }
  if (audio_started_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started_ = false;
  }
}

Status SdlSoundDevice::Open() {
  // An open device that still works keeps its voices: reopening it would cut off a sound that is
  // still playing, such as the click of the button that asked for this.
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return Status::Ok();
  Close();
  // Either way no device could be had; SDL's words say which part failed.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Unavailable(SDL_GetError(), ENODEV);
  audio_started_ = true;
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &MixInto;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    Status status = Status::Unavailable(SDL_GetError(), ENODEV);
    Close();
    return status;
  }
  mixer_.Start(Mixer::Output{.rate = have.freq, .channels = have.channels});
  // A device starts paused and calls back only from here on.
  SDL_PauseAudioDevice(device_, 0);
  return Status::Ok();
}

}  // namespace vantora::platform
