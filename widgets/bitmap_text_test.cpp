// The character-to-frame table of the bitmap font and DrawGlyph's pixels.
#include "widgets/bitmap_text.h"

#include <gtest/gtest.h>

#include <set>

#include "assets/catalogue.h"

namespace vantora::widgets {
namespace {

constexpr Glyph F(int frame) { return {GlyphList::kFFont, frame}; }
constexpr Glyph N(int frame) { return {GlyphList::kNumbers, frame}; }

TEST(BitmapText, TableOfCharacters) {
  struct Case {
    const char* what;
    std::uint8_t code;
    Glyph glyph;
  };
  // Most letter cases sit at the ends of a range, where the offset from code to frame changes: 197
  // gives 71, Ё takes 72, and 198 goes on at 73.
  const Case kCases[] = {
      {"A", 'A', F(0)},          {"Z", 'Z', F(25)},          {"R", 'R', F(17)},
      {"a", 'a', F(33)},         {"z", 'z', F(58)},          {"0", '0', N(0)},
      {"9", '9', N(9)},          {"plus", '+', F(26)},       {"hyphen", '-', F(27)},
      {"at", '@', F(28)},        {"underscore", '_', F(29)}, {"lparen", '(', F(30)},
      {"rparen", ')', F(31)},    {"colon", ':', F(32)},      {"semicolon", ';', F(59)},
      {"full stop", '.', F(60)}, {"comma", ',', F(61)},      {"exclamation", '!', F(62)},
      {"question", '?', F(63)},  {"quote", '"', F(64)},      {"ampersand", '&', F(65)},
      {"А", 192, F(66)},         {"Е", 197, F(71)},          {"Ё", 168, F(72)},
      {"Ж", 198, F(73)},         {"Я", 223, F(98)},          {"а", 224, F(99)},
      {"е", 229, F(104)},        {"ё", 184, F(105)},         {"ж", 230, F(106)},
      {"я", 255, F(131)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Dereferencing an empty optional is undefined, so a missing glyph ends the test here.
    ASSERT_TRUE(GlyphFor(c.code).has_value());
    EXPECT_EQ(*GlyphFor(c.code), c.glyph);
  }
}

TEST(BitmapText, CharactersWithoutGlyph) {
  // The codes expected to have no glyph, 114 in all; the other 142 are the 132 font frames and the
  // ten digits.
  std::set<int> blank;
  for (int c = 0; c <= 32; ++c) blank.insert(c);
  for (int c : {35, 36, 37, 39, 42, 47, 60, 61, 62, 91, 92, 93, 94, 96}) blank.insert(c);
  for (int c = 123; c <= 167; ++c) blank.insert(c);
  for (int c = 169; c <= 183; ++c) blank.insert(c);
  for (int c = 185; c <= 191; ++c) blank.insert(c);
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(HasGlyph(static_cast<std::uint8_t>(c)), blank.count(c) == 0);
  }
}

TEST(BitmapText, EveryFontFrameIsReachedOnce) {
  std::set<int> frames;
  for (int c = 0; c < 256; ++c) {
    auto g = GlyphFor(static_cast<std::uint8_t>(c));
    // Digits are left out, since their frames number another list and would clash with font frames
    // 0 to 9.
    if (g && g->list == GlyphList::kFFont) {
      EXPECT_TRUE(frames.insert(g->frame).second) << c;
    }
  }
  // 132 different frames with lowest 0 and highest 131 leave no gap, so a frame added to the table
  // must change these numbers too.
  EXPECT_EQ(frames.size(), 132u);
  EXPECT_EQ(*frames.begin(), 0);
  EXPECT_EQ(*frames.rbegin(), 131);
}

}  // namespace
}  // namespace vantora::widgets

namespace vantora::widgets {
namespace {

// "Ёж#я" laid out 16 pixels a character: the '#' leaves its cell as it was.
TEST(BitmapText, DrawGlyphDrawsEachCharactersFrame) {
  assets::AssetSet assets;
  ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets).ok());
  // Four cells of 16 by 30 pixels, one for each character of the text.
  platform::Bitmap surface(64, 30);
  const platform::Colour background = assets::Rgb(10, 20, 30);
  surface.Clear(background);
  const std::uint8_t text[] = {168, 230, '#', 255};
  for (int k = 0; k < 4; ++k) DrawGlyph(surface, assets, text[k], 16 * k, 0);

