// Windows-1251 to and from UTF-8, whole or keeping what it can.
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
      "日本",              // outside the code page
      "\xC3",              // cut short
      "\xC0\x80",          // overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF0\x9F\x98\x80",  // beyond the basic plane
      "\xFF",
  };
  for (const char* text : refused) EXPECT_EQ(Utf8ToCp1251(text), std::nullopt) << text;
}

TEST(Cp1251, EveryByteWithACharacterComesBack) {
  std::string all;
  // The counter is an int because an unsigned char would never reach 256. Zero and 0x98 are left
  // out, which leaves 254 bytes.
  for (int c = 1; c < 256; ++c) {
    if (c != 0x98) all.push_back(static_cast<char>(c));
  }
  const std::optional<std::string> utf8 = Cp1251ToUtf8(all);
  // Stops the test here on failure, as the lines below dereference the optional.
  ASSERT_TRUE(utf8.has_value());
  EXPECT_EQ(Utf8ToCp1251(*utf8), all);
  EXPECT_EQ(Utf8ToCp1251Lossy(*utf8), all);
}

TEST(Cp1251, TypedTextKeepsWhatTheCodePageHas) {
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
      {"sequence cut by a letter", "\xE0\x80z", "z"},
      {"overlong encoding of a slash", "\xC0\xAFx", "x"},
      {"a surrogate", "\xED\xA0\x80y", "y"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure, since the loop reports the same line for each row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1251Lossy(c.utf8), c.cp1251);
  }
}

// File names come from anywhere; each must give a name that can be shown.
TEST(Cp1251, FileNamesInAnyBytesGiveANameToShow) {
  struct Case {
    const char* name;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {"UTF-8", "Игра 1", "\xC8\xE3\xF0\xE0 1"},
      {"Windows-1251 bytes", "\xC8\xE3\xF0\xE0 1", "\xC8\xE3\xF0\xE0 1"},
      {"Windows-1251 with a byte that happens to begin UTF-8", "\xD0\xE0", "\xD0\xE0"},
      {"the byte without a character",
       "a\x98"
       "b\xFF",
       "a?b\xFF"},
      {"UTF-8 outside the code page", "a中b", "a?b"},
      {"an emoji", "\xF0\x9F\x98\x80!", "?!"},
      {"plain ASCII", "game", "game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileNameToCp1251(c.file), c.shown);
  }
}

// Shown text keeps one byte for every character and every malformed byte, so that a file name the
// font cannot draw whole still shows where its characters were.
TEST(Cp1251, ShownTextMarksWhatTheCodePageLacksInItsPlace) {
  const std::string none(1, kCp1251NoCharacter);
  struct Case {
    const char* name;
    const char* utf8;
    std::string cp1251;
  };
  const Case cases[] = {
      {"plain text", "Имя a/b.sav", "\xC8\xEC\xFF a/b.sav"},
      {"an ideograph", "a中я", "a" + none + "\xFF"},
      {"an emoji", "\xF0\x9F\x98\x80!", none + "!"},
      {"each stray byte", "a\x80\x80z", "a" + none + none + "z"},
      {"a truncated sequence", "a\xD0", "a" + none},
      {"the C1 control U+0098 is no Windows-1251 byte", "\xC2\x98", none},
      {"line breaks stay", "a\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1251Shown(c.utf8), c.cp1251);
  }
  EXPECT_FALSE(Cp1251ToUtf8(none).has_value()) << "the mark is no character of its own";
}

}  // namespace
}  // namespace vantora
