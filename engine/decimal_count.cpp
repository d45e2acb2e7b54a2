// Saturating decimal counts.
#include "engine/decimal_count.h"

namespace vantora::engine {

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    value = value > (DecimalCount::kMax - digit) / 10 ? DecimalCount::kMax : value * 10 + digit;
  }
  return value;
}

void DecimalCount::Add(std::int64_t amount) {
  if (amount >= 0) {
    value_ = value_ > kMax - amount ? kMax : value_ + amount;
  } else {
    // value_ >= floor_ >= 0, so value_ + amount cannot wrap below the type's minimum.
    value_ = value_ + amount < floor_ ? floor_ : value_ + amount;
  }
}

bool DecimalCount::SetText(std::string_view text) {
  const std::optional<std::int64_t> value = ParseDecimal(text);
  if (!value || *value < floor_) return false;
  value_ = *value;
  return true;
}

}  // namespace vantora::engine
