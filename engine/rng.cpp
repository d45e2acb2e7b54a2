// SplitMix64 and the parsing of a seed text.
#include "engine/rng.h"

#include <limits>

#include "base/decimal_text.h"

namespace vantora::engine {

std::uint64_t SplitMix64::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int SplitMix64::Below(int n) {
  if (n < 1) return 0;
  const auto range = static_cast<std::uint64_t>(n);
  // Values at or above the largest multiple of `range` would favour the low results; draw again.
  // At most one draw in 2^32 is rejected for the ranges the game uses.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
  std::uint64_t value = Next();
  while (value >= limit) value = Next();
  return static_cast<int>(value % range);
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  return ParseDigits(text, std::numeric_limits<std::uint64_t>::max());
}

}  // namespace vantora::engine
