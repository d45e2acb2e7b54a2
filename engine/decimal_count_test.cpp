// The level and score as decimal text.
#include "engine/decimal_count.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantora::engine {
namespace {

// Runs the count through its text and arithmetic paths. Each table row starts a fresh count at 5,
// above both floors used, so a refused text must leave "5", while an accepted one comes back
// without leading zeros.
TEST(DecimalCount, SetTextTakesPlainDigitsOnly) {
  struct {
    const char* text;
    std::int64_t floor;
    bool taken;
    const char* shown;  // the text afterwards; the count starts at 5
  } const kCases[] = {
      {"0", 0, true, "0"},
      {"0", 1, false, "5"},  // level 0 does not exist
      {"1", 1, true, "1"},
      {"007", 0, true, "7"},
      {"123456789012", 0, true, "123456789012"},
      {"99999999999999999999999", 0, true, "9223372036854775807"},
      {"", 0, false, "5"},
      {"-3", 0, false, "5"},
      {"+3", 0, false, "5"},
      {" 3", 0, false, "5"},
      {"3x", 0, false, "5"},
      {"1e5", 0, false, "5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    DecimalCount count(c.floor, 5);
    EXPECT_EQ(count.SetText(c.text), c.taken);
    EXPECT_EQ(count.Text(), c.shown);
  }
}

TEST(DecimalCount, AddSaturatesAndSetClamps) {
  DecimalCount score(0, DecimalCount::kMax - 10);
  // kMax - 10 is greater than kMax - 900, so Add stores kMax without computing the sum, which
  // would overflow.
  score.Add(900);
  EXPECT_EQ(score.value(), DecimalCount::kMax);
  score.Add(DecimalCount::kMax);
  EXPECT_EQ(score.value(), DecimalCount::kMax);
  score.Set(3);
  // 3 - 10 is -7, below the floor of 0.
  score.Add(-10);
  EXPECT_EQ(score.value(), 0);
  score.Set(-7);
  EXPECT_EQ(score.Text(), "0");

  // The constructor applies the floor too: 0 comes in as 1.
  DecimalCount level(1, 0);
  EXPECT_EQ(level.Text(), "1");
  level.Set(-40);
  EXPECT_EQ(level.value(), 1);
}

}  // namespace
}  // namespace vantora::engine
