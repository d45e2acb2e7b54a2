// The audio device's life on a thread of its own: opened on SDL's audio with our mixer as its
// callback, held while sounds play, let go while idle, and closed without ever waiting on a
// callback that sleeps.
//
// While the callback sleeps in the mixer it holds SDL's device lock, so nothing takes that lock
// (closing the device, SDL_PauseAudioDevice, SDL_LockAudioDevice) without first waking the
// callback through Mixer::Interrupt. The shared lock is never held across a call into SDL's
// audio that can wait: the callback takes it, under SDL's device lock, when it finds the device
// lost.
#include "sdl/sdl_sound.h"

#include <SDL.h>

#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "sdl/mixer.h"
#include "platform/sound_hold.h"

namespace vantora::platform {
namespace {

using Clock = SoundHold::Clock;

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a button click

}  // namespace

struct SdlSoundDevice::Shared {
  explicit Shared(Options options) : hold(options.hold) {}

  std::mutex mutex;
  std::condition_variable work;      // for the device's thread
  std::condition_variable answered;  // for Open and the destructor
  // Under `mutex`.
  SoundHold hold;
  // The device's thread, an SDL thread so that SDL frees what it keeps for the thread (its
  // error text) when the thread ends.
  SDL_Thread* thread = nullptr;
  bool running = false;
  bool awaited = false;  // an Open waits for the answer
  std::optional<Status> answer;
  std::function<void(const Status&)> told;
  // Used under `mutex`, or by the device's thread alone while it opens or lets go.
  Mixer mixer;
  // SDL's device id while open; the callback reads it.
  std::atomic<SDL_AudioDeviceID> device = 0;
};

namespace {

using Shared = SdlSoundDevice::Shared;
using Step = SoundHold::Step;

void MixInto(void* data, Uint8* out, int len) {
  auto& s = *static_cast<Shared*>(data);
  // A lost device (its server gone) still calls back, at the pace of a real one, into nothing.
  if (SDL_GetAudioDeviceStatus(s.device.load()) == SDL_AUDIO_STOPPED) {
    std::lock_guard lock(s.mutex);
    if (s.hold.Lost()) s.work.notify_one();
  }
  s.mixer.Mix(out, len);
}

// Starts SDL's audio and opens its default device, paused.
// Either way no device could be had; SDL's words say which part failed.
Status OpenAudio(Shared& s, SDL_AudioDeviceID* id, Mixer::Output* output) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Unavailable(SDL_GetError(), ENODEV);
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &MixInto;
  want.userdata = &s;
  SDL_AudioSpec have{};
  *id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (*id == 0) {
    Status status = Status::Unavailable(SDL_GetError(), ENODEV);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return status;
  }
  *output = Mixer::Output{.rate = have.freq, .channels = have.channels};
  return Status::Ok();
}

// An Open waiting hears how opening went; without one, only a failure is told, to OnLost.
void Answer(Shared& s, const Status& status) {
  if (s.awaited) {
    s.answer = status;
    s.answered.notify_all();
  } else if (!status.ok() && s.told) {
    s.told(status);
  }
}

// The device's thread: carries out the hold's steps until there is nothing left to do.
void Run(Shared& s) {
  std::unique_lock lock(s.mutex);
  for (;;) {
    SoundHold::Time until;
    switch (s.hold.Next(Clock::now(), &until)) {
      case Step::kWait:
        s.work.wait_until(lock, until);
        break;
      case Step::kOpen: {
        lock.unlock();
        SDL_AudioDeviceID id = 0;
        Mixer::Output output;
        const Status opened = OpenAudio(s, &id, &output);
        lock.lock();
        if (!opened.ok()) {
          s.hold.OpenFailed();
          Answer(s, opened);
          break;
        }
        s.device = id;
        s.mixer.Start(output);
        for (const SoundId sound : s.hold.Opened(Clock::now())) s.mixer.Play(sound).IgnoreError();
        Answer(s, Status::Ok());
        lock.unlock();
        // A device starts paused and calls back only from here on.
        SDL_PauseAudioDevice(id, 0);
        lock.lock();
        break;
      }
      case Step::kRelease: {
        const SDL_AudioDeviceID id = s.device;
        lock.unlock();
        s.mixer.Interrupt();
        SDL_CloseAudioDevice(id);  // returns once the audio thread has ended
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        lock.lock();
        s.device = 0;
        s.mixer.Stop();
        s.hold.Released();
        break;
      }
      case Step::kEnd:
        s.running = false;
        s.answered.notify_all();
        return;
    }
  }
}

// `data` is a shared_ptr to the device's Shared, which the thread keeps alive while it runs.
int SDLCALL RunThread(void* data) {
  const std::unique_ptr<std::shared_ptr<Shared>> shared(static_cast<std::shared_ptr<Shared>*>(data));
  Run(**shared);
  return 0;
}

}  // namespace

