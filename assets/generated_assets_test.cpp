// Checks the generated data directory as the game will see it: sizes, colours, transparency,
// legible glyphs and sound formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "assets/wav.h"
#include "base/file_io.h"
#include "engine/cell_look.h"

namespace vantora::assets {
namespace {

const std::filesystem::path kDataDir = VANTORA_TEST_DATA_DIR;

class GeneratedAssets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_ = new AssetSet;
    const Status s = AssetSet::Load(kDataDir, set_);
    ASSERT_TRUE(s.ok()) << s.message();
  }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  static const AssetSet& set() { return *set_; }

 private:
  static AssetSet* set_;
};
AssetSet* GeneratedAssets::set_ = nullptr;

int Red(Pixel p) { return (p >> 16) & 0xFF; }
int Green(Pixel p) { return (p >> 8) & 0xFF; }
int Blue(Pixel p) { return p & 0xFF; }
int Brightness(Pixel p) { return Red(p) + Green(p) + Blue(p); }

// WCAG 2 relative luminance and contrast ratio.
double Luminance(Pixel p) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Red(p)) + 0.7152 * linear(Green(p)) + 0.0722 * linear(Blue(p));
}
double Contrast(Pixel a, Pixel b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels down the middle of a block's arrow, shaft to head, clear of its edges.
std::vector<Pixel> ArrowAxis(const Image& frame, Arrow arrow) {
  const bool across = arrow == Arrow::kRight || arrow == Arrow::kLeft;
  std::vector<Pixel> axis;
  for (int along = 9; along <= 22; ++along) {
    for (int middle = 15; middle <= 16; ++middle) {
      axis.push_back(across ? frame.At(along, middle) : frame.At(middle, along));
    }
  }
  return axis;
}

TEST_F(GeneratedAssets, ListSizes) {
  struct Case {
    const char* window;
    const char* name;
    int width, height, frames;
  };
  const Case cases[] = {
      {"TForm1", "Blocks", 32, 32, 50},
      {"TForm1", "English", 80, 30, 33},
      {"TForm1", "Russian", 80, 30, 33},
      {"TSi", "FFont", 16, 30, 132},
      {"TSi", "Numbers", 16, 30, 10},
      {"TSi", "N2", 10, 30, 10},
      {"TOpt", "Slider", 200, 50, 6},
      {"TOpt", "VCSlider", 200, 50, 6},
      {"TConf", "IL", 300, 60, 6},
      {"TFD", "IL", 250, 40, 4},
      {"TFD", "Ar", 20, 20, 4},
      {"TForm1", "BlocksSymbols", 32, 32, 50},
      {"TForm1", "BoardCursor", 32, 32, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + "/" + c.name);
    const ImageList* list = set().ListByKey(c.window, c.name);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FrameCount(), c.frames);
    for (const Image& frame : list->frames) {
      ASSERT_EQ(frame.width, c.width);
      ASSERT_EQ(frame.height, c.height);
    }
  }
}

TEST_F(GeneratedAssets, BlockFacesHaveTheExactColours) {
  const int faces[10][3] = {{192, 0, 0},     {0, 0, 192},   {0, 192, 0},   {109, 55, 27},
                            {192, 192, 0},   {192, 0, 192}, {0, 194, 194}, {167, 167, 167},
                            {194, 129, 129}, {192, 92, 0}};
  const ImageList& blocks = set().List(ListId::kBlocks);
  for (int colour = 1; colour <= 10; ++colour) {
    const Pixel face = Rgb(faces[colour - 1][0], faces[colour - 1][1], faces[colour - 1][2]);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(testing::Message() << "colour " << colour << " arrow " << k);
      const Image& frame = blocks.frames[BlockFrame(colour, k)];
      // Points on the face clear of every arrow; (16, 16) is the centre of the plain block.
      EXPECT_EQ(frame.At(9, 9), face);
      EXPECT_EQ(frame.At(22, 9), face);
      if (k == 0) {
        EXPECT_EQ(frame.At(16, 16), face);
      }
    }
  }
}

