// The sound device over SDL_mixer.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace vantora::platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;  // about 23 ms at 44.1 kHz: short enough for a button click
constexpr int kChannelStep = 16;

}  // namespace

struct SoundDevice::Sound {
  std::string name;
  std::vector<std::uint8_t> wav;
  Mix_Chunk* chunk = nullptr;  // decoded for the open device; null while it is closed

  ~Sound() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
};

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() { Close(); }

void SoundDevice::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& sound : sounds_) {
      if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
      sound->chunk = nullptr;
    }
    Mix_CloseAudio();
    open_ = false;
  }
  if (audio_started_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started_ = false;
  }
}

Status SoundDevice::Init() {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Unavailable(SDL_GetError());
  audio_started_ = true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    Status status = Status::Unavailable(Mix_GetError());
    Close();
    return status;
  }
  open_ = true;
  Mix_AllocateChannels(kInitialChannels);
  Status first_error;
  for (auto& sound : sounds_) {
    sound->chunk = Mix_LoadWAV_RW(
        SDL_RWFromConstMem(sound->wav.data(), static_cast<int>(sound->wav.size())), 1);
    if (sound->chunk == nullptr && first_error.ok()) {
      first_error = Status::Invalid("sound \"" + sound->name + "\": " + Mix_GetError());
    }
  }
  return first_error;
}

Status SoundDevice::AddSound(const std::string& name, std::span<const std::uint8_t> wav) {
  if (wav.empty() || wav.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    return Status::Invalid("sound \"" + name + "\": no data");
  }
  // Check the data now, while the caller can still tell which asset is at fault.
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format,
                     &buffer, &length) == nullptr) {
    return Status::Invalid("sound \"" + name + "\": " + SDL_GetError());
  }
  SDL_FreeWAV(buffer);

  Sound* sound = Find(name);
  if (sound == nullptr) {
    sounds_.push_back(std::make_unique<Sound>());
    sound = sounds_.back().get();
    sound->name = name;
  } else if (sound->chunk != nullptr) {
    // A chunk must not be freed while a channel plays it.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) {
      if (Mix_GetChunk(i) == sound->chunk) Mix_HaltChannel(i);
    }
    Mix_FreeChunk(sound->chunk);
    sound->chunk = nullptr;
  }
  sound->wav.assign(wav.begin(), wav.end());
  if (open_) {
    sound->chunk = Mix_LoadWAV_RW(
        SDL_RWFromConstMem(sound->wav.data(), static_cast<int>(sound->wav.size())), 1);
    if (sound->chunk == nullptr)
      return Status::Invalid("sound \"" + name + "\": " + Mix_GetError());
  }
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
  Sound* sound = Find(name);
  if (sound == nullptr) return Status::NotFound("no sound named \"" + std::string(name) + "\"");
  if (!open_ || sound->chunk == nullptr) return Status::Ok();
  if (Mix_PlayChannel(-1, sound->chunk, 0) >= 0) return Status::Ok();
  // Every channel is busy: add more rather than cut a sound short.
  Mix_AllocateChannels(Mix_AllocateChannels(-1) + kChannelStep);
  if (Mix_PlayChannel(-1, sound->chunk, 0) < 0) return Status::Unavailable(Mix_GetError());
  return Status::Ok();
}

int SoundDevice::PlayingCount() const { return open_ ? Mix_Playing(-1) : 0; }

int SoundDevice::ChannelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

}  // namespace vantora::platform
