// The time the game paces its animation by, and the pacing itself. The system's steady clock
// serves the game; a test hands in one it turns itself, and checks the schedule without waiting.
#pragma once

#include <chrono>
#include <optional>

namespace vantora::platform {

class Clock {
 public:
  using Time = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual Time Now() = 0;
  // Returns once `deadline` has come; at once when it has passed.
  virtual void SleepUntil(Time deadline) = 0;
};

// The system's steady clock, for the whole program.
Clock& SystemClock();

// Paces a run of steps, each shown and then paused on: a pause ends a whole `delay` after the
// one before it ended, however long the step between took to show, so that steps follow each
// other exactly `delay` apart. A pause that would end before it begins, the first of a run (the
// last ended long ago) or one after a step that took longer than the delay, lasts the whole
// delay from now.
class StepPacer {
 public:
  // REQUIRES: `clock` outlives the pacer.
  explicit StepPacer(Clock& clock) : clock_(clock) {}

  void Pause(std::chrono::milliseconds delay);
  // A run begins now, however soon after the last one: its first pause ends a delay from now, so
  // that a push's steps end a whole number of delays after the push, not after the last step of
  // the push before.
  void StartRun() { last_end_ = clock_.Now(); }

 private:
  Clock& clock_;
  std::optional<Clock::Time> last_end_;
};

}  // namespace vantora::platform