TEST_F(GeneratedAssets, BlockArrowsPointTheCatalogueWay) {
  // Across the shaft the arrow (standing out from the face as the middle of its shaft does) is
  // narrow; across the head, ahead of the centre, it is wide. `shaft` and `head` are the column
  // (or row) crossed.
  struct Case {
    Arrow arrow;
    bool vertical;
    int shaft, head;
  };
  const Case cases[] = {{Arrow::kRight, false, 9, 17},
                        {Arrow::kLeft, false, 22, 14},
                        {Arrow::kUp, true, 22, 14},
                        {Arrow::kDown, true, 9, 17}};
  const ImageList& blocks = set().List(ListId::kBlocks);
  for (int colour = 1; colour <= 10; ++colour) {
    const Pixel face = blocks.frames[BlockFrame(colour, Arrow::kNone)].At(16, 16);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "colour " << colour << " arrow " << static_cast<int>(c.arrow));
      const Image& frame = blocks.frames[BlockFrame(colour, c.arrow)];
      const Pixel middle = c.vertical ? frame.At(16, c.shaft) : frame.At(c.shaft, 16);
      const bool lighter = Luminance(middle) > Luminance(face);
      auto marked_across = [&](int line) {
        int n = 0;
        for (int i = 6; i <= 25; ++i) {
          const Pixel p = c.vertical ? frame.At(i, line) : frame.At(line, i);
          n += Contrast(p, face) >= 3.0 && (Luminance(p) > Luminance(face)) == lighter;
        }
        return n;
      };
      EXPECT_GE(marked_across(c.shaft), 4);
      EXPECT_LE(marked_across(c.shaft), 8);
      EXPECT_GE(marked_across(c.head), 11);
    }
  }
}

TEST_F(GeneratedAssets, BlockArrowsStandOutFromTheirFaces) {
  // A hover mark must read on every colour: at least 3:1 against the face, all the way along.
  struct Case {
    const char* name;
    Pixel face;
  };
  const Case colours[] = {
      {"red", Rgb(192, 0, 0)},     {"blue", Rgb(0, 0, 192)},     {"green", Rgb(0, 192, 0)},
      {"brown", Rgb(109, 55, 27)}, {"yellow", Rgb(192, 192, 0)}, {"magenta", Rgb(192, 0, 192)},
      {"cyan", Rgb(0, 194, 194)},  {"grey", Rgb(167, 167, 167)}, {"pink", Rgb(194, 129, 129)},
      {"orange", Rgb(192, 92, 0)},
  };
  const Arrow arrows[] = {Arrow::kRight, Arrow::kLeft, Arrow::kUp, Arrow::kDown};
  const ImageList& blocks = set().List(ListId::kBlocks);
  for (int colour = 1; colour <= 10; ++colour) {
    const Case& c = colours[colour - 1];
    for (Arrow arrow : arrows) {
      SCOPED_TRACE(testing::Message() << c.name << " arrow " << static_cast<int>(arrow));
      double least = 21;
      for (Pixel p : ArrowAxis(blocks.frames[BlockFrame(colour, arrow)], arrow)) {
        least = std::min(least, Contrast(p, c.face));
      }
      EXPECT_GE(least, 3.0);
    }
  }
}

TEST_F(GeneratedAssets, BlockMarginAndCutCornersAreTransparent) {
  for (ListId id : {ListId::kBlocks, ListId::kBlocksSymbols}) {
    const ImageList& blocks = set().List(id);
    for (int f = 0; f < blocks.FrameCount(); ++f) {
      const Image& frame = blocks.frames[f];
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const int expected = BlockTileCovers(x, y) ? 255 : 0;
          ASSERT_EQ(AlphaOf(frame.At(x, y)), expected)
              << blocks.name << " frame " << f << " at " << x << "," << y;
        }
      }
    }
  }
}

// The symbol list exists for players who need it; everyone else must see the blocks exactly as
// before it came. A change to the block art has to change this digest on purpose.
constexpr std::uint64_t kBlocksDigest = 11930846386685208503u;

TEST_F(GeneratedAssets, BlocksKeepTheirPixels) {
  std::uint64_t digest = 14695981039346656037u;  // FNV-1a over every pixel, frame after frame
  for (const Image& frame : set().List(ListId::kBlocks).frames) {
    for (Pixel p : frame.pixels) {
      for (int i = 0; i < 4; ++i) {
        digest = (digest ^ ((p >> (8 * i)) & 0xFF)) * 1099511628211u;
      }
    }
  }
  EXPECT_EQ(digest, kBlocksDigest);
}

