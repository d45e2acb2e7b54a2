// The generator's own checks of what it drew: sizes, margins, colours, sounds.
#include "tools/checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/wav.h"
#include "base/cp1251.h"
#include "tools/raster.h"

namespace vantora::tools {
namespace {

// Measures what the generator has drawn or synthesised against the catalogue and against limits
// for contrast and legibility, and returns the first mismatch as a Corruption status that names
// the item. CheckList comes first for a list: it establishes the frame count and sizes on which
// CheckLetters, CheckSymbols and CheckCursor rely when they index frames. Helpers such as
// StrokePixels, ArrowContrast and SymbolPixels reduce a frame to a mask or a number, and the
// checks compare those. Nothing is kept from one call to the next.
std::string Where(const assets::ListEntry& entry, int frame) {
  return std::string(entry.window) + "/" + std::string(entry.name) + " frame " +
         std::to_string(frame);
}

// CheckList puts the frames of these lists through the ink and edge checks as well.
bool IsGlyphList(assets::ListId id) {
  return id == assets::ListId::kFFont || id == assets::ListId::kNumbers ||
         id == assets::ListId::kN2 || id == assets::ListId::kSigns;
}

bool AllOpaque(const assets::Image& image) {
  for (assets::Pixel p : image.pixels) {
    if (assets::AlphaOf(p) != 255) return false;
  }
  return true;
}

// The outermost rows and columns of a glyph frame are pure background: a letter or its glow
// reaching them would be cut off flat, and would touch the next letter's cell.
Status CheckEdges(const assets::ListEntry& entry, int frame, const assets::Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
      // The mask keeps the 24 colour bits and drops alpha, so opaque black passes as background,
      // while a single step of red, green or blue fails.
      if (edge && (image.At(x, y) & 0x00FFFFFFu) != 0) {
        return Status::Corruption(Where(entry, frame) + ": ink or glow on the frame's edge at " +
                                  std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  return Status::Ok();
}

Status CheckBlock(const assets::ListEntry& entry, int frame, const assets::Image& image) {
  // Frames are grouped by colour, one for each arrow state. The quotient is the colour counted
  // from 0 and the remainder, used below, is the arrow: frame kArrowStates + 2 is the second
  // colour in arrow state 2.
  const assets::Rgb8 face = assets::kBlockFaceColours[frame / assets::kArrowStates];
  // (9, 9) and (22, 9) lie on the flat face clear of every arrow and its shadow; the first holds
  // the symbol where there is one.
  const assets::Pixel expected = assets::Rgb(face.r, face.g, face.b);
  const bool symbol = entry.id == assets::ListId::kBlocksSymbols;
  // The match must be exact, because CheckCursor and SymbolPixels later read (22, 9) as the colour
  // of the face.
  if ((!symbol && image.At(9, 9) != expected) || image.At(22, 9) != expected) {
    return Status::Corruption(Where(entry, frame) + ": face colour is not exact");
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int alpha = assets::AlphaOf(image.At(x, y));
      // Alpha is all or nothing here, so a softened tile edge fails just as a hole does.
      if (alpha != (assets::BlockTileCovers(x, y) ? 255 : 0)) {
        return Status::Corruption(Where(entry, frame) + ": wrong transparency at " +
                                  std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  const auto arrow = static_cast<assets::Arrow>(frame % assets::kArrowStates);
  if (arrow == assets::Arrow::kNone) return Status::Ok();
  // The catalogue's colour can stand for the face, since the frame was held to it above.
  const double contrast = ArrowContrast(image, arrow, expected);
  if (contrast < kMinArrowContrast) {
    return Status::Corruption(Where(entry, frame) + ": arrow contrast " + std::to_string(contrast) +
                              " against its face");
  }
  return Status::Ok();
}

// The game draws any pixel that is not wholly transparent as opaque: the frame has whole pixels
// only, on the cell's outer pixels and nowhere else.
Status CheckCursorShape(const assets::ListEntry& entry, int frame, const assets::Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int alpha = assets::AlphaOf(image.At(x, y));
      if (alpha != (assets::CursorFrameCovers(x, y) ? 255 : 0)) {
        return Status::Corruption(Where(entry, frame) + ": alpha " + std::to_string(alpha) +
                                  " at " + std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  return Status::Ok();
}

}  // namespace

// Lays the cursor over a cell and compares each pixel it covers with what was there before. The
// lowest ratio is kept, separately for the cell's outermost ring and for the pixels within it, so
// one weak spot decides the result.
CursorContrast CursorContrastOver(const assets::Image& cursor, const assets::Image& look) {
  const assets::Image shown = DrawOver(look, cursor);
  CursorContrast least;
  for (int y = 0; y < cursor.height; ++y) {
    for (int x = 0; x < cursor.width; ++x) {
      if (assets::AlphaOf(cursor.At(x, y)) == 0) continue;
      const bool outer = x == 0 || y == 0 || x == cursor.width - 1 || y == cursor.height - 1;
      double& line = outer ? least.outer : least.inner;
      line = std::min(line, ContrastRatio(FromPixel(shown.At(x, y)), FromPixel(look.At(x, y))));
    }
  }
  return least;
}

// Works in two passes: first that the cursor hides nothing but bevel, then that its outer ring
// stands out from every look a cell can take in CellLooks. Both lists must have their full set of
// frames, as each arrow state of each colour is read.
Status CheckCursor(const assets::Image& cursor, const assets::ImageList& blocks,
                   const assets::ImageList& symbols) {
  const std::string where = "TForm1/BoardCursor: ";
  for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
    const assets::Pixel face = blocks.frames[assets::BlockFrame(colour, 0)].At(22, 9);
    for (int y = 0; y < cursor.height; ++y) {
      for (int x = 0; x < cursor.width; ++x) {
        if (assets::AlphaOf(cursor.At(x, y)) == 0) continue;
        // Under the frame every frame of a colour is alike, arrows and symbol or not, and is rim.
        const assets::Pixel plain = blocks.frames[assets::BlockFrame(colour, 0)].At(x, y);
        // Starts false on a pixel of the face colour, since the cursor may lie on the bevel but
        // not on the flat face. After that, one frame of either list that differs from the
        // arrow-less block is enough to clear it.
        bool alike = plain != face;
        for (int k = 0; k < assets::kArrowStates; ++k) {
          const int f = assets::BlockFrame(colour, k);
          alike =
              alike && blocks.frames[f].At(x, y) == plain && symbols.frames[f].At(x, y) == plain;
        }
        if (!alike) {
          return Status::Corruption(where + "covers a face, an arrow or a symbol of colour " +
                                    std::to_string(colour) + " at " + std::to_string(x) + "," +
                                    std::to_string(y));
        }
      }
    }
  }
  for (const CellLookSample& look : CellLooks(blocks, symbols)) {
    // Only the outer ring is held to the limit; the inner figure is not used here.
    const double outer = CursorContrastOver(cursor, look.image).outer;
    if (outer < kMinCursorContrast) {
      return Status::Corruption(where + "contrast " + std::to_string(outer) + " over " + look.name);
    }
  }
  return Status::Ok();
}

// Returns the lowest contrast found, so one badly shaded pixel in the middle of the arrow is
// enough to fail a frame.
double ArrowContrast(const assets::Image& frame, assets::Arrow arrow, assets::Pixel face) {
  // The two middle rows (or columns) from the shaft's start to the head's tip lie inside every
  // arrow, clear of its edges.
  const bool across = arrow == assets::Arrow::kRight || arrow == assets::Arrow::kLeft;
  double least = 21;
  // The range mirrors onto itself about the tile's centre, 9 falling on 22, so it serves arrows
  // pointing either way. At the right arrow's column 22 the head still reaches about 1.8 pixels to
  // each side of the centre line, enough to fill rows 15 and 16.
  for (int along = 9; along <= 22; ++along) {
    for (int middle = 15; middle <= 16; ++middle) {
      const assets::Pixel p = across ? frame.At(along, middle) : frame.At(middle, along);
      least = std::min(least, ContrastRatio(FromPixel(p), FromPixel(face)));
    }
  }
  return least;
}

namespace {

// The pixels of a glyph frame bright enough to read as letter strokes, row by row.
std::vector<bool> StrokePixels(const assets::Image& frame) {
  std::vector<bool> strokes(frame.pixels.size());
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const assets::Pixel p = frame.pixels[i];
    // The three channels must add up to more than 450, an average above 150. Yellow (255, 255, 0)
    // gives 510 and counts; pure red gives 255 and does not, nor does an even grey of 150, which
    // only equals the limit.
    strokes[i] = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 150;
  }
  return strokes;
}

// How two glyphs of one size differ: in how many stroke pixels, and how many of those lie more
// than a pixel from every stroke of the other glyph.
struct GlyphDifference {
  // Each pixel counted in apart is counted in pixels too.
  int pixels = 0, apart = 0;
};
// Both masks must have the same size and be whole rows of `width`. A thin upright stroke moved one
// column over differs in two pixels a row with none apart, while a detached mark that only one
// glyph has counts in both figures.
GlyphDifference DifferenceOf(const std::vector<bool>& a, const std::vector<bool>& b, int width) {
  const int height = static_cast<int>(a.size()) / width;
  // Whether `m` has a stroke within a pixel of (x, y), diagonals included.
  auto near = [&](const std::vector<bool>& m, int x, int y) {
    // The window is cut off at the frame's borders, so a corner pixel looks at four positions
    // instead of nine.
    for (int yy = std::max(0, y - 1); yy <= std::min(height - 1, y + 1); ++yy) {
      for (int xx = std::max(0, x - 1); xx <= std::min(width - 1, x + 1); ++xx) {
        if (m[yy * width + xx]) return true;
      }
    }
    return false;
  };
  GlyphDifference d;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool in_a = a[y * width + x], in_b = b[y * width + x];
      if (in_a == in_b) continue;
      ++d.pixels;
      // The pixel is a stroke in just one of the glyphs, so the search goes through the other.
      d.apart += !near(in_a ? b : a, x, y);
    }
  }
  return d;
}

enum class Alphabet { kNone, kLatin, kCyrillic };
// Only the unaccented letters A to Z count as Latin. Digits, signs and whatever else falls in
// neither range give kNone, which CheckLetters leaves out of its comparison.
Alphabet AlphabetOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return Alphabet::kLatin;
  if (c >= U'\u0400' && c <= U'\u04FF') return Alphabet::kCyrillic;
  return Alphabet::kNone;
}

std::string Utf8(char32_t c) {
  // Two bytes reach as far as U+07FF, which covers both alphabets named in the messages. U+0416,
  // for example, becomes 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96.
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// A character that is not in kFFontCharacters gives the length of that list, one past its last
// index, so callers must ask for a listed one.
int FrameOf(char32_t c) {
  return static_cast<int>(
      std::find(assets::kFFontCharacters.begin(), assets::kFFontCharacters.end(), c) -
      assets::kFFontCharacters.begin());
}

// The first row with a stroke, and the longest run of strokes along `row`.
int TopRow(const std::vector<bool>& strokes, int width) {
  // Dividing the index by the width drops the column: at width 32, index 70 is in row 2. Without
  // any stroke the result is the number of rows, which is below every real row.
  const auto first = std::find(strokes.begin(), strokes.end(), true);
  return static_cast<int>(first - strokes.begin()) / width;
}
int LongestRun(const std::vector<bool>& strokes, int width, int row) {
  int longest = 0, run = 0;
  for (int x = 0; x < width; ++x) {
    // A gap sets the run back to nothing, so strokes at columns 3, 4 and 6 give 2, not 3.
    run = strokes[row * width + x] ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

// Uses the same brightness limit as the letter comparison, so a faint glow is not ink. CheckList
// asks for at least 6 such pixels in a glyph frame and CheckPicture for at least 10 in a picture.
int InkPixels(const assets::Image& frame) {
  const std::vector<bool> strokes = StrokePixels(frame);
  return static_cast<int>(std::count(strokes.begin(), strokes.end(), true));
}

// Takes frame number i to show character i of kFFontCharacters, and needs both l and L among them.
// Letters are compared pair by pair within their alphabet, and then l and L get a stricter test of
// their own.
Status CheckLetters(const assets::ImageList& font) {
  std::vector<std::vector<bool>> strokes;
  // The masks are made once, as each letter is compared with many others.
  for (const assets::Image& frame : font.frames) strokes.push_back(StrokePixels(frame));
  const int width = font.frame_width;
  for (int a = 0; a < font.FrameCount(); ++a) {
    const Alphabet alphabet = AlphabetOf(assets::kFFontCharacters[a]);
    if (alphabet == Alphabet::kNone) continue;
    for (int b = a + 1; b < font.FrameCount(); ++b) {
      // A Latin letter and the Cyrillic one drawn alike on purpose (A and А, u and и) read alike,
      // so only letters of one alphabet are held apart.
      if (AlphabetOf(assets::kFFontCharacters[b]) != alphabet) continue;
      const GlyphDifference d = DifferenceOf(strokes[a], strokes[b], width);
      // Either measure is enough to pass: many differing pixels in all, or a few that stand clear
      // of the other letter's strokes, as the dots over a letter do.
      if (d.pixels < kMinLetterDifference && d.apart < kMinMarkPixels) {
        return Status::Corruption("FFont: " + Utf8(assets::kFFontCharacters[a]) + " and " +
                                  Utf8(assets::kFFontCharacters[b]) + " differ in " +
                                  std::to_string(d.pixels) + " stroke pixels, " +
                                  std::to_string(d.apart) + " of them apart");
      }
    }
  }
  const std::vector<bool>& small = strokes[FrameOf(U'l')];
  const std::vector<bool>& capital = strokes[FrameOf(U'L')];
  const int baseline = assets::kGlyphBaselineRow;
  const int foot = LongestRun(capital, width, baseline), tail = LongestRun(small, width, baseline);
  // Rows count downwards, so a smaller number is higher. If L starts at row 8 and its foot runs 9
  // pixels, l must start at row 6 or above and its tail may run 3 pixels at most. A foot shorter
  // than 8 fails by itself.
  if (TopRow(small, width) > TopRow(capital, width) - 2 || foot < 8 || 3 * tail > foot) {
    return Status::Corruption(
        "FFont: l may be read as L: it rises to row " + std::to_string(TopRow(small, width)) +
        " against " + std::to_string(TopRow(capital, width)) + ", and runs " +
        std::to_string(tail) + " pixels along the baseline against " + std::to_string(foot));
  }
  return Status::Ok();
}

Status CheckFontCoverage(const Font& font) {
  // Gathers the characters the font must supply; one that appears twice is merely looked up twice.
  std::u32string needed(assets::kFFontCharacters.begin(), assets::kFFontCharacters.end());
  needed += U"0123456789 ×—";
  // The cast matters for codes from 0x80 up, which would be negative where plain char is signed.
  for (char code : assets::kSignCodes) needed += Cp1251CodePoint(static_cast<unsigned char>(code));
  for (char32_t c : needed) {
    if (!font.HasGlyph(c)) {
      return Status::Corruption("the font has no glyph for U+" +
                                std::to_string(static_cast<unsigned>(c)));
    }
  }
  return Status::Ok();
}

Status CheckList(const assets::ListEntry& entry, const assets::ImageList& list) {
  // Settled before a frame is touched, because the checks that follow choose colour and arrow from
  // the frame's number.
  if (list.FrameCount() != entry.frame_count || list.frame_width != entry.frame_width ||
      list.frame_height != entry.frame_height || list.name != entry.name) {
    return Status::Corruption(std::string(entry.window) + "/" + std::string(entry.name) + ": has " +
                              std::to_string(list.FrameCount()) + " frames, expected " +
                              std::to_string(entry.frame_count));
  }
  for (int f = 0; f < list.FrameCount(); ++f) {
    const assets::Image& image = list.frames[f];
    // The length of the pixel array is tested along with the sides, since later checks walk the
    // array by index as well as by row and column.
    if (image.width != entry.frame_width || image.height != entry.frame_height ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
      return Status::Corruption(Where(entry, f) + ": wrong size");
    }
    // The cursor has to be picked out before has_transparency is asked, because that branch holds
    // every frame to the shape and face colour of a block.
    if (entry.id == assets::ListId::kBoardCursor) {
      if (Status s = CheckCursorShape(entry, f, image); !s.ok()) return s;
    } else if (entry.has_transparency) {
      if (Status s = CheckBlock(entry, f, image); !s.ok()) return s;
    } else if (!AllOpaque(image)) {
      return Status::Corruption(Where(entry, f) + ": not fully opaque");
    }
    if (IsGlyphList(entry.id)) {
      // An empty glyph would pass the edge check below, so the ink is counted first.
      if (InkPixels(image) < 6) {
        return Status::Corruption(Where(entry, f) + ": glyph came out empty");
      }
      if (Status s = CheckEdges(entry, f, image); !s.ok()) return s;
    }
  }
  return Status::Ok();
}

Status CheckPicture(const assets::PictureEntry& entry, const assets::Image& image) {
  const std::string where = std::string(entry.window) + "/" + std::string(entry.name);
  if (image.width != entry.width || image.height != entry.height) {
    return Status::Corruption(where + ": wrong size");
  }
  // Every pixel must be opaque, as a picture has no shape of its own to cut out.
  if (!AllOpaque(image)) {
    return Status::Corruption(where + ": not fully opaque");
  }
  if (InkPixels(image) < 10) {
    return Status::Corruption(where + ": came out empty");
  }
  return Status::Ok();
}

// Finds the symbol by comparing a block with the same block bearing its symbol. Both must show the
// same arrow, so that only the symbol and its outline differ, and there must be one, as the pixel
// at (16, 16) is read as the arrow's body. The result covers just the symbol's corner, row by row,
// with (0, 0) at kSymbolCorner.
std::vector<bool> SymbolPixels(const assets::Image& block, const assets::Image& marked) {
  const Colour face = FromPixel(block.At(22, 9));
  // The symbol takes the arrow's side of the face, lighter or darker; its outline the other.
  const bool light = RelativeLuminance(FromPixel(block.At(16, 16))) > RelativeLuminance(face);
  std::vector<bool> pixels(assets::kSymbolSize * assets::kSymbolSize, false);
  for (int y = 0; y < assets::kSymbolSize; ++y) {
    for (int x = 0; x < assets::kSymbolSize; ++x) {
      const int px = assets::kSymbolCorner + x, py = assets::kSymbolCorner + y;
      const Colour c = FromPixel(marked.At(px, py));
      // A pixel belongs to the symbol if it changed, stands at least 2 to 1 against the face, and
      // lies on the arrow's side of it in brightness. The last test drops the outline, which is
      // shaded the opposite way.
      pixels[y * assets::kSymbolSize + x] =
          marked.At(px, py) != block.At(px, py) && ContrastRatio(c, face) >= 2.0 &&
          (RelativeLuminance(c) > RelativeLuminance(face)) == light;
    }
  }
  return pixels;
}

SymbolExtent ExtentOf(const std::vector<bool>& symbol) {
  // The starting values lie outside the grid on the far sides, so the first pixel found sets all
  // four.
  int left = assets::kSymbolSize, top = assets::kSymbolSize, right = -1, bottom = -1;
  for (int y = 0; y < assets::kSymbolSize; ++y) {
    for (int x = 0; x < assets::kSymbolSize; ++x) {
      if (!symbol[y * assets::kSymbolSize + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both ends count, so columns 1 to 5 are 5 across. With no pixel at all, right is still -1 and
  // the difference negative, which the clamp turns into 0.
  return {std::max(0, right - left + 1), std::max(0, bottom - top + 1)};
}

// Three things are held for each colour: the symbol changes nothing outside its corner, it looks
// the same under every arrow, and it is large enough to see. Only then are the collected shapes
// compared with one another.
Status CheckSymbols(const assets::ImageList& blocks, const assets::ImageList& symbols) {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kBlocksSymbols);
  std::vector<std::vector<bool>> shapes;
  for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
    const int plain = assets::BlockFrame(colour, assets::Arrow::kNone);
    for (int k = 0; k < assets::kArrowStates; ++k) {
      const int f = assets::BlockFrame(colour, k);
      for (int y = 0; y < assets::kBlockSize; ++y) {
        for (int x = 0; x < assets::kBlockSize; ++x) {
          // Outside the corner the frame is the plain block's; inside, the arrow-less one's.
          const assets::Image& like =
              assets::InSymbolCorner(x, y) ? symbols.frames[plain] : blocks.frames[f];
          // The arrow-less frame is held to its plain block here too, though only outside the
          // corner; inside it is compared with itself, and the symbol is measured below.
          if (symbols.frames[f].At(x, y) != like.At(x, y)) {
            return Status::Corruption(Where(entry, f) +
                                      ": differs from its block away from the symbol at " +
                                      std::to_string(x) + "," + std::to_string(y));
          }
        }
      }
    }
    // The next frame is the same colour with an arrow, which SymbolPixels needs to tell whether
    // the symbol is the lighter or the darker part.
    shapes.push_back(SymbolPixels(blocks.frames[plain + 1], symbols.frames[plain + 1]));
    const int size = static_cast<int>(std::count(shapes.back().begin(), shapes.back().end(), true));
    if (size < kMinSymbolPixels) {
      return Status::Corruption(Where(entry, plain) + ": the symbol has " + std::to_string(size) +
                                " pixels");
    }
    const SymbolExtent extent = ExtentOf(shapes.back());
    // The shorter side decides, so a long thin mark fails even when it has pixels enough.
    if (std::min(extent.across, extent.down) < kMinSymbolExtent) {
      return Status::Corruption(Where(entry, plain) + ": the symbol is " +
                                std::to_string(extent.across) + " by " +
                                std::to_string(extent.down) + " pixels");
    }
  }
  // Here a and b count from 0, as `shapes` does, while the message names colours from 1.
  for (int a = 0; a < assets::kBlockColours; ++a) {
    for (int b = a + 1; b < assets::kBlockColours; ++b) {
      int differ = 0;
      // Counts the places where just one of the two shapes has a pixel. A filled 5 by 5 square
      // centred in a filled 7 by 7 one differs in 49 - 25 = 24, so the same outline in another
      // size can still pass.
      for (std::size_t i = 0; i < shapes[a].size(); ++i) differ += shapes[a][i] != shapes[b][i];
      if (differ < kMinSymbolPixels) {
        return Status::Corruption("the symbols of colours " + std::to_string(a + 1) + " and " +
                                  std::to_string(b + 1) + " differ in " + std::to_string(differ) +
                                  " pixels");
      }
    }
  }
  return Status::Ok();
}

// Judges the icon by its opaque pixels alone, whatever the size and however the block was drawn:
// centred, clear of the border, solid and large enough.
Status CheckIcon(const assets::IconEntry& entry, const assets::Image& image) {
  const std::string where(entry.file);
  const int n = entry.size;
  if (image.width != n || image.height != n ||
      image.pixels.size() != static_cast<std::size_t>(n) * n) {
    return Status::Corruption(where + ": wrong size");
  }
  // The box round the opaque pixels, and what share of it they fill.
  int left = n, top = n, right = -1, bottom = -1, opaque = 0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Partly transparent pixels, such as those on a smoothed corner, neither widen the box nor
      // count as filled.
      if (assets::AlphaOf(image.At(x, y)) != 255) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      ++opaque;
    }
  }
  // The margins must match on opposite sides: at 32 pixels a box from 1 to 30 leaves 1 on the left
  // and 31 - 30 = 1 on the right. A negative `right` means that no opaque pixel was found.
  if (right < 0 || left != n - 1 - right || top != n - 1 - bottom || left < 1 || top < 1) {
    return Status::Corruption(where + ": the block is not centred on a transparent margin");
  }
  const int box = (right - left + 1) * (bottom - top + 1);
  // At 16 pixels a margin of one gives a box of 14 x 14 = 196, just over the 192 asked for, and at
  // least 186 of it must be opaque. That leaves room for cut corners but not for a margin of two,
  // whose box is 144.
  if (opaque < box * 95 / 100 || box < n * n * 3 / 4) {
    return Status::Corruption(where + ": the block has holes or is too small");
  }
  return Status::Ok();
}

Status CheckSound(const assets::SoundEntry& entry, const std::vector<std::uint8_t>& wav) {
  const std::string where = "sound " + std::string(entry.name);
  assets::WavInfo info;
  const Status s = assets::ParseWav(wav, &info);
  if (!s.ok()) {
    return Status::Corruption(where + ": " + s.message());
  }
  // A single format chunk and a single data chunk are required, so the figures and the samples
  // read below can come from no other. The length may be off by a hundredth of a second, which
  // allows for rounding to whole samples.
  if (info.fmt_chunks != 1 || info.data_chunks != 1 || info.sample_rate != entry.sample_rate ||
      info.bits_per_sample != entry.bits_per_sample || info.channels != entry.channels ||
      std::abs(info.Seconds() - entry.seconds) > 0.01) {
    return Status::Corruption(where + ": format or length differs from the catalogue");
  }
  // No sample at full scale: the synthesis leaves headroom, so a full-scale one means clipping.
  for (std::size_t i = info.data_offset; i < info.data_offset + info.data_bytes;
       i += info.bits_per_sample / 8) {
    // Both sample widths are brought to one scale. An 8-bit sample is unsigned with silence at
    // 128, so a byte of 64 gives 64 * 256 = 16384. A 16-bit one is joined low byte first, and the
    // cast restores its sign: FF FF is -1, not 65535.
    const int v =
        info.bits_per_sample == 8
            ? std::abs(static_cast<int>(wav[i]) - 128) * 256
            : std::abs(static_cast<int>(static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8))));
    // Taken as int, the lowest 16-bit sample gives 32768 without overflow, so both ends of the
    // range are caught.
    if (v >= 32767) {
      return Status::Corruption(where + ": clipped");
    }
  }
  return Status::Ok();
}

}  // namespace vantora::tools
