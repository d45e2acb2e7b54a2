// The language of every caption, picture and help topic. Stored as "Language": any value other
// than 0 counts as English, so frame formulas that add it stay in range.
#pragma once

namespace vantora {

enum class Language { kRussian = 0, kEnglish = 1 };

inline constexpr Language LanguageFromStored(long long value) {
  return value == 0 ? Language::kRussian : Language::kEnglish;
}
inline constexpr int ToInt(Language l) { return static_cast<int>(l); }
inline constexpr Language Other(Language l) {
  return l == Language::kRussian ? Language::kEnglish : Language::kRussian;
}

}  // namespace vantora
