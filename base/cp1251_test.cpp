// Windows-1251 to and from UTF-8.
#include "base/cp1251.h"

#include <gtest/gtest.h>

namespace vantora {
namespace {

TEST(Cp1251, ConvertsBothWaysAndRefusesWhatHasNoCounterpart) {
  struct Case {
    std::string cp1251;
    std::string utf8;
  };
  const Case round_trips[] = {
      {"Quillmont", "Quillmont"},
      {"\xC0\xED\xEE\xED\xE8\xEC", "Аноним"},
      {"\xA8\xB8\xDF\xFF", "ЁёЯя"},
      {"\x80\xB9", "Ђ№"},
      {"", ""},
  };
  for (const Case& c : round_trips) {
    EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8);
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
  }
  EXPECT_EQ(Cp1251ToUtf8("a\x98"), std::nullopt);  // the one byte without a character
  const char* refused[] = {
      "日本",            // outside the code page
      "\xC3",            // cut short
      "\xC0\x80",        // overlong
      "\xED\xA0\x80",    // a surrogate
      "\xF0\x9F\x98\x80",  // beyond the basic plane
      "\xFF",
  };
  for (const char* text : refused) EXPECT_EQ(Utf8ToCp1251(text), std::nullopt) << text;
}

}  // namespace
}  // namespace vantora
