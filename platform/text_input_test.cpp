// Typed characters as Windows-1251 bytes.
#include "platform/text_input.h"

#include <gtest/gtest.h>

namespace vantora::platform {
namespace {

// Each row compares raw bytes after one conversion. The malformed rows show the resynchronising:
// in "a\xD0" the lead byte announces two bytes but only one is left, so it is skipped; in
// "\xC0\xAFx" neither C0 nor AF can start a sequence, so both go and x stays.
TEST(TextInput, Utf8ToWindows1251) {
  struct Case {
    const char* name;
    const char* utf8;
    std::string cp1251;
  };
  const Case cases[] = {
      {"Latin", "Ab z!", "Ab z!"},
      {"capital Io", "Ё", "\xA8"},
      {"small io", "ё", "\xB8"},
      {"capital A", "А", "\xC0"},
      {"small ya", "я", "\xFF"},
      {"a Russian word", "Имя", "\xC8\xEC\xFF"},
      {"euro sign exists in the code page", "€", "\x88"},
      {"ideograph has no equivalent", "中", ""},
      {"emoji has no equivalent", "\xF0\x9F\x98\x80", ""},
      {"only the unmappable character drops out", "a中я", "a\xFF"},
      {"stray continuation byte", "a\x80z", "az"},
      {"truncated sequence", "a\xD0", "a"},
      {"overlong encoding of a slash", "\xC0\xAFx", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
  }
}

TEST(TextInput, Windows1251ToUtf8RoundTrips) {
  std::string all;
  // Starts at 1 because both converters drop a zero byte; with 0x98 left out as well, 254 bytes
  // make the round trip.
  for (int c = 1; c < 256; ++c) {
    if (c != 0x98) all.push_back(static_cast<char>(c));  // 0x98 is unassigned
  }
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Cp1251ToUtf8("\xC8\xEC\xFF"), "Имя");
  EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "az");
}

}  // namespace
}  // namespace vantora::platform
