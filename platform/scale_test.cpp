// Choosing the presentation scale and mapping the mouse back.
#include "platform/scale.h"

#include <gtest/gtest.h>

namespace vantora::platform {
namespace {

TEST(Scale, LargestThatFitsAboutThreeQuartersOfTheDesktop) {
  struct Case {
    const char* name;
    int w, h, scale;
  };
  // Both directions must fit: 2560 x 1400 gets 2 because 5 * 2 * 526 = 5260 is within 4 * 1400 =
  // 5600, while 1200 rows allow only 4800. A desktop of 0 x 0 still gets 1, the value the search
  // starts from.
  const Case cases[] = {
      {"small laptop", 1366, 728, 1},
      {"full HD with a panel", 1920, 1040, 1},
      {"1440p", 2560, 1440, 2},
      {"1440p with a panel: 1052 rows fit four fifths of 1400", 2560, 1400, 2},
      {"1200 rows: 1052 exceed four fifths", 1920, 1200, 1},
      {"4K with a panel", 3840, 2100, 3},
      {"4K", 3840, 2160, 3},
      {"8K stops at three", 7680, 4320, 3},
      {"narrow and tall", 1200, 4000, 1},
      {"smaller than the window", 640, 480, 1},
      {"no desktop at all", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseScale(c.w, c.h, 609, 526), c.scale);
  }
}

TEST(Scale, OverrideAcceptsOnlyOneToThree) {
  EXPECT_EQ(ParseScaleOverride(nullptr), std::nullopt);
  EXPECT_EQ(ParseScaleOverride("1"), 1);
  EXPECT_EQ(ParseScaleOverride(" 3\n"), 3);
  // "22" fails on length, as one character must remain after trimming; "0" and "4" fail on range.
  for (const char* bad : {"", "0", "4", "-1", "2x", "22", "two"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseScaleOverride(bad), std::nullopt);
  }
}

TEST(Scale, ScreenPixelsDivideBackTowardsMinusInfinity) {
  struct Case {
    int screen, scale, game;
  };
  // -3 at scale 2 gives -((3 + 1) / 2) = -2, where plain division would truncate to -1. 1217 is
  // the last screen column of a 609-pixel window at scale 2, so it maps to 608.
  const Case cases[] = {{0, 2, 0},   {1, 2, 0},   {2, 2, 1},   {-1, 2, -1}, {-2, 2, -1},
                        {-3, 2, -2}, {-1, 3, -1}, {-3, 3, -1}, {-4, 3, -2}, {1217, 2, 608},
                        {5, 1, 5},   {-5, 1, -5}, {8, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen << " at scale " << c.scale);
    EXPECT_EQ(ToGamePixels(c.screen, c.scale), c.game);
  }
}

}  // namespace
}  // namespace vantora::platform
