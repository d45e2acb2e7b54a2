// UTF-8 <-> Windows-1251 through SDL_iconv_string, one character at a time so that a character
// without an equivalent drops out alone instead of derailing the rest.
#include "platform/text_input.h"

#include <SDL.h>

#include <cstddef>

namespace vantora::platform {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Converts one character; appends the result only if it is exactly `expect_one` byte when asked.
void ConvertOne(const char* to, const char* from, std::string_view in, bool expect_one,
                std::string* out) {
  char* converted = SDL_iconv_string(to, from, in.data(), in.size());
  if (converted == nullptr) return;
  const std::size_t n = SDL_strlen(converted);
  if (n > 0 && (!expect_one || n == 1)) out->append(converted, n);
  SDL_free(converted);
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t len = SequenceLength(lead);
    if (len == 0 || i + len > utf8.size()) {
      ++i;  // a stray byte: skip it and resynchronise on the next
      continue;
    }
    bool whole = true;
    for (std::size_t k = 1; k < len; ++k) whole = whole && IsContinuation(utf8[i + k]);
    if (!whole) {
      ++i;
      continue;
    }
    if (len == 1) {
      if (lead != 0) out.push_back(static_cast<char>(lead));
    } else {
      ConvertOne("WINDOWS-1251", "UTF-8", utf8.substr(i, len), /*expect_one=*/true, &out);
    }
    i += len;
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  for (char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      if (byte != 0) out.push_back(c);
      continue;
    }
    ConvertOne("UTF-8", "WINDOWS-1251", std::string_view(&c, 1), /*expect_one=*/false, &out);
  }
  return out;
}

}  // namespace vantora::platform
