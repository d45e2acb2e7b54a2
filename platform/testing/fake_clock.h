// A clock for tests: it stands still until told to move, and each sleep moves it to its
// deadline and is kept, so a test reads the schedule at once instead of living through it.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace vantora::platform::testing {

class FakeClock final : public Clock {
 public:
  Time Now() override { return now_; }
  void SleepUntil(Time deadline) override {
    if (on_sleep) on_sleep(deadline);
    sleeps.push_back(deadline);
    if (deadline > now_) now_ = deadline;
  }
  void Advance(std::chrono::microseconds by) { now_ += by; }
  // Milliseconds since the clock's start.
  double Ms(Time t) const { return std::chrono::duration<double, std::milli>(t - Time{}).count(); }
  double NowMs() const { return Ms(now_); }

  std::vector<Time> sleeps;  // every deadline slept to, in order
  // Runs as each sleep begins, when a test would see what was shown then.
  std::function<void(Time deadline)> on_sleep;

 private:
  Time now_{};
};

}  // namespace vantora::platform::testing
