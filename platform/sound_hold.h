// When the sound device is held and when it is let go. Open, it is held while a sound plays and
// for `hold` after the last sound ends or the last input comes; then it is let go whole, so that
// the sound server can suspend its sink and the sound card power down while the game waits for
// the player. The next input or sound brings it back; a sound asked for meanwhile plays once the
// device is back, unless that took so long that it would come too late to belong to its moment.
//
// Logic only, over the times the caller gives: SdlSoundDevice's own thread carries out each step
// it asks for, and every call is made under that device's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace vantora::platform {

class SoundHold {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  // A sound waiting for the device longer than this is dropped: heard that late, a click or a
  // push's sound would no longer belong to the press that asked for it.
  static constexpr Clock::duration kStale = std::chrono::milliseconds(250);
  // Sounds kept while the device comes back; the oldest go first.
  static constexpr std::size_t kMaxWaiting = 32;

  enum class State : std::uint8_t {
    kClosed,     // never opened, failed or ended: silent until the next Open
    kOpening,    // the device's thread opens it
    kOpen,       // held
    kReleasing,  // the device's thread lets it go
    kReleased,   // let go while idle; comes back when wanted
  };

  // What the device's thread does next.
  enum class Step : std::uint8_t {
    kWait,     // nothing until the time given, or until told
    kOpen,     // open the device; then Opened or OpenFailed
    kRelease,  // let the device go; then Released
    kEnd,      // nothing left to do: the thread may end
  };

  // What Play does with a sound.
  enum class Playing : std::uint8_t {
    kSilent,  // the device is closed
    kNow,     // hand it to the mixer
    kLater,   // it waits for the device to come back: the device's thread has work
  };

  explicit SoundHold(Clock::duration hold) : hold_(hold) {}

  State state() const { return state_; }

  // Requests. Each returns whether the device's thread has something new to do.
  // Open asks for the device: a closed or released one is opened.
  bool Open();
  // A sound of `length` asked for at `now`.
  Playing Play(SoundId id, Time now, Clock::duration length);
  // Input that may soon ask for a sound: brings a released device back and holds it longer.
  bool Input(Time now);
  // The open device stopped working (its server went away): let it go and open it again.
  bool Lost();
  // The device goes for good: let go if open, and nothing opens again.
  bool End();

  // Steps, for the device's thread. Next also starts the step it returns.
  Step Next(Time now, Time* until);
  // The device is open: the sounds to start now, those that waited not too long.
  std::vector<SoundId> Opened(Time now);
  void OpenFailed();
  void Released();

 private:
  struct Waiting {
    SoundId id;
    Time asked;
    Clock::duration length;
  };

  Time ReleaseTime() const;

  Clock::duration hold_;
  State state_ = State::kClosed;
  bool wanted_back_ = false;  // asked for while being let go
  bool lost_ = false;
  bool ending_ = false;
  Time held_since_{};      // when it was last opened
  Time last_input_{};
  Time sounding_until_{};  // when the last sound started ends
  std::vector<Waiting> waiting_;
};

}  // namespace vantora::platform