SdlSoundDevice::SdlSoundDevice(Options options) : shared_(std::make_shared<Shared>(options)) {}

SdlSoundDevice::~SdlSoundDevice() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  s.told = nullptr;
  s.hold.End();
  s.work.notify_one();
  const bool ended = s.answered.wait_for(lock, kEndWait, [&] { return !s.running; });
  SDL_Thread* thread = std::exchange(s.thread, nullptr);
  lock.unlock();
  if (thread == nullptr) return;
  if (ended) {
    SDL_WaitThread(thread, nullptr);
  } else {
    SDL_DetachThread(thread);
  }
}

void SdlSoundDevice::Stir() {
  Shared& s = *shared_;
  if (!s.running) {
    // An ended thread has let go of the lock for good: joining it waits for nothing.
    if (s.thread != nullptr) SDL_WaitThread(std::exchange(s.thread, nullptr), nullptr);
    auto* keep = new std::shared_ptr<Shared>(shared_);
    // A name the figures can tell apart.
    s.thread = SDL_CreateThread(RunThread, "SoundDevice", keep);
    if (s.thread == nullptr) {
      delete keep;
      return;  // no thread for now: the next request tries again
    }
    s.running = true;
  }
  s.work.notify_one();
}

Status SdlSoundDevice::Open() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  if (s.hold.state() == SoundHold::State::kOpen) {
    // An open device that still works keeps its voices: reopening it would cut off a sound that
    // is still playing, such as the click of the button that asked for this.
    if (SDL_GetAudioDeviceStatus(s.device.load()) != SDL_AUDIO_STOPPED) return Status::Ok();
    s.hold.Lost();
  } else {
    s.hold.Open();
  }
  Stir();
  s.awaited = true;
  s.answer.reset();
  s.answered.wait_for(lock, kAnswerWait, [&] { return s.answer.has_value() || !s.running; });
  s.awaited = false;
  const Status answer = s.answer.value_or(Status::Ok());
  s.answer.reset();
  return answer;
}

bool SdlSoundDevice::is_open() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->hold.state() != SoundHold::State::kClosed;
}

bool SdlSoundDevice::holds_audio() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->device.load() != 0;
}

Status SdlSoundDevice::Add(SoundId id, std::span<const std::uint8_t> wav) {
  std::lock_guard lock(shared_->mutex);
  return shared_->mixer.Add(id, wav);
}

Status SdlSoundDevice::Play(SoundId id) {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  const std::optional<std::chrono::nanoseconds> length = s.mixer.LengthOf(id);
  if (!length) return s.mixer.Play(id);  // never added: the mixer says so
  switch (s.hold.Play(id, Clock::now(), *length)) {
    case SoundHold::Playing::kSilent:
      return Status::Ok();
    case SoundHold::Playing::kNow:
      return s.mixer.Play(id);
    case SoundHold::Playing::kLater:
      Stir();
      return Status::Ok();
  }
  return Status::Ok();
}

void SdlSoundDevice::Wake() {
  std::lock_guard lock(shared_->mutex);
  if (shared_->hold.Input(Clock::now())) Stir();
}

void SdlSoundDevice::OnLost(std::function<void(const Status&)> told) {
  std::lock_guard lock(shared_->mutex);
  shared_->told = std::move(told);
}

}  // namespace vantora::platform
