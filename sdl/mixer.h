// The mixer behind SdlSoundDevice: the decoded sounds and the voices playing them, mixed into
// each buffer the audio thread asks for. Kept to what letting that thread sleep needs: while no
// voice is left, the thread waits in Mix until the next Play instead of being handed silence
// many times a second (SDL 2's own pause does not stop its audio thread).
//
// Play needs only the mixer's own lock, never the audio device's, so it returns at once.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "assets/catalogue.h"
#include "base/status.h"

namespace vantora::platform {

class Mixer {
 public:
  // Voices made ready at Start; more are added whenever every one is busy, so a new copy of a
  // sound never cuts off one still playing.
  static constexpr int kInitialVoices = 32;

  // What Mix writes: signed 16-bit samples in the machine's byte order, channels interleaved.
  struct Output {
    int rate = 44100;
    int channels = 2;
  };

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Decodes a WAVE file now, while the caller can still tell which asset is at fault. Plain PCM
  // plays from `wav` itself. A sound replaced stops wherever it plays.
  // REQUIRES: `wav` stays alive and unchanged for as long as the mixer.
  Status Add(assets::SoundId id, std::span<const std::uint8_t> wav);
  // Starts a voice of the sound; silent before Start. NotFound for a sound never added.
  Status Play(assets::SoundId id);
  // How long the sound plays; none for a sound never added.
  std::optional<std::chrono::nanoseconds> LengthOf(assets::SoundId id) const;

  // Mixing into `output` from now on. REQUIRES: SDL's audio started (its converters are set up
  // then).
  void Start(Output output);
  // Fills `out` with what plays next. Waits first while no voice plays, until a Play or an
  // Interrupt. Called by the audio thread only.
  void Mix(std::uint8_t* out, int len);
  // Ends a wait in Mix, and keeps Mix from waiting again until Stop.
  void Interrupt();
  // Silences every voice and leaves the mixer as before Start. REQUIRES: nothing in Mix.
  void Stop();

 private:
  struct Sound;
  struct Voice;

  // Adds the voice's next `len` bytes of output; false once it has nothing more to give.
  bool MixVoice(Voice& voice, std::uint8_t* out, int len);

  std::array<std::unique_ptr<Sound>, assets::kSoundCount> sounds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by `mutex_`.
  std::vector<Voice> voices_;
  int slots_ = 0;
  bool interrupted_ = false;
  // Set at Start and Stop, which the owner runs neither beside Play nor while a thread is in Mix.
  bool started_ = false;
  Output output_;
  // The audio thread's while it runs.
  std::vector<std::uint8_t> scratch_;
};

}  // namespace vantora::platform