// The pixels of a colour's symbol, row by row across the symbol corner: those that set the
// symbol frame apart from the block's and stand out from the face on its arrow's side.
std::vector<bool> SymbolShape(const ImageList& blocks, const ImageList& symbols, int colour) {
  const int f = BlockFrame(colour, Arrow::kRight);
  const Image& block = blocks.frames[f];
  const Image& marked = symbols.frames[f];
  const Pixel face = block.At(22, 9);
  const bool light = Luminance(block.At(16, 16)) > Luminance(face);
  std::vector<bool> shape;
  for (int y = kSymbolCorner; y < kSymbolCorner + kSymbolSize; ++y) {
    for (int x = kSymbolCorner; x < kSymbolCorner + kSymbolSize; ++x) {
      const Pixel p = marked.At(x, y);
      shape.push_back(p != block.At(x, y) && Contrast(p, face) >= 2.0 &&
                      (Luminance(p) > Luminance(face)) == light);
    }
  }
  return shape;
}

TEST_F(GeneratedAssets, SymbolBlocksAreTheBlocksWithOneSymbolPerColour) {
  const ImageList& blocks = set().List(ListId::kBlocks);
  const ImageList& symbols = set().List(ListId::kBlocksSymbols);
  for (int colour = 1; colour <= kBlockColours; ++colour) {
    const Image& plain = symbols.frames[BlockFrame(colour, Arrow::kNone)];
    for (int k = 0; k < kArrowStates; ++k) {
      SCOPED_TRACE(testing::Message() << "colour " << colour << " arrow " << k);
      const int f = BlockFrame(colour, k);
      int in_corner_changed = 0;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          if (!InSymbolCorner(x, y)) {
            ASSERT_EQ(symbols.frames[f].At(x, y), blocks.frames[f].At(x, y)) << x << "," << y;
          } else {
            // The arrows never reach the corner: the symbol is the same whatever the arrow.
            ASSERT_EQ(symbols.frames[f].At(x, y), plain.At(x, y)) << x << "," << y;
            in_corner_changed += symbols.frames[f].At(x, y) != blocks.frames[f].At(x, y);
          }
        }
      }
      EXPECT_GE(in_corner_changed, 20);
    }
  }
  std::vector<std::vector<bool>> shapes;
  for (int colour = 1; colour <= kBlockColours; ++colour) {
    shapes.push_back(SymbolShape(blocks, symbols, colour));
    EXPECT_GE(std::count(shapes.back().begin(), shapes.back().end(), true), 8) << colour;
    // Big enough to see as a shape: at least 5 pixels across and down.
    int left = kSymbolSize, right = -1, top = kSymbolSize, bottom = -1;
    for (int i = 0; i < kSymbolSize * kSymbolSize; ++i) {
      if (!shapes.back()[i]) continue;
      left = std::min(left, i % kSymbolSize);
      right = std::max(right, i % kSymbolSize);
      top = std::min(top, i / kSymbolSize);
      bottom = std::max(bottom, i / kSymbolSize);
    }
    EXPECT_GE(right - left + 1, 5) << colour;
    EXPECT_GE(bottom - top + 1, 5) << colour;
  }
  // Told apart by shape alone: any two symbols differ in enough pixels to show.
  for (int a = 0; a < kBlockColours; ++a) {
    for (int b = a + 1; b < kBlockColours; ++b) {
      int differ = 0;
      for (std::size_t i = 0; i < shapes[a].size(); ++i) differ += shapes[a][i] != shapes[b][i];
      EXPECT_GE(differ, 8) << "colours " << a + 1 << " and " << b + 1;
    }
  }
}

// What the main window paints for an empty cell: the fill, then a one-pixel grey border.
Image EmptyCell(engine::Rgb fill) {
  Image cell(kBlockSize, kBlockSize, Rgb(fill.r, fill.g, fill.b));
  const engine::Rgb border = engine::kEmptyBorder;
  for (int i = 0; i < kBlockSize; ++i) {
    for (Pixel* p : {&cell.At(i, 0), &cell.At(0, i), &cell.At(i, kBlockSize - 1),
                     &cell.At(kBlockSize - 1, i)}) {
      *p = Rgb(border.r, border.g, border.b);
    }
  }
  return cell;
}

