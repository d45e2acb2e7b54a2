// Whole 32-bit numbers in text, as the settings file and the high-score table hold them.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantora::store {

// An optional sign and at least one digit, nothing around them, within the 32-bit range.
inline std::optional<std::int32_t> ParseInt32(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vantora::store