  const assets::ImageList& font = assets.List(assets::ListId::kFFont);
  // -1 marks the '#', which has no glyph: its cell must still hold the background.
  const int frames[] = {72, 106, -1, 131};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Both loops stop at the first wrong pixel, so a bad cell reports one failure and not up to
    // 480.
    bool same = true;
    for (int y = 0; y < 30 && same; ++y) {
      for (int x = 0; x < 16 && same; ++x) {
        const platform::Colour want = frames[k] < 0 ? background : font.frames[frames[k]].At(x, y);
        same = surface.PixelAt(16 * k + x, y) == want;
      }
    }
    EXPECT_TRUE(same);
  }
}

}  // namespace
}  // namespace vantora::widgets

namespace vantora::widgets {
namespace {

constexpr Glyph S(int frame) { return {GlyphList::kSigns, frame}; }

// A message keeps every glyph the font has and draws each other character of the code page as a
// sign of its own, or as the stand-in; only the blanks draw nothing.
TEST(MessageText, EveryCharacterShowsSomething) {
  const Glyph none = S(assets::kFrameNoGlyph);
  struct Case {
    const char* what;
    std::uint8_t code;
    std::optional<Glyph> glyph;
  };
  const Case kCases[] = {
      {"space", ' ', std::nullopt},
      {"no-break space", 0xA0, std::nullopt},
      {"soft hyphen", 0xAD, F(27)},
      {"a letter of the font", 'R', F(17)},
      {"a digit", '7', N(7)},
      {"number sign", '#', S(0)},
      {"slash", '/', S(5)},
      {"tilde", '~', S(17)},
      {"Ђ", 0x80, S(18)},
      {"ї", 0xBF, S(assets::kFrameNoGlyph - 1)},
      {"the mark of a character the code page lacks", 0x98, none},
      {"per mille, which the font lacks", 0x89, none},
      {"a control code", 0x01, none},
      {"a tab", '\t', none},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Compares optionals as a whole, so a blank's std::nullopt is checked without dereferencing
    // anything.
    EXPECT_EQ(MessageGlyphFor(c.code), c.glyph);
  }
  std::set<int> signs;
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const auto code = static_cast<std::uint8_t>(c);
    const std::optional<Glyph> glyph = MessageGlyphFor(code);
    // The font's glyph must win wherever it exists, so no sign may replace it.
    if (GlyphFor(code)) {
      EXPECT_EQ(glyph, GlyphFor(code));
    }
    if (glyph && glyph->list == GlyphList::kSigns && glyph->frame != assets::kFrameNoGlyph) {
      EXPECT_TRUE(signs.insert(glyph->frame).second) << "two characters share a sign";
    }
  }
  EXPECT_EQ(signs.size(), static_cast<std::size_t>(assets::kFrameNoGlyph));
}

TEST(MessageText, ALineDrawsEveryCharacterInItsCell) {
  assets::AssetSet assets;
  ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets).ok());
  const std::string line = "a/#\x98 \xA8";
  platform::Bitmap surface(16 * static_cast<int>(line.size()), 30);
  const platform::Colour background = assets::Rgb(10, 20, 30);
  surface.Clear(background);
  DrawMessageLine(surface, assets, line, 0, 0);
  const assets::ImageList& font = assets.List(assets::ListId::kFFont);
  const assets::ImageList& signs = assets.List(assets::ListId::kSigns);
  // In the order of the line's characters; nullptr stands for the space, whose cell keeps the
  // background.
  const assets::Image* const want[] = {&font.frames[33], &signs.frames[5], &signs.frames[0],
                                       &signs.frames[assets::kFrameNoGlyph], nullptr,
                                       &font.frames[72]};
  for (std::size_t k = 0; k < line.size(); ++k) {
    SCOPED_TRACE(k);
    bool same = true;
    for (int y = 0; y < 30 && same; ++y) {
      for (int x = 0; x < 16 && same; ++x) {
        // The pixel's column on the whole surface: x = 3 in cell 2 is column 35.
        const int at = 16 * static_cast<int>(k) + x;
        same = surface.PixelAt(at, y) == (want[k] ? want[k]->At(x, y) : background);
      }
    }
    EXPECT_TRUE(same);
  }
}

}  // namespace
}  // namespace vantora::widgets