// A frame drawn as the game draws one: its pixels that are not wholly transparent replace the
// picture's.
Image DrawnOver(const Image& picture, const Image& frame) {
  Image out = picture;
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    if (AlphaOf(frame.pixels[i]) != 0) out.pixels[i] = frame.pixels[i] | 0xFF000000u;
  }
  return out;
}

TEST_F(GeneratedAssets, BoardCursorIsAFrameOfWholePixelsRoundTheCell) {
  const Image& cursor = set().List(ListId::kBoardCursor).frames[0];
  for (int y = 0; y < kBlockSize; ++y) {
    for (int x = 0; x < kBlockSize; ++x) {
      ASSERT_EQ(AlphaOf(cursor.At(x, y)), CursorFrameCovers(x, y) ? 255 : 0) << x << "," << y;
    }
  }
  EXPECT_TRUE(CursorFrameCovers(0, 0) && CursorFrameCovers(1, 16) && CursorFrameCovers(30, 30));
  EXPECT_FALSE(CursorFrameCovers(2, 2) || CursorFrameCovers(16, 29));
}

TEST_F(GeneratedAssets, BoardCursorLeavesEveryFaceArrowAndSymbolInSight) {
  const Image& cursor = set().List(ListId::kBoardCursor).frames[0];
  const ImageList& blocks = set().List(ListId::kBlocks);
  const ImageList& symbols = set().List(ListId::kBlocksSymbols);
  for (int colour = 1; colour <= kBlockColours; ++colour) {
    const Image& plain = blocks.frames[BlockFrame(colour, Arrow::kNone)];
    const Pixel face = plain.At(16, 16);
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) {
        if (AlphaOf(cursor.At(x, y)) == 0) continue;
        SCOPED_TRACE(testing::Message() << "colour " << colour << " at " << x << "," << y);
        // Under the frame lies only rim or margin, the same in every frame of the colour.
        EXPECT_NE(plain.At(x, y), face);
        for (int k = 0; k < kArrowStates; ++k) {
          ASSERT_EQ(blocks.frames[BlockFrame(colour, k)].At(x, y), plain.At(x, y)) << "arrow " << k;
          ASSERT_EQ(symbols.frames[BlockFrame(colour, k)].At(x, y), plain.At(x, y))
              << "arrow " << k;
        }
      }
    }
  }
}

TEST_F(GeneratedAssets, BoardCursorStandsOutFromEveryLookOfACell) {
  // Like a hover arrow on its face, the cursor's frame must read over every cell it can mark: at
  // least 3:1 against what it covers all along its outer line, over each colour with and without
  // an arrow and a symbol, the block's margin showing the black board or an empty cell, and over
  // the empty cells.
  const Image& cursor = set().List(ListId::kBoardCursor).frames[0];
  const Image field = EmptyCell(engine::kFieldEmptyFill), lane = EmptyCell(engine::kLaneEmptyFill);
  std::vector<std::pair<std::string, Image>> looks = {{"empty field cell", field},
                                                      {"empty lane cell", lane}};
  for (ListId id : {ListId::kBlocks, ListId::kBlocksSymbols}) {
    const ImageList& list = set().List(id);
    for (int f = 0; f < list.FrameCount(); ++f) {
      for (const Image* ground : {&field, &lane}) {
        looks.push_back(
            {list.name + " frame " + std::to_string(f), DrawnOver(*ground, list.frames[f])});
      }
      looks.push_back({list.name + " frame " + std::to_string(f) + " on black",
                       DrawnOver(Image(kBlockSize, kBlockSize), list.frames[f])});
    }
  }
  for (const auto& [name, look] : looks) {
    const Image shown = DrawnOver(look, cursor);
    double least = 21;
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) {
        if (x == 0 || y == 0 || x == kBlockSize - 1 || y == kBlockSize - 1) {
          least = std::min(least, Contrast(shown.At(x, y), look.At(x, y)));
        }
      }
    }
    EXPECT_GE(least, 3.0) << name;
  }
}

