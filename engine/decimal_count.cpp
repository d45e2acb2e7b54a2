// Saturating decimal counts.
#include "engine/decimal_count.h"

#include "base/decimal_text.h"

namespace vantora::engine {

void DecimalCount::Add(std::int64_t amount) {
  if (amount >= 0) {
    value_ = value_ > kMax - amount ? kMax : value_ + amount;
  } else {
    // value_ >= floor_ >= 0, so value_ + amount cannot wrap below the type's minimum.
    value_ = value_ + amount < floor_ ? floor_ : value_ + amount;
  }
}

bool DecimalCount::SetText(std::string_view text) {
  const std::optional<std::uint64_t> value = ParseDigits(text, kMax, Beyond::kSaturated);
  if (!value || static_cast<std::int64_t>(*value) < floor_) return false;
  value_ = static_cast<std::int64_t>(*value);
  return true;
}

}  // namespace vantora::engine
