// The Windows-1251 table and UTF-8 encoding and decoding.
#include "base/cp1251.h"

#include <array>
#include <cstdint>

namespace vantora {
namespace {

// Code points of bytes 0x80 to 0xFF; 0 where the code page has no character.
constexpr std::array<char16_t, 128> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

void AppendUtf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of `text` from `*pos`, or nothing for a malformed or overlong sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t* pos) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(*pos);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (text.size() - *pos <= static_cast<std::size_t>(extra)) return std::nullopt;  // cut short
  for (int k = 1; k <= extra; ++k) {
    const std::uint8_t b = byte(*pos + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  *pos += 1 + extra;
  return c;
}

// The byte of `c`, or nothing when the code page lacks it.
std::optional<char> ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (std::size_t k = 0; k < kUpper.size(); ++k) {
    if (kUpper[k] != 0 && kUpper[k] == c) return static_cast<char>(0x80 + k);
  }
  return std::nullopt;
}

// What becomes of a malformed byte or a character the code page lacks.
enum class Misfit { kFail, kDrop, kMark };

// False at the first malformed sequence or missing character under kFail; otherwise that byte or
// character is left out (kDrop) or given as `mark` (kMark) and the rest converted.
bool ConvertUtf8(std::string_view text, Misfit misfit, std::string* out,
                 char mark = kCp1251NoCharacter) {
  out->reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<char32_t> c = NextCodePoint(text, &pos);
    if (!c) {
      if (misfit == Misfit::kFail) return false;
      if (misfit == Misfit::kMark) *out += mark;
      ++pos;  // resynchronise on the next byte: a continuation byte never starts a character
      continue;
    }
    const std::optional<char> byte = ByteOf(*c);
    if (byte) {
      *out += *byte;
    } else if (misfit == Misfit::kFail) {
      return false;
    } else if (misfit == Misfit::kMark) {
      *out += mark;
    }
  }
  return true;
}

constexpr char kStandIn = '?';

}  // namespace

char32_t Cp1251CodePoint(unsigned char byte) {
  return byte < 0x80 ? byte : kUpper[byte - 0x80];
}

std::optional<std::string> Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
      continue;
    }
    const char16_t c = kUpper[b - 0x80];
    if (c == 0) return std::nullopt;
    AppendUtf8(&out, c);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  std::string out;
  if (!ConvertUtf8(text, Misfit::kFail, &out)) return std::nullopt;
  return out;
}

std::string Utf8ToCp1251Lossy(std::string_view text) {
  std::string out;
  ConvertUtf8(text, Misfit::kDrop, &out);
  return out;
}

std::string Utf8ToCp1251Shown(std::string_view text) {
  std::string out;
  ConvertUtf8(text, Misfit::kMark, &out);
  return out;
}

std::string FileNameToCp1251(std::string_view name) {
  std::string out;
  std::size_t pos = 0;
  while (pos < name.size() && NextCodePoint(name, &pos)) {
  }
  if (pos == name.size()) {
    ConvertUtf8(name, Misfit::kMark, &out, kStandIn);
    return out;
  }
  out.assign(name);
  for (char& c : out) {
    if (c == kCp1251NoCharacter) c = kStandIn;
  }
  return out;
}

}  // namespace vantora