TEST_F(GeneratedAssets, EveryOtherImageIsOpaque) {
  auto opaque = [](const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](Pixel p) { return AlphaOf(p) == 255; });
  };
  for (const ListEntry& entry : kLists) {
    if (entry.has_transparency) continue;
    const ImageList& list = set().List(entry.id);
    for (int f = 0; f < list.FrameCount(); ++f) {
      EXPECT_TRUE(opaque(list.frames[f])) << entry.window << "/" << entry.name << " frame " << f;
    }
  }
  for (const PictureEntry& entry : kPictures) {
    EXPECT_TRUE(opaque(set().Picture(entry.id))) << entry.window << "/" << entry.name;
  }
}

// Rows holding letter strokes (bright pixels), top and bottom.
struct InkRows {
  int top = 99, bottom = -1, pixels = 0;
};
InkRows Ink(const Image& frame) {
  InkRows ink;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (Brightness(frame.At(x, y)) > 3 * 160) {
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.pixels;
      }
    }
  }
  return ink;
}

int FFontFrame(char32_t c) {
  const auto it = std::find(kFFontCharacters.begin(), kFFontCharacters.end(), c);
  return it == kFFontCharacters.end() ? -1 : static_cast<int>(it - kFFontCharacters.begin());
}

TEST_F(GeneratedAssets, GlyphsStandOnTheirLines) {
  struct Case {
    char32_t c;
    int top_min, top_max, bottom_min, bottom_max;
  };
  // Baseline row 23, capitals from row 6, lower-case bodies from row 10, descenders to row 28;
  // accents above capitals stay off the top rows.
  const Case cases[] = {
      {U'A', 5, 8, 21, 24},  {U'z', 9, 12, 21, 24}, {U'Ж', 5, 8, 21, 24},  {U'ё', 3, 9, 21, 24},
      {U'p', 7, 12, 26, 28}, {U'у', 9, 12, 26, 28}, {U'g', 9, 12, 26, 28}, {U'j', 3, 9, 26, 28},
      {U'Q', 5, 8, 24, 28},  {U'ф', 2, 6, 26, 28},  {U'Й', 2, 5, 21, 24},  {U'Ё', 2, 5, 21, 24},
  };
  const ImageList& font = set().List(ListId::kFFont);
  for (const Case& c : cases) {
    const int frame = FFontFrame(c.c);
    ASSERT_GE(frame, 0);
    SCOPED_TRACE(testing::Message() << "FFont frame " << frame);
    const InkRows ink = Ink(font.frames[frame]);
    EXPECT_GE(ink.pixels, 15);
    EXPECT_GE(ink.top, c.top_min);
    EXPECT_LE(ink.top, c.top_max);
    EXPECT_GE(ink.bottom, c.bottom_min);
    EXPECT_LE(ink.bottom, c.bottom_max);
  }
  for (ListId id : {ListId::kNumbers, ListId::kN2}) {
    const ImageList& digits = set().List(id);
    for (int d = 0; d < 10; ++d) {
      SCOPED_TRACE(testing::Message() << digits.name << " " << d);
      const InkRows ink = Ink(digits.frames[d]);
      EXPECT_GE(ink.pixels, 10);
      EXPECT_LE(ink.top, 8);
      EXPECT_GE(ink.bottom, 21);
    }
  }
}

TEST_F(GeneratedAssets, GlyphsAndTheirGlowStayInsideTheirFrames) {
  // Glyphs are drawn side by side: anything on a frame's outermost pixels would be cut off flat
  // and run into the neighbouring cell.
  for (ListId id : {ListId::kFFont, ListId::kNumbers, ListId::kN2}) {
    const ImageList& list = set().List(id);
    for (int f = 0; f < list.FrameCount(); ++f) {
      const Image& frame = list.frames[f];
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          if (x > 0 && y > 0 && x < frame.width - 1 && y < frame.height - 1) continue;
          ASSERT_EQ(frame.At(x, y), Rgb(0, 0, 0))
              << list.name << " frame " << f << " at " << x << "," << y;
        }
      }
    }
  }
}

// Columns of a frame holding bright ink within rows [row0, row1).
std::vector<bool> InkedColumns(const Image& frame, int row0, int row1) {
  std::vector<bool> inked(frame.width, false);
  for (int y = row0; y < row1; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (Brightness(frame.At(x, y)) > 3 * 160) inked[x] = true;
    }
  }
  return inked;
}

