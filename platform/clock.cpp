// The system's steady clock, sleeping to a deadline, and the pacing of steps.
#include "platform/clock.h"

#include <time.h>

#include <cerrno>

namespace vantora::platform {
namespace {

class SteadyClock final : public Clock {
 public:
  Time Now() override { return std::chrono::steady_clock::now(); }

  // To the deadline itself, not for a span measured from a moment already gone: the sleep
  // ends as the deadline comes, however late the call began. The steady clock is the
  // monotonic one.
  void SleepUntil(Time deadline) override {
    const auto since_epoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
  }
};

}  // namespace

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

void StepPacer::Pause(std::chrono::milliseconds delay) {
  const Clock::Time now = clock_.Now();
  Clock::Time end = last_end_ ? *last_end_ + delay : now + delay;
  if (end < now) end = now + delay;
  clock_.SleepUntil(end);
  last_end_ = end;
}

}  // namespace vantora::platform
