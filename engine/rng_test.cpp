// The fixed generator and the seed text.
#include "engine/rng.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace vantora::engine {
namespace {

// The two twenty-digit cases sit on either side of the 64-bit limit: the first is the largest
// seed, the second is one more and must be refused, not wrapped to 0.
TEST(ParseSeed, DecimalDigitsOnly) {
  struct {
    const char* text;
    std::optional<std::uint64_t> seed;
  } const kCases[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSeed(c.text), c.seed);
  }
}

TEST(SplitMix64, FixedSequence) {
  // The sequence is part of the game: a seed must replay the same game on every machine.
  SplitMix64 rng(0);
  EXPECT_EQ(rng.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(rng.Next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(rng.Next(), 0x06C45D188009454Full);
}

TEST(SplitMix64, BelowIsInRangeAndEven) {
  SplitMix64 rng(12345);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    std::array<int, 10> counts{};
    // Scaling the draws with n gives every value an expected count of 10000. For n = 10 the
    // standard deviation is about 95, so 500 leaves wide room, and the fixed seed makes the result
    // repeatable.
    const int draws = 10000 * n;
    for (int k = 0; k < draws; ++k) {
      const int v = rng.Below(n);
      // ASSERT, not EXPECT: v indexes counts below, so a value out of range must end the test
      // first.
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++counts[v];
    }
    for (int v = 0; v < n; ++v) {
      EXPECT_NEAR(counts[v], 10000, 500) << "value " << v;
    }
  }
  EXPECT_EQ(rng.Below(0), 0);
  EXPECT_EQ(rng.Below(-3), 0);
}

TEST(SplitMix64, SameSeedSameDraws) {
  SplitMix64 a(99);
  SplitMix64 b(99);
  SplitMix64 c(100);
  bool differs = false;
  for (int k = 0; k < 100; ++k) {
    const int va = a.Below(10);
    EXPECT_EQ(va, b.Below(10));
    // Single draws may agree by chance, so one difference is enough. Once it is found, c is no
    // longer drawn from.
    differs = differs || va != c.Below(10);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace vantora::engine