TEST_F(GeneratedAssets, DigitsFillTheirPitchAlike) {
  // Digits stand every frame width apart; a narrow or off-centre one opens a hole in the number.
  for (ListId id : {ListId::kNumbers, ListId::kN2}) {
    const ImageList& digits = set().List(id);
    const int pitch = digits.frame_width;
    for (int d = 0; d < 10; ++d) {
      SCOPED_TRACE(testing::Message() << digits.name << " " << d);
      const std::vector<bool> inked = InkedColumns(digits.frames[d], 6, 24);
      const int left =
          static_cast<int>(std::find(inked.begin(), inked.end(), true) - inked.begin());
      const int right =
          pitch - 1 -
          static_cast<int>(std::find(inked.rbegin(), inked.rend(), true) - inked.rbegin());
      EXPECT_GE(right - left + 1, pitch - 5);
      EXPECT_LE(std::abs((left + right) - (pitch - 1)), 2);  // centre within a pixel
    }
  }
}

TEST_F(GeneratedAssets, NamesReadAsWords) {
  // Names are drawn a letter every 16 pixels; letters that fill their cells leave no hole wider
  // than a letter's own counters between neighbours. An l is a single stroke that would fill its
  // cell only with the foot of an L, so two of them stand a little further apart.
  struct Case {
    std::u32string_view name;
    int widest_gap;
  };
  const Case cases[] = {
      {U"Quillmont", 8}, {U"Anonimous", 6}, {U"Аноним", 6},     {U"Ёжик", 6},
      {U"ёлкин", 6},     {U"мальчик", 6},   {U"объявление", 6}, {U"подъезд", 6},
  };
  const ImageList& font = set().List(ListId::kFFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name of " << c.name.size() << " letters");
    std::vector<bool> inked;
    for (char32_t letter : c.name) {
      const int frame = FFontFrame(letter);
      ASSERT_GE(frame, 0);
      const std::vector<bool> cell = InkedColumns(font.frames[frame], 10, 24);
      inked.insert(inked.end(), cell.begin(), cell.end());
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    int run = 0, widest = 0;
    for (auto it = first; it != last; ++it) {
      run = *it ? 0 : run + 1;
      widest = std::max(widest, run);
    }
    EXPECT_LE(widest, c.widest_gap);
  }
}

// Stroke pixels of a glyph frame, row by row: those bright enough to read as the letter.
std::vector<bool> Strokes(const Image& frame) {
  std::vector<bool> strokes;
  for (Pixel p : frame.pixels) strokes.push_back(Brightness(p) > 3 * 150);
  return strokes;
}

TEST_F(GeneratedAssets, NoTwoLettersOfAnAlphabetLookAlike) {
  // Two letters read as one when their strokes differ in fewer pixels than a lower-case stem
  // holds (about 20), unless what differs is a mark of its own, as the tail that tells Щ from Ш:
  // at least 6 pixels, about one of ё's dots, lying more than a pixel from every stroke of the
  // other letter. A Latin letter and a Cyrillic one drawn alike on purpose (A and А) read alike.
  const ImageList& font = set().List(ListId::kFFont);
  auto alphabet = [](char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return 1;
    return c >= U'\u0400' && c <= U'\u04FF' ? 2 : 0;
  };
  const int w = font.frame_width, h = font.frame_height;
  for (int a = 0; a < kFFontFrames; ++a) {
    const std::vector<bool> first = Strokes(font.frames[a]);
    for (int b = a + 1; b < kFFontFrames; ++b) {
      const int which = alphabet(kFFontCharacters[a]);
      if (which == 0 || alphabet(kFFontCharacters[b]) != which) continue;
      const std::vector<bool> second = Strokes(font.frames[b]);
      int differ = 0, apart = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (first[y * w + x] == second[y * w + x]) continue;
          ++differ;
          const std::vector<bool>& other = first[y * w + x] ? second : first;
          bool near = false;
          for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy) {
            for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
              near = near || other[yy * w + xx];
            }
          }
          apart += !near;
        }
      }
      EXPECT_TRUE(differ >= 20 || apart >= 6)
          << "FFont frames " << a << " and " << b << " differ in " << differ << " pixels, " << apart
          << " apart";
    }
  }
}

