// The pacing of steps on a clock the test turns: each pause ends a whole delay after the last.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/fake_clock.h"

namespace vantora::platform {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Each case shows steps that take `work` to show (microseconds, one a step) before their pause,
// and lists where each pause ends (milliseconds from the clock's start).
struct PaceCase {
  const char* name;
  int delay_ms;
  std::vector<int> work_us;
  std::vector<double> ends_ms;
};

const PaceCase kPaceCases[] = {
    // The painting's time comes out of the pause: steps stay a delay apart.
    {"quick steps", 20, {500, 700, 300, 900}, {20.5, 40.5, 60.5, 80.5}},
    {"the slow switch", 500, {400, 400}, {500.4, 1000.4}},
    // A step slower than the delay is paused on a whole delay, and the count goes on from there.
    {"a slow step", 20, {100, 25000, 100}, {20.1, 65.1, 85.1}},
    // A step that takes the delay exactly leaves no pause, and its successor keeps the pace.
    {"a step as long as the pause", 20, {0, 20000, 0}, {20, 40, 60}},
    // No delay: no wait at all.
    {"no delay", 0, {300, 300}, {0.3, 0.6}},
};

TEST(StepPacer, EachPauseEndsADelayAfterTheLast) {
  for (const PaceCase& c : kPaceCases) {
    SCOPED_TRACE(c.name);
    testing::FakeClock clock;
    StepPacer pacer(clock);
    std::vector<double> ends;
    for (const int work : c.work_us) {
      clock.Advance(microseconds(work));
      pacer.Pause(milliseconds(c.delay_ms));
      ends.push_back(clock.NowMs());
    }
    ASSERT_EQ(ends.size(), c.ends_ms.size());
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.ends_ms[i], 1e-9) << i;
  }
}

// A run that begins long after the last one ended starts the count afresh: its first step is
// paused on the whole delay, not let through to catch up.
TEST(StepPacer, ARunAfterAStillSpellStartsAfresh) {
  testing::FakeClock clock;
  StepPacer pacer(clock);
  pacer.Pause(milliseconds(20));
  pacer.Pause(milliseconds(20));
  clock.Advance(std::chrono::seconds(3));  // the player looks at the board
  pacer.Pause(milliseconds(20));
  EXPECT_DOUBLE_EQ(clock.NowMs(), 3060);
  pacer.Pause(milliseconds(20));
  EXPECT_DOUBLE_EQ(clock.NowMs(), 3080);
}

// A run started anew counts from its start, even right after the last run's end: its steps end
// a whole number of delays later, whatever the first one took to show.
TEST(StepPacer, ARunStartedAnewCountsFromItsStart) {
  testing::FakeClock clock;
  StepPacer pacer(clock);
  pacer.Pause(milliseconds(20));
  clock.Advance(microseconds(5000));  // the board settles, the next push comes at once
  pacer.StartRun();
  clock.Advance(microseconds(1500));  // the push, its sound and its first step shown
  pacer.Pause(milliseconds(20));
  EXPECT_DOUBLE_EQ(clock.NowMs(), 45);
  clock.Advance(microseconds(700));
  pacer.Pause(milliseconds(20));
  EXPECT_DOUBLE_EQ(clock.NowMs(), 65);
}

// The system clock sleeps to the deadline, not short of it.
TEST(SystemClock, SleepsUntilTheDeadline) {
  Clock& clock = SystemClock();
  const Clock::Time deadline = clock.Now() + milliseconds(5);
  clock.SleepUntil(deadline);
  EXPECT_GE(clock.Now(), deadline);
  const Clock::Time before = clock.Now();
  clock.SleepUntil(before - milliseconds(5));  // long past: returns at once
  EXPECT_LT(clock.Now() - before, milliseconds(50));
}

}  // namespace
}  // namespace vantora::platform
