// The sound device's hold: requests from the event loop, steps for the device's thread.
#include "platform/sound_hold.h"

#include <algorithm>

namespace vantora::platform {

bool SoundHold::Open() {
  if (ending_) return false;
  switch (state_) {
    case State::kClosed:
    case State::kReleased:
      state_ = State::kOpening;
      return true;
    case State::kReleasing:
      // The release under way is not interrupted; the wish is only noted, and Released turns it
      // into kOpening.
      wanted_back_ = true;
      return false;
    case State::kOpening:
    case State::kOpen:
      return false;
  }
  return false;
}

SoundHold::Playing SoundHold::Play(SoundId id, Time now, Clock::duration length) {
  if (ending_ || state_ == State::kClosed) return Playing::kSilent;
  if (state_ == State::kOpen) {
    // A short sound must not shorten the hold of a longer one: with an end at 4380 ms, a 190 ms
    // click at 2000 ms leaves it at 4380.
    sounding_until_ = std::max(sounding_until_, now + length);
    return Playing::kNow;
  }
  waiting_.push_back(Waiting{id, now, length});
  if (waiting_.size() > kMaxWaiting) waiting_.erase(waiting_.begin());
  if (state_ == State::kReleased) state_ = State::kOpening;
  if (state_ == State::kReleasing) wanted_back_ = true;
  return Playing::kLater;
}

bool SoundHold::Input(Time now) {
  // An open device needs no signal for this: when its thread asks again at the old release time,
  // Next works out the later one.
  last_input_ = now;
  if (ending_) return false;
  if (state_ == State::kReleasing) wanted_back_ = true;
  if (state_ != State::kReleased) return false;
  state_ = State::kOpening;
  return true;
}

bool SoundHold::Lost() {
  if (state_ != State::kOpen || lost_) return false;
  // The state stays kOpen, so that Next still asks for a release; Released then starts the
  // reopening.
  lost_ = true;
  return true;
}

bool SoundHold::End() {
  ending_ = true;
  waiting_.clear();
  return true;
}

SoundHold::Step SoundHold::Next(Time now, Time* until) {
  *until = Time::max();
  // An ending device that is still open falls through, as it must be released before the thread
  // ends.
  if (ending_ && state_ != State::kOpen) {
    state_ = State::kClosed;
    return Step::kEnd;
  }
  switch (state_) {
    case State::kOpening:
      return Step::kOpen;
    case State::kOpen:
      if (ending_ || lost_ || now >= ReleaseTime()) {
        state_ = State::kReleasing;
        return Step::kRelease;
      }
      *until = ReleaseTime();
      return Step::kWait;
    case State::kClosed:
    case State::kReleasing:
    case State::kReleased:
      return Step::kEnd;
  }
  return Step::kEnd;
}

std::vector<SoundId> SoundHold::Opened(Time now) {
  state_ = State::kOpen;
  held_since_ = now;
  lost_ = false;
  std::vector<SoundId> start;
  for (const Waiting& w : waiting_) {
    // A wait of exactly 250 ms still plays; 251 ms is dropped.
    if (now - w.asked > kStale) continue;
    start.push_back(w.id);
    sounding_until_ = std::max(sounding_until_, now + w.length);
  }
  waiting_.clear();
  return start;
}

void SoundHold::OpenFailed() {
  state_ = State::kClosed;
  waiting_.clear();
  wanted_back_ = false;
  lost_ = false;
}

void SoundHold::Released() {
  // Read before both flags are cleared; ending overrides either.
  const bool back = (wanted_back_ || lost_) && !ending_;
  wanted_back_ = false;
  lost_ = false;
  if (back) {
    state_ = State::kOpening;
  } else {
    state_ = ending_ ? State::kClosed : State::kReleased;
  }
}

SoundHold::Time SoundHold::ReleaseTime() const {
  // Opened at 0, last input at 2000 ms, last sound over at 1190 ms, hold 3000 ms: release at 5000
  // ms.
  return std::max({held_since_, last_input_, sounding_until_}) + hold_;
}

}  // namespace vantora::platform
