// Typed and stored text of the game is single-byte Windows-1251; the desktop speaks UTF-8.
// These convert between the two through the system's iconv.
#pragma once

#include <string>
#include <string_view>

namespace vantora::platform {

// Windows-1251 bytes for UTF-8 text. A character the code page lacks (a CJK ideograph, an
// emoji) and any malformed byte yield nothing; the characters around them are kept.
std::string Utf8ToCp1251(std::string_view utf8);

// UTF-8 for Windows-1251 bytes; the one unassigned byte (0x98) yields nothing.
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace vantora::platform