TEST_F(GeneratedAssets, SmallLIsNoCapitalL) {
  // "Quillmont" must not read "QuiLLmont": the l rises above the capitals, and along the baseline,
  // where L runs its foot, it runs no further than about its stem's width.
  const ImageList& font = set().List(ListId::kFFont);
  const InkRows small = Ink(font.frames[FFontFrame(U'l')]);
  const InkRows capital = Ink(font.frames[FFontFrame(U'L')]);
  EXPECT_LE(small.top, capital.top - 2);
  auto run_along_baseline = [](const Image& frame) {
    int longest = 0, run = 0;
    for (int x = 0; x < frame.width; ++x) {
      run = Brightness(frame.At(x, kGlyphBaselineRow)) > 3 * 150 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  };
  const int foot = run_along_baseline(font.frames[FFontFrame(U'L')]);
  EXPECT_GE(foot, 8);
  EXPECT_LE(3 * run_along_baseline(font.frames[FFontFrame(U'l')]), foot);
}

TEST_F(GeneratedAssets, SoundsAreCatalogued) {
  struct Case {
    const char* name;
    int rate, bits, channels;
    double seconds;
  };
  const Case cases[] = {
      {"Destroy", 44100, 16, 2, 0.56}, {"LevelOK", 22050, 16, 2, 3.38},
      {"Go", 44100, 16, 1, 0.24},      {"GameOver", 44100, 16, 2, 1.44},
      {"NoMove", 22050, 8, 1, 1.22},   {"ButtonClick", 44100, 16, 1, 0.19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t>* bytes = set().SoundByName(c.name);
    ASSERT_NE(bytes, nullptr);
    WavInfo info;
    ASSERT_TRUE(ParseWav(*bytes, &info).ok());
    EXPECT_EQ(info.sample_rate, c.rate);
    EXPECT_EQ(info.bits_per_sample, c.bits);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.fmt_chunks, 1);
    EXPECT_EQ(info.data_chunks, 1);
    EXPECT_NEAR(info.Seconds(), c.seconds, c.seconds * 0.05);
    EXPECT_EQ(std::memcmp(bytes->data(), "RIFF", 4), 0);
  }
}

// Desktops pick the icon size nearest their need and scale only what is missing; each must be a
// whole red block with a light arrow through its middle, centred on a transparent margin.
TEST_F(GeneratedAssets, IconsAtEverySizeAreCentredOpaqueRedBlocks) {
  std::vector<int> sizes;
  for (const IconEntry& entry : kIcons) sizes.push_back(entry.size);
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  for (const IconEntry& entry : kIcons) {
    SCOPED_TRACE(entry.file);
    const int n = entry.size;
    Image icon;
    ASSERT_TRUE(ReadPngFile(kDataDir / std::string(entry.file), n, n, &icon).ok());
    int left = n, top = n, right = -1, bottom = -1, opaque = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (AlphaOf(icon.At(x, y)) != 255) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++opaque;
      }
    }
    EXPECT_GE(left, 1);
    EXPECT_GE(top, 1);
    EXPECT_EQ(left, n - 1 - right);
    EXPECT_EQ(top, n - 1 - bottom);
    EXPECT_EQ(AlphaOf(icon.At(0, 0)), 0);
    const int box = (right - left + 1) * (bottom - top + 1);
    EXPECT_GE(opaque, box * 95 / 100);  // only the cut corners are missing
    EXPECT_GE(box, n * n * 3 / 4);
    const int face = n * 28 / 100;  // upper left of the face, clear of the arrow
    EXPECT_EQ(icon.At(face, face), Rgb(192, 0, 0));
    EXPECT_GE(Contrast(icon.At(n / 2, n / 2), Rgb(192, 0, 0)), 3.0);
  }
  Image icon;
  ASSERT_TRUE(ReadPngFile(kDataDir / std::string(kIconFile), 32, 32, &icon).ok());
  EXPECT_EQ(icon, set().List(ListId::kBlocks).frames[BlockFrame(1, Arrow::kRight)]);
}

TEST_F(GeneratedAssets, FontLicenceShipsWithTheGlyphs) {
  std::vector<std::uint8_t> text;
  ASSERT_TRUE(ReadFileBytes(kDataDir / std::string(kFontLicenceFile), 1 << 20, &text).ok());
  const std::string s(text.begin(), text.end());
  EXPECT_NE(s.find("OFL"), std::string::npos);
}

}  // namespace
}  // namespace vantora::assets
