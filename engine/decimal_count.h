// The level and the score: counts that the game shows, compares and restores as plain decimal
// text (no sign, no leading zeros), held as a 64-bit number that never wraps.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vantora::engine {

class DecimalCount {
 public:
  static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

  // `floor` is the least value the count may hold: 1 for the level, 0 for the score.
  // REQUIRES: floor >= 0.
  constexpr DecimalCount(std::int64_t floor, std::int64_t value)
      : floor_(floor), value_(value < floor ? floor : value) {}

  std::int64_t value() const { return value_; }
  std::string Text() const { return std::to_string(value_); }

  // Brought up to the floor when below it.
  void Set(std::int64_t value) { value_ = value < floor_ ? floor_ : value; }
  // Adds without wrapping: stops at kMax (and at the floor for negative amounts).
  void Add(std::int64_t amount);
  // Takes text of digits only (leading zeros allowed, a huge number saturates); anything else,
  // or a value below the floor, is refused and leaves the count unchanged.
  bool SetText(std::string_view text);

  bool operator==(const DecimalCount&) const = default;

 private:
  std::int64_t floor_;
  std::int64_t value_;
};

}  // namespace vantora::engine
