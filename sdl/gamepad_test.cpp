// A controller's buttons and stick as keys: each press and release once, the stick's dead zone
// and its hold, and a held direction's repeat.
#include "sdl/gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantora::platform {
namespace {

using Change = GamepadKeys::Change;
using Changes = std::vector<Change>;

// The axis reaches one further on the negative side, so full left is written -kFull - 1, that is
// -32768.
constexpr int kFull = 32767;

TEST(GamepadKeys, ButtonsPressAndReleaseOnce) {
  GamepadKeys pad;
  Changes out;
  pad.Button(kPadA, true, 0, &out);
  pad.Button(kPadA, true, 5, &out);  // announced twice
  pad.Button(kPadA, false, 10, &out);
  pad.Button(kPadA, false, 15, &out);
  EXPECT_EQ(out, (Changes{{kPadA, true}, {kPadA, false}}));
  EXPECT_FALSE(pad.next_repeat());  // only directions repeat
}

TEST(GamepadKeys, TheStickGivesADirectionPastItsDeadZoneAndHoldsItBackToTheReleaseLine) {
  struct Step {
    const char* what;
    bool vertical;
    int value;
    Changes expected;
  };
  // The steps share one pad, so their order matters: each sets a single axis and the other stays
  // where an earlier step left it. "Right let go" gives down only because y is still at 32767 from
  // the step before, and "left let go" gives up because y is at -32767.
  const Step kSteps[] = {
      {"resting wobble", false, GamepadKeys::kStickPress - 1, {}},
      {"half way right", false, GamepadKeys::kStickPress, {{kPadRight, true}}},
      {"back inside the press line, outside the release line", false,
       GamepadKeys::kStickRelease, {}},
      {"mostly down, still right enough", true, kFull, {}},
      {"right let go: down takes over", false, GamepadKeys::kStickRelease - 1,
       {{kPadRight, false}, {kPadDown, true}}},
      {"to the centre", true, 0, {{kPadDown, false}}},
      {"full left", false, -kFull - 1, {{kPadLeft, true}}},
      {"left straight to up: the larger way wins once left lets go", true, -kFull,
       {}},
      {"left let go", false, 0, {{kPadLeft, false}, {kPadUp, true}}},
  };
  GamepadKeys pad;
  for (const Step& s : kSteps) {
    Changes out;
    pad.Stick(s.vertical, s.value, 0, &out);
    EXPECT_EQ(out, s.expected) << s.what;
  }
}

TEST(GamepadKeys, ADirectionHeldByPadAndStickIsDownOnce) {
  GamepadKeys pad;
  Changes out;
  pad.Button(kPadLeft, true, 0, &out);
  pad.Stick(false, -kFull, 0, &out);
  // The stick still holds left, so the d-pad's release reports nothing; the release comes when the
  // stick centres below.
  pad.Button(kPadLeft, false, 0, &out);
  EXPECT_EQ(out, (Changes{{kPadLeft, true}}));
  pad.Stick(false, 0, 0, &out);
  EXPECT_EQ(out, (Changes{{kPadLeft, true}, {kPadLeft, false}}));
}

TEST(GamepadKeys, AHeldDirectionRepeatsAsAHeldArrowKey) {
  GamepadKeys pad;
  Changes out;
  pad.Button(kPadDown, true, 1000, &out);
  ASSERT_EQ(pad.next_repeat(), 1000 + GamepadKeys::kRepeatDelayMs);
  pad.Repeat(1000 + GamepadKeys::kRepeatDelayMs - 1, &out);
  EXPECT_EQ(out.size(), 1u);
  // However late the loop comes, one repeat, and the next one interval on.
  const std::uint64_t late = 1000 + GamepadKeys::kRepeatDelayMs + 5 * GamepadKeys::kRepeatIntervalMs;
  pad.Repeat(late, &out);
  EXPECT_EQ(out, (Changes{{kPadDown, true}, {kPadDown, true}}));
  EXPECT_EQ(pad.next_repeat(), late + GamepadKeys::kRepeatIntervalMs);
  // The newest direction repeats; letting go of it ends the repeat.
  pad.Stick(false, kFull, late, &out);
  // Right, pressed at 1800, takes the repeat from down and starts with the full delay, so it is
  // due at 2300.
  EXPECT_EQ(pad.next_repeat(), late + GamepadKeys::kRepeatDelayMs);
  pad.Stick(false, 0, late, &out);
  // Down is still held by its button here, yet the repeat does not go back to it.
  EXPECT_FALSE(pad.next_repeat());
}

TEST(GamepadKeys, AControllerThatGoesReleasesAllItHeld) {
  GamepadKeys pad;
  Changes out;
  pad.Button(kPadB, true, 0, &out);
  pad.Button(kPadUp, true, 0, &out);
  pad.Stick(false, kFull, 0, &out);
  // Drops the three presses, so that only what ReleaseAll() reports is compared.
  out.clear();
  pad.ReleaseAll(&out);
  // The stick's direction comes first, then the buttons in the order they were pressed.
  EXPECT_EQ(out, (Changes{{kPadRight, false}, {kPadB, false}, {kPadUp, false}}));
  EXPECT_FALSE(pad.next_repeat());
  out.clear();
  // A release that arrives after the controller has gone finds the button already up and must not
  // be reported a second time.
  pad.Button(kPadB, false, 0, &out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace vantora::platform
