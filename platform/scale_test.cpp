// Choosing the presentation scale and mapping the mouse back.
#include "platform/scale.h"

#include <gtest/gtest.h>

namespace vantora::platform {
namespace {

// The sizing checks share one window of 609 x 526 game pixels, so an expected scale or origin can
// be worked out by hand from the screen size in its row. The loops run on past a failed row, and
// SCOPED_TRACE tells which one it was.
TEST(Scale, LargestThatFitsAboutThreeQuartersOfTheDesktop) {
  struct Case {
    const char* name;
    int w, h, scale;
  };
  // Scale 2 needs 5 * 2 * 526 = 5260 to be at most four times the rows: 1400 rows give 5600 and
  // pass, 1200 give 4800 and fail.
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

TEST(Scale, FullScreenTakesTheLargestWholeScaleAndCentres) {
  struct Case {
    const char* name;
    int w, h;
    Presentation at;
  };
  // An odd margin of 757 columns halves to 378; a negative one of -9 gives -5, since halves round
  // down. With no screen the quotient 0 is raised to scale 1.
  const Case cases[] = {
      {"full HD: two, the rows decide", 1920, 1080, {2, {351, 14}}},
      {"1440p: two", 2560, 1440, {2, {671, 194}}},
      {"2560 x 1600: three", 2560, 1600, {3, {366, 11}}},
      {"4K: four, past the window's three", 3840, 2160, {4, {702, 28}}},
      {"laptop: one, odd margins round left", 1366, 768, {1, {378, 121}}},
      {"portrait: the columns decide", 1080, 1920, {1, {235, 697}}},
      {"exactly the window", 609, 526, {1, {0, 0}}},
      {"smaller: one, cut evenly", 600, 500, {1, {-5, -13}}},
      {"no screen at all", 0, 0, {1, {-305, -263}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FullScreenPresentation(Size{c.w, c.h}, Size{609, 526}), c.at);
  }
  // Pointer positions come back through the same presentation.
  const Presentation hd = FullScreenPresentation(Size{1920, 1080}, Size{609, 526});
  EXPECT_EQ(hd.ToGame(351, 14), (Point{0, 0}));
  EXPECT_EQ(hd.ToGame(350, 13), (Point{-1, -1}));
  // The window's last screen pixel: 1217 / 2 and 1051 / 2 drop their remainders, giving its last
  // game pixel.
  EXPECT_EQ(hd.ToGame(351 + 1217, 14 + 1051), (Point{608, 525}));
}

TEST(Scale, OverrideAcceptsOnlyOneToThree) {
  EXPECT_EQ(ParseScaleOverride(nullptr), std::nullopt);
  EXPECT_EQ(ParseScaleOverride("1"), 1);
  EXPECT_EQ(ParseScaleOverride(" 3\n"), 3);
  // "22" and "2x" fail on length alone, "0" and "4" on range.
  for (const char* bad : {"", "0", "4", "-1", "2x", "22", "two"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseScaleOverride(bad), std::nullopt);
  }
}

TEST(Scale, ScreenPixelsDivideBackTowardsMinusInfinity) {
  struct Case {
    int screen, scale, game;
  };
  // Plain division would turn -1 at scale 2 into 0, inside the window; rounding down gives -1.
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
