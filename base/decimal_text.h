// Whole numbers in decimal text: the settings file, the high-score table, the seed variable and
// the level and score the game shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantora {

// What a number above the most allowed becomes.
enum class Beyond { kRefused, kSaturated };

// The value of text of decimal digits only (at least one; no sign, no spaces, leading zeros
// allowed). A value above `most` is refused, or read as `most`.
constexpr std::optional<std::uint64_t> ParseDigits(std::string_view text, std::uint64_t most,
                                                   Beyond beyond = Beyond::kRefused) {
  if (text.size() == 0) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (digit > most || value > (most - digit) / 10) {
      if (beyond == Beyond::kRefused) return std::nullopt;
      value = most;
    } else {
      value = value * 10 + digit;
    }
  }
  return value;
}

// An optional sign ('+' or '-') and at least one digit, nothing around them, within the 32-bit
// range.
constexpr std::optional<std::int32_t> ParseInt32(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::uint64_t most = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  const std::optional<std::uint64_t> magnitude = ParseDigits(text, most);
  if (!magnitude) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                            : static_cast<std::int64_t>(*magnitude));
}

}  // namespace vantora
