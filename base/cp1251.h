// Windows-1251, the game's single-byte text, to and from UTF-8, the text of file names and of the
// desktop. Pure table code, so every layer can convert at its own boundary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantora {

// The character of one byte; 0 for the byte without one (0x98).
char32_t Cp1251CodePoint(unsigned char byte);
// Nothing when a byte has no character (0x98).
std::optional<std::string> Cp1251ToUtf8(std::string_view text);
// Nothing when the text is not valid UTF-8 or holds a character outside Windows-1251.
std::optional<std::string> Utf8ToCp1251(std::string_view text);
// For typed text: a character the code page lacks (an ideograph, an emoji) and any malformed byte
// drop out alone, and the characters around them are kept.
std::string Utf8ToCp1251Lossy(std::string_view text);
// For a file's name, which may come from anywhere: UTF-8, with '?' for each character the code
// page lacks; a name that is not valid UTF-8 (a folder copied from a system that names files in
// Windows-1251) is taken as Windows-1251 bytes, with '?' for the one byte without a character.
// Every name gives something to show; two names may give the same.
std::string FileNameToCp1251(std::string_view name);

// The one byte the code page leaves without a character.
inline constexpr char kCp1251NoCharacter = '\x98';
// For text to be shown: a character the code page lacks, and each malformed byte, becomes
// kCp1251NoCharacter, so that it keeps its place and can be drawn as a stand-in.
std::string Utf8ToCp1251Shown(std::string_view text);

}  // namespace vantora
