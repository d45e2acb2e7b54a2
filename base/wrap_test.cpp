// Wrapping message text by characters: spaces first, then path separators, then hard.
#include "base/wrap.h"

#include <gtest/gtest.h>

namespace vantora {
namespace {

TEST(WrapLines, BreaksAtSpacesThenSlashesThenAnywhere) {
  struct Case {
    const char* text;
    int columns;
    const char* wrapped;
  } const kCases[] = {
      {"short", 10, "short"},
      {"one two three", 7, "one two\nthree"},
      {"one two three", 3, "one\ntwo\nthr\nee"},
      {"/usr/share/vantora/images", 12, "/usr/share/\nvantora/\nimages"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"kept\nbreaks here", 6, "kept\nbreaks\nhere"},
      {"Вантора не может", 7, "Вантора\nне\nможет"},  // characters, not bytes
      {"", 5, ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(WrapLines(c.text, c.columns), c.wrapped) << c.text;
}

// In Windows-1251 every byte is a character, also those UTF-8 would take for continuations.
TEST(WrapLines, SingleByteTextCountsBytes) {
  EXPECT_EQ(WrapSingleByteLines("\xC2\xE0\xED\xF2\xEE\xF0\xE0 \xA8\xB8", 7),
            "\xC2\xE0\xED\xF2\xEE\xF0\xE0\n\xA8\xB8");
  EXPECT_EQ(WrapSingleByteLines("\xA8\xA8\xA8\xA8", 3), "\xA8\xA8\xA8\n\xA8");
  EXPECT_EQ(WrapSingleByteLines("/a/bb/ccc", 5), "/a/\nbb/\nccc");
}

}  // namespace
}  // namespace vantora
