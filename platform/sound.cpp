// The sound device over SDL's audio: a small mixer whose thread sleeps while nothing plays.
//
// SDL 2's own pause does not stop its audio thread (it goes on writing silence about 43 times a
// second), so the mixing callback waits on a condition variable instead whenever no voice is
// left. While it waits it holds SDL's device lock, so the one rule is: nothing takes that lock
// (closing the device, SDL_PauseAudioDevice, SDL_LockAudioDevice) without first waking the
// callback through `closing`. Play needs only our own mutex.
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "base/le32.h"

namespace vantora::platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a button click
constexpr int kChannelStep = 16;
// Input fed to a converting voice at a time; a converted buffer rarely needs more than one.
constexpr int kFeedFrames = 1024;

// The samples of a RIFF WAVE file's "data" chunk, cut to the file; empty if there is none.
std::span<const std::uint8_t> DataChunk(std::span<const std::uint8_t> wav) {
  std::size_t at = 12;  // past "RIFF", the size and "WAVE"
  while (wav.size() >= 8 && at <= wav.size() - 8) {
    const std::size_t size = GetLe32(&wav[at + 4]);
    const std::size_t body = at + 8;
    if (std::memcmp(&wav[at], "data", 4) == 0) {
      return wav.subspan(body, std::min(size, wav.size() - body));
    }
    if (size > wav.size() - body) break;
    at = body + size + (size & 1);
  }
  return {};
}

int FrameBytes(const SDL_AudioSpec& layout) {
  return static_cast<int>(SDL_AUDIO_BITSIZE(layout.format) / 8) * layout.channels;
}

}  // namespace

struct SoundDevice::Sound {
  std::string name;
  SDL_AudioSpec layout{};             // of `pcm`
  std::span<const std::uint8_t> pcm;  // in `owned`, or inside the caller's WAVE data
  Uint8* owned = nullptr;             // SDL's decoded copy, when we keep one

  ~Sound() {
    if (owned != nullptr) SDL_FreeWAV(owned);
  }
};

struct SoundDevice::Mixer {
  // One copy of a sound on its way out. A sound in another format than the device's goes
  // through a stream that converts it bit by bit as it plays, so nothing is converted ahead.
  struct Voice {
    const Sound* sound = nullptr;
    std::span<const std::uint8_t> pcm;
    int frame_bytes = 0;
    std::size_t next = 0;  // bytes of `pcm` mixed or fed so far
    SDL_AudioStream* stream = nullptr;
    bool flushed = false;

    void Release() {
      if (stream != nullptr) SDL_FreeAudioStream(stream);
      stream = nullptr;
    }
  };

  std::mutex mutex;
  std::condition_variable wake;
  // Guarded by `mutex`.
  std::vector<Voice> voices;
  int slots = 0;
  bool closing = false;
  bool asleep = false;
  // Set before the device starts and fixed while it is open.
  SDL_AudioSpec layout{};
  // The audio thread's alone.
  std::vector<Uint8> scratch;

  static void Callback(void* userdata, Uint8* out, int len) {
    static_cast<Mixer*>(userdata)->Mix(out, len);
  }

  void Mix(Uint8* out, int len) {
    std::unique_lock lock(mutex);
    if (voices.empty() && !closing) {
      asleep = true;
      wake.wait(lock, [this] { return !voices.empty() || closing; });
      asleep = false;
    }
    SDL_memset(out, layout.silence, static_cast<std::size_t>(len));
    std::erase_if(voices, [&](Voice& v) {
      if (MixVoice(v, out, len)) return false;
      v.Release();
      return true;
    });
  }

  // Adds the voice's next `len` bytes of output; false once it has nothing more to give.
  bool MixVoice(Voice& v, Uint8* out, int len) {
    if (v.stream == nullptr) {
      const std::size_t n = std::min(static_cast<std::size_t>(len), v.pcm.size() - v.next);
      SDL_MixAudioFormat(out, v.pcm.data() + v.next, layout.format, static_cast<Uint32>(n),
                         SDL_MIX_MAXVOLUME);
      v.next += n;
      return v.next < v.pcm.size();
    }
    int filled = 0;
    while (filled < len) {
      if (SDL_AudioStreamAvailable(v.stream) == 0) {
        if (v.next < v.pcm.size()) {
          const std::size_t n = std::min(static_cast<std::size_t>(kFeedFrames) * v.frame_bytes,
                                         v.pcm.size() - v.next);
          if (SDL_AudioStreamPut(v.stream, v.pcm.data() + v.next, static_cast<int>(n)) != 0) {
            return false;
          }
          v.next += n;
        } else if (!v.flushed) {
          v.flushed = true;
          if (SDL_AudioStreamFlush(v.stream) != 0) return false;
        } else {
          return false;
        }
        continue;
      }
      const int want = std::min(len - filled, static_cast<int>(scratch.size()));
      const int got = SDL_AudioStreamGet(v.stream, scratch.data(), want);
      if (got <= 0) return false;
      SDL_MixAudioFormat(out + filled, scratch.data(), layout.format, static_cast<Uint32>(got),
                         SDL_MIX_MAXVOLUME);
      filled += got;
    }
    return true;
  }

  // Removes every voice of `sound`. REQUIRES: `mutex` held.
  void Forget(const Sound* sound) {
    std::erase_if(voices, [&](Voice& v) {
      if (v.sound != sound) return false;
      v.Release();
      return true;
    });
  }
};

