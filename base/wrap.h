// Breaking text into lines of at most a given number of characters, for message boxes that size
// themselves to their longest line.
#pragma once

#include <string>
#include <string_view>

namespace vantora {

// Breaks every line of UTF-8 `text` longer than `columns` characters: after the last space that
// fits, else after the last '/' (so a long path breaks between its folders), else hard. Existing
// line breaks stay; the space at a break is dropped.
std::string WrapLines(std::string_view text, int columns);
// The same for single-byte text (Windows-1251), one character a byte.
std::string WrapSingleByteLines(std::string_view text, int columns);

}  // namespace vantora
