// Decimal text: digits with a ceiling that refuses or saturates, and signed 32-bit numbers.
#include "base/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vantora {
namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

TEST(DecimalText, DigitsUpToTheCeiling) {
  struct {
    const char* text;
    std::uint64_t most;
    std::optional<std::uint64_t> refused, saturated;  // the value under each rule
  } const kCases[] = {
      {"0", 10, 0, 0},
      {"007", 10, 7, 7},
      {"10", 10, 10, 10},
      {"11", 10, std::nullopt, 10},
      {"99999999999999999999999", 10, std::nullopt, 10},
      {"18446744073709551615", kMax64, kMax64, kMax64},
      {"18446744073709551616", kMax64, std::nullopt, kMax64},
      {"5", 0, std::nullopt, 0},
      {"", 10, std::nullopt, std::nullopt},
      {"+1", 10, std::nullopt, std::nullopt},
      {"-1", 10, std::nullopt, std::nullopt},
      {" 1", 10, std::nullopt, std::nullopt},
      {"1 ", 10, std::nullopt, std::nullopt},
      {"99x", 10, std::nullopt, std::nullopt},  // a letter after the ceiling still refuses
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDigits(c.text, c.most), c.refused);
    EXPECT_EQ(ParseDigits(c.text, c.most, Beyond::kSaturated), c.saturated);
  }
}

// What the files have always meant by a number: std::from_chars of the whole text, after an
// optional '+' that no '-' follows.
std::optional<std::int32_t> Reference(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(DecimalText, Int32AgreesWithFromChars) {
  for (const char* text : {"2147483647", "-2147483648", "2147483648", "-2147483649", "+-1", "-+1",
                           "--1", "+", "-", "-0", "+0042", "00000000000000002147483647"}) {
    EXPECT_EQ(ParseInt32(text), Reference(text)) << text;
  }
  const std::uint32_t seed = 1251;
  std::mt19937 rng(seed);
  const std::string alphabet = "+-0123456789 x";
  for (int n = 0; n < 100000; ++n) {
    std::string text(rng() % 12, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    ASSERT_EQ(ParseInt32(text), Reference(text)) << "seed " << seed << " text '" << text << "'";
  }
}

}  // namespace
}  // namespace vantora