SoundDevice::SoundDevice() : mixer_(std::make_unique<Mixer>()) {}

SoundDevice::~SoundDevice() { Close(); }

void SoundDevice::Close() {
  if (device_ != 0) {
    {
      std::lock_guard lock(mixer_->mutex);
      mixer_->closing = true;
    }
    mixer_->wake.notify_all();
    SDL_CloseAudioDevice(device_);  // returns once the audio thread has ended
    device_ = 0;
    for (Mixer::Voice& v : mixer_->voices) v.Release();
    mixer_->voices.clear();
    mixer_->slots = 0;
    mixer_->closing = false;
    mixer_->asleep = false;
  }
  if (audio_started_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started_ = false;
  }
}

Status SoundDevice::Init() {
  // An open device that still works keeps its voices: reopening it would cut off a sound that is
  // still playing, such as the click of the button that asked for this.
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return Status::Ok();
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Unavailable(SDL_GetError());
  audio_started_ = true;
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &Mixer::Callback;
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    Status status = Status::Unavailable(SDL_GetError());
    Close();
    return status;
  }
  mixer_->layout = have;
  mixer_->scratch.assign(static_cast<std::size_t>(kBufferFrames) * FrameBytes(have), 0);
  mixer_->slots = kInitialChannels;
  mixer_->voices.reserve(kInitialChannels);
  // Not yet asleep: a device starts paused and calls back only from here on.
  SDL_PauseAudioDevice(device_, 0);
  return Status::Ok();
}

Status SoundDevice::AddSound(const std::string& name, std::span<const std::uint8_t> wav) {
  return Add(name, wav, /*copy=*/true);
}

Status SoundDevice::AddSoundView(const std::string& name, std::span<const std::uint8_t> wav) {
  return Add(name, wav, /*copy=*/false);
}

Status SoundDevice::Add(const std::string& name, std::span<const std::uint8_t> wav, bool copy) {
  if (wav.empty() || wav.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    return Status::Invalid("sound \"" + name + "\": no data");
  }
  // Decode now, while the caller can still tell which asset is at fault.
  auto sound = std::make_unique<Sound>();
  sound->name = name;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1,
                     &sound->layout, &sound->owned, &length) == nullptr) {
    sound->owned = nullptr;
    return Status::Invalid("sound \"" + name + "\": " + SDL_GetError());
  }
  const int frame = FrameBytes(sound->layout);
  if (frame > 0) length -= length % static_cast<Uint32>(frame);
  sound->pcm = std::span<const std::uint8_t>(sound->owned, length);
  if (!copy) {
    // Plain PCM decodes to the data chunk itself: play from there and drop SDL's copy.
    const std::span<const std::uint8_t> data = DataChunk(wav);
    if (length > 0 && data.size() >= length &&
        std::memcmp(data.data(), sound->owned, length) == 0) {
      SDL_FreeWAV(sound->owned);
      sound->owned = nullptr;
      sound->pcm = data.first(length);
    }
  }

  for (auto& slot : sounds_) {
    if (slot->name != name) continue;
    {
      // A sound must not go while a voice plays it.
      std::lock_guard lock(mixer_->mutex);
      mixer_->Forget(slot.get());
    }
    slot = std::move(sound);
    return Status::Ok();
  }
  sounds_.push_back(std::move(sound));
  return Status::Ok();
}

SoundDevice::Sound* SoundDevice::Find(std::string_view name) {
  for (auto& sound : sounds_) {
    if (sound->name == name) return sound.get();
  }
  return nullptr;
}

bool SoundDevice::HasSound(std::string_view name) const {
  return std::any_of(sounds_.begin(), sounds_.end(),
                     [&](const auto& sound) { return sound->name == name; });
}

Status SoundDevice::Play(std::string_view name) {
  const Sound* sound = Find(name);
  if (sound == nullptr) return Status::NotFound("no sound named \"" + std::string(name) + "\"");
  if (device_ == 0 || sound->pcm.empty()) return Status::Ok();
  const SDL_AudioSpec& out = mixer_->layout;
  Mixer::Voice voice;
  voice.sound = sound;
  voice.pcm = sound->pcm;
  voice.frame_bytes = FrameBytes(sound->layout);
  if (sound->layout.format != out.format || sound->layout.channels != out.channels ||
      sound->layout.freq != out.freq) {
    voice.stream = SDL_NewAudioStream(sound->layout.format, sound->layout.channels,
                                      sound->layout.freq, out.format, out.channels, out.freq);
    if (voice.stream == nullptr) return Status::Unavailable(SDL_GetError());
  }
  {
    std::lock_guard lock(mixer_->mutex);
    if (static_cast<int>(mixer_->voices.size()) >= mixer_->slots) {
      // Every voice is busy: add more rather than cut a sound short.
      mixer_->slots += kChannelStep;
      mixer_->voices.reserve(mixer_->slots);
    }
    mixer_->voices.push_back(voice);
    mixer_->asleep = false;  // as good as awake: it mixes this voice next
  }
  mixer_->wake.notify_one();
  return Status::Ok();
}

int SoundDevice::PlayingCount() const {
  std::lock_guard lock(mixer_->mutex);
  return static_cast<int>(mixer_->voices.size());
}

int SoundDevice::ChannelCount() const {
  std::lock_guard lock(mixer_->mutex);
  return mixer_->slots;
}

bool SoundDevice::IsPaused() const {
  std::lock_guard lock(mixer_->mutex);
  return mixer_->asleep;
}

}  // namespace vantora::platform
