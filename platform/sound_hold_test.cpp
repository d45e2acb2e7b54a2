// The sound device's hold over made-up times: when the device is let go, what brings it back,
// which sounds wait for it, and what a lost or ending device does.
#include "platform/sound_hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantora::platform {
namespace {

using namespace std::chrono_literals;
using State = SoundHold::State;
using Step = SoundHold::Step;
using Playing = SoundHold::Playing;
using Time = SoundHold::Time;

constexpr auto kHold = 3000ms;

class SoundHoldTest : public ::testing::Test {
 protected:
  static Time At(std::chrono::milliseconds ms) { return Time{} + 1h + ms; }

  // The next step at `ms`, and when to ask again for a wait.
  Step NextAt(std::chrono::milliseconds ms, Time* until = nullptr) {
    Time ignored;
    return hold_.Next(At(ms), until != nullptr ? until : &ignored);
  }

  // Opens the device at `ms` as its thread would, returning the sounds that start then.
  std::vector<SoundId> OpenAt(std::chrono::milliseconds ms) {
    EXPECT_EQ(NextAt(ms), Step::kOpen);
    return hold_.Opened(At(ms));
  }

  // The device's thread finds the hold's end at `ms` and lets the device go.
  void ReleaseAt(std::chrono::milliseconds ms) {
    ASSERT_EQ(NextAt(ms), Step::kRelease);
    EXPECT_EQ(hold_.state(), State::kReleasing);
    hold_.Released();
  }

  // When a held device would next be let go, asked at `ms`.
  Time ReleaseTimeAt(std::chrono::milliseconds ms) {
    Time until;
    EXPECT_EQ(NextAt(ms, &until), Step::kWait);
    return until;
  }

