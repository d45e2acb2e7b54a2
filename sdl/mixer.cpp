// Our own mixer: SDL decodes the WAVE files and converts other formats as they play; the voices
// are summed with SDL's mixing routine into the buffer the audio thread hands us.
#include "sdl/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/le32.h"

namespace vantora::platform {
namespace {

constexpr int kVoiceStep = 16;
// Input fed to a converting voice at a time; a converted buffer rarely needs more than one.
constexpr int kFeedFrames = 1024;
// Output bytes converted at a time for a voice in another format.
constexpr int kScratchBytes = 1024 * 2 * 2;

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

std::string NameOf(assets::SoundId id) { return std::string(assets::EntryOf(id).name); }

}  // namespace

struct Mixer::Sound {
  SDL_AudioSpec layout{};             // of `pcm`
  std::span<const std::uint8_t> pcm;  // in `owned`, or inside the caller's WAVE data
  Uint8* owned = nullptr;             // SDL's decoded copy, when we keep one

  ~Sound() {
    if (owned != nullptr) SDL_FreeWAV(owned);
  }
};

// One copy of a sound on its way out. A sound in another format than the output's goes through a
// stream that converts it bit by bit as it plays, so nothing is converted ahead.
struct Mixer::Voice {
  const Sound* sound = nullptr;
  int frame_bytes = 0;
  std::size_t next = 0;  // bytes of the sound mixed or fed so far
  SDL_AudioStream* stream = nullptr;
  bool flushed = false;

  void Release() {
    if (stream != nullptr) SDL_FreeAudioStream(stream);
    stream = nullptr;
  }
};

Mixer::Mixer() = default;

Mixer::~Mixer() { Stop(); }

Status Mixer::Add(assets::SoundId id, std::span<const std::uint8_t> wav) {
  const int slot = static_cast<int>(id);
  if (slot < 0 || slot >= assets::kSoundCount) {
    return Status::Invalid("sound " + std::to_string(slot) + ": not in the catalogue");
  }
  if (wav.empty() || wav.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    return Status::Invalid("sound \"" + NameOf(id) + "\": no data");
  }
  auto sound = std::make_unique<Sound>();
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1,
                     &sound->layout, &sound->owned, &length) == nullptr) {
    sound->owned = nullptr;
    return Status::Invalid("sound \"" + NameOf(id) + "\": " + SDL_GetError());
  }
  const int frame = FrameBytes(sound->layout);
  if (frame > 0) length -= length % static_cast<Uint32>(frame);
  sound->pcm = std::span<const std::uint8_t>(sound->owned, length);
  // Plain PCM decodes to the data chunk itself: play from there and drop SDL's copy.
  const std::span<const std::uint8_t> data = DataChunk(wav);
  if (length > 0 && data.size() >= length && std::memcmp(data.data(), sound->owned, length) == 0) {
    SDL_FreeWAV(sound->owned);
    sound->owned = nullptr;
    sound->pcm = data.first(length);
  }
  std::lock_guard lock(mutex_);
  // A sound must not go while a voice plays it.
  std::erase_if(voices_, [&](Voice& v) {
    if (v.sound != sounds_[slot].get()) return false;
    v.Release();
    return true;
  });
  sounds_[slot] = std::move(sound);
  return Status::Ok();
}

void Mixer::Start(Output output) {
  output_ = output;
  started_ = true;
  scratch_.assign(kScratchBytes, 0);
  std::lock_guard lock(mutex_);
  slots_ = kInitialVoices;
  voices_.reserve(kInitialVoices);
  interrupted_ = false;
}

Status Mixer::Play(assets::SoundId id) {
  const int slot = static_cast<int>(id);
  const Sound* sound = slot >= 0 && slot < assets::kSoundCount ? sounds_[slot].get() : nullptr;
  if (sound == nullptr) {
    return Status::NotFound("no sound " + (slot >= 0 && slot < assets::kSoundCount
                                               ? "\"" + NameOf(id) + "\""
                                               : std::to_string(slot)));
  }
  if (!started_ || sound->pcm.empty()) return Status::Ok();
  Voice voice;
  voice.sound = sound;
  voice.frame_bytes = FrameBytes(sound->layout);
  if (sound->layout.format != AUDIO_S16SYS || sound->layout.channels != output_.channels ||
      sound->layout.freq != output_.rate) {
    voice.stream =
        SDL_NewAudioStream(sound->layout.format, sound->layout.channels, sound->layout.freq,
                           AUDIO_S16SYS, static_cast<Uint8>(output_.channels), output_.rate);
    if (voice.stream == nullptr) return Status::Unavailable(SDL_GetError());
  }
  {
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= slots_) {
      // Every voice is busy: add more rather than cut a sound short.
      slots_ += kVoiceStep;
      voices_.reserve(slots_);
    }
    voices_.push_back(voice);
  }
  wake_.notify_one();
  return Status::Ok();
}

std::optional<std::chrono::nanoseconds> Mixer::LengthOf(assets::SoundId id) const {
  const int slot = static_cast<int>(id);
  const Sound* sound = slot >= 0 && slot < assets::kSoundCount ? sounds_[slot].get() : nullptr;
  if (sound == nullptr) return std::nullopt;
  const int frame = FrameBytes(sound->layout);
  if (frame <= 0 || sound->layout.freq <= 0) return std::chrono::nanoseconds(0);
  const double seconds =
      static_cast<double>(sound->pcm.size() / static_cast<std::size_t>(frame)) / sound->layout.freq;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1e9));
}

void Mixer::Mix(std::uint8_t* out, int len) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !voices_.empty() || interrupted_; });
  std::memset(out, 0, static_cast<std::size_t>(len));  // silence of signed samples
  std::erase_if(voices_, [&](Voice& v) {
    if (MixVoice(v, out, len)) return false;
    v.Release();
    return true;
  });
}

bool Mixer::MixVoice(Voice& v, std::uint8_t* out, int len) {
  const std::span<const std::uint8_t> pcm = v.sound->pcm;
  if (v.stream == nullptr) {
    const std::size_t n = std::min(static_cast<std::size_t>(len), pcm.size() - v.next);
    SDL_MixAudioFormat(out, pcm.data() + v.next, AUDIO_S16SYS, static_cast<Uint32>(n),
                       SDL_MIX_MAXVOLUME);
    v.next += n;
    return v.next < pcm.size();
  }
  int filled = 0;
  while (filled < len) {
    if (SDL_AudioStreamAvailable(v.stream) == 0) {
      if (v.next < pcm.size()) {
        const std::size_t n =
            std::min(static_cast<std::size_t>(kFeedFrames) * v.frame_bytes, pcm.size() - v.next);
        if (SDL_AudioStreamPut(v.stream, pcm.data() + v.next, static_cast<int>(n)) != 0) {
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
    const int want = std::min(len - filled, static_cast<int>(scratch_.size()));
    const int got = SDL_AudioStreamGet(v.stream, scratch_.data(), want);
    if (got <= 0) return false;
    SDL_MixAudioFormat(out + filled, scratch_.data(), AUDIO_S16SYS, static_cast<Uint32>(got),
                       SDL_MIX_MAXVOLUME);
    filled += got;
  }
  return true;
}

void Mixer::Interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  wake_.notify_all();
}

void Mixer::Stop() {
  started_ = false;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v.Release();
  voices_.clear();
  slots_ = 0;
  interrupted_ = false;
}

}  // namespace vantora::platform