  SoundHold hold_{kHold};
};

TEST_F(SoundHoldTest, AClosedDeviceIsSilentAndInputLeavesItClosed) {
  EXPECT_EQ(hold_.Play(SoundId::kGo, At(0ms), 240ms), Playing::kSilent);
  EXPECT_FALSE(hold_.Input(At(0ms)));
  EXPECT_EQ(NextAt(0ms), Step::kEnd);
  EXPECT_EQ(hold_.state(), State::kClosed);
}

TEST_F(SoundHoldTest, IsLetGoAHoldAfterItOpensAndThenAsksForNothing) {
  EXPECT_TRUE(hold_.Open());
  EXPECT_FALSE(hold_.Open());  // already on its way
  EXPECT_TRUE(OpenAt(10ms).empty());
  EXPECT_EQ(hold_.state(), State::kOpen);
  EXPECT_EQ(ReleaseTimeAt(10ms), At(3010ms));
  EXPECT_EQ(ReleaseTimeAt(3009ms), At(3010ms));
  ReleaseAt(3010ms);
  EXPECT_EQ(hold_.state(), State::kReleased);
  EXPECT_EQ(NextAt(3010ms), Step::kEnd);
}

// The hold counts from the end of the last sound, however long, and from the last input.
TEST_F(SoundHoldTest, SoundsAndInputPutTheReleaseOff) {
  struct Case {
    const char* what;
    std::chrono::milliseconds at;
    std::chrono::milliseconds length;  // a sound's; 0: input
    std::chrono::milliseconds release;
  };
  const Case cases[] = {
      {"a click", 1000ms, 190ms, 4190ms},
      {"a sound longer than the hold", 1000ms, 3380ms, 7380ms},
      {"input", 2000ms, 0ms, 5000ms},
      {"a sound right after opening", 5ms, 100ms, 3105ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold_ = SoundHold(kHold);
    hold_.Open();
    OpenAt(0ms);
    if (c.length > 0ms) {
      EXPECT_EQ(hold_.Play(SoundId::kGo, At(c.at), c.length), Playing::kNow);
    } else {
      EXPECT_FALSE(hold_.Input(At(c.at)));
    }
    EXPECT_EQ(ReleaseTimeAt(c.at), At(c.release));
    EXPECT_EQ(NextAt(c.release - 1ms), Step::kWait);
    ReleaseAt(c.release);
  }
}

TEST_F(SoundHoldTest, InputBringsALetGoDeviceBackBeforeAnySound) {
  hold_.Open();
  OpenAt(0ms);
  ReleaseAt(3000ms);
  EXPECT_TRUE(hold_.Input(At(9000ms)));
  EXPECT_FALSE(hold_.Input(At(9001ms)));  // once is enough
  EXPECT_EQ(hold_.state(), State::kOpening);
  EXPECT_TRUE(OpenAt(9010ms).empty());
  EXPECT_EQ(hold_.Play(SoundId::kGo, At(9200ms), 240ms), Playing::kNow);
  EXPECT_EQ(ReleaseTimeAt(9200ms), At(12440ms));
}

// Sounds asked for while the device comes back play when it is back, in order, unless they
// waited too long; a flood keeps only the newest.
TEST_F(SoundHoldTest, SoundsWaitForTheDeviceToComeBack) {
  hold_.Open();
  OpenAt(0ms);
  ReleaseAt(3000ms);
  EXPECT_EQ(hold_.Play(SoundId::kButtonClick, At(5000ms), 190ms), Playing::kLater);
  EXPECT_EQ(hold_.state(), State::kOpening);
  EXPECT_EQ(hold_.Play(SoundId::kGo, At(5100ms), 240ms), Playing::kLater);
  // Back just too late for the click, in time for the push.
  const auto back = 5000ms + std::chrono::duration_cast<std::chrono::milliseconds>(SoundHold::kStale) + 1ms;
  EXPECT_EQ(OpenAt(back), std::vector<SoundId>{SoundId::kGo});
  // The hold counts from the end of what started when the device came back.
  EXPECT_EQ(ReleaseTimeAt(back), At(back + 240ms + kHold));

  ReleaseAt(back + 240ms + kHold);
  for (std::size_t i = 0; i < SoundHold::kMaxWaiting + 3; ++i) {
    hold_.Play(i < 3 ? SoundId::kDestroy : SoundId::kLevelOk, At(9000ms), 10ms);
  }
  const std::vector<SoundId> started = OpenAt(9001ms);
  EXPECT_EQ(started, std::vector<SoundId>(SoundHold::kMaxWaiting, SoundId::kLevelOk));
}

// Asked for while being let go, the device opens again as soon as it is gone.
TEST_F(SoundHoldTest, WantedWhileBeingLetGoItComesStraightBack) {
  for (const bool by_sound : {true, false}) {
    SCOPED_TRACE(by_sound ? "a sound" : "input");
    hold_ = SoundHold(kHold);
    hold_.Open();
    OpenAt(0ms);
    ASSERT_EQ(NextAt(3000ms), Step::kRelease);
    if (by_sound) {
      EXPECT_EQ(hold_.Play(SoundId::kNoMove, At(3001ms), 1220ms), Playing::kLater);
    } else {
      EXPECT_FALSE(hold_.Input(At(3001ms)));  // the thread is at work already
    }
    hold_.Released();
    EXPECT_EQ(hold_.state(), State::kOpening);
    EXPECT_EQ(OpenAt(3020ms), by_sound ? std::vector<SoundId>{SoundId::kNoMove}
                                       : std::vector<SoundId>{});
  }
}

TEST_F(SoundHoldTest, ALostDeviceIsLetGoAtOnceAndOpenedAgain) {
  EXPECT_FALSE(hold_.Lost());  // not open: nothing to lose
  hold_.Open();
  OpenAt(0ms);
  EXPECT_TRUE(hold_.Lost());
  EXPECT_FALSE(hold_.Lost());  // told once
  ReleaseAt(100ms);
  EXPECT_EQ(hold_.state(), State::kOpening);
  EXPECT_EQ(NextAt(100ms), Step::kOpen);
}

TEST_F(SoundHoldTest, ADeviceThatFailsToOpenIsSilentUntilTheNextOpen) {
  hold_.Open();
  OpenAt(0ms);
  ReleaseAt(3000ms);
  hold_.Play(SoundId::kGo, At(4000ms), 240ms);
  ASSERT_EQ(NextAt(4000ms), Step::kOpen);
  hold_.OpenFailed();
  EXPECT_EQ(hold_.state(), State::kClosed);
  EXPECT_EQ(hold_.Play(SoundId::kGo, At(4100ms), 240ms), Playing::kSilent);
  EXPECT_FALSE(hold_.Input(At(4200ms)));
  EXPECT_EQ(NextAt(4200ms), Step::kEnd);
  EXPECT_TRUE(hold_.Open());
  EXPECT_TRUE(OpenAt(5000ms).empty());  // the failed sound did not wait on
}

TEST_F(SoundHoldTest, AnEndingDeviceIsLetGoAndNeverOpensAgain) {
  struct Case {
    const char* what;
    State before;
  };
  for (const Case& c : {Case{"held", State::kOpen}, Case{"opening", State::kOpening},
                        Case{"let go", State::kReleased}}) {
    SCOPED_TRACE(c.what);
    hold_ = SoundHold(kHold);
    hold_.Open();
    if (c.before != State::kOpening) OpenAt(0ms);
    if (c.before == State::kReleased) ReleaseAt(3000ms);
    ASSERT_EQ(hold_.state(), c.before);
    EXPECT_TRUE(hold_.End());
    if (c.before == State::kOpen) ReleaseAt(3500ms);
    EXPECT_EQ(NextAt(3500ms), Step::kEnd);
    EXPECT_EQ(hold_.state(), State::kClosed);
    EXPECT_FALSE(hold_.Open());
    EXPECT_FALSE(hold_.Input(At(3600ms)));
    EXPECT_EQ(hold_.Play(SoundId::kGo, At(3600ms), 240ms), Playing::kSilent);
  }
}

// An open that was under way when the end came finishes, and the device is then let go.
TEST_F(SoundHoldTest, AnOpenUnderWayWhenTheEndComesIsLetGoRightAfter) {
  hold_.Open();
  ASSERT_EQ(NextAt(0ms), Step::kOpen);
  hold_.Play(SoundId::kGo, At(1ms), 240ms);
  hold_.End();
  EXPECT_TRUE(hold_.Opened(At(20ms)).empty());
  ReleaseAt(20ms);
  EXPECT_EQ(hold_.state(), State::kClosed);
}

}  // namespace
}  // namespace vantora::platform
