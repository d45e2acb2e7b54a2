// The generator's checks of its own output against the catalogue: each says what it found wrong
// (Corruption), and a failure stops the build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/image.h"
#include "base/status.h"
#include "tools/font.h"

namespace vantora::tools {

// Every character the pictures and the bitmap font need has an outline in the font.
Status CheckFontCoverage(const Font& font);
// Frame count and size; opacity (or, for blocks, exact face colours, transparent corners and
// arrows that stand out from their face; for the board cursor, a frame of whole pixels on the
// cell's outer pixels); a visible letter in every glyph frame, clear of the frame's edges.
Status CheckList(const assets::ListEntry& entry, const assets::ImageList& list);
Status CheckPicture(const assets::PictureEntry& entry, const assets::Image& image);
// "BlocksSymbols" against "Blocks": alike pixel for pixel outside the symbol corner, one symbol
// for all five frames of a colour, every symbol at least 5 pixels across and down, and apart
// from the other nine in shape.
Status CheckSymbols(const assets::ImageList& blocks, const assets::ImageList& symbols);
// The pixels of a symbol, row by row across the symbol corner: those of `marked` that differ from
// `block` and stand out from the face on the side its arrow does.
// REQUIRES: frames of one colour with the right arrow, from "Blocks" and "BlocksSymbols".
std::vector<bool> SymbolPixels(const assets::Image& block, const assets::Image& marked);
// The least number of pixels in a symbol, and by which any two symbols differ.
inline constexpr int kMinSymbolPixels = 8;
// How far a symbol's pixels reach across and down.
struct SymbolExtent {
  int across, down;
};
SymbolExtent ExtentOf(const std::vector<bool>& symbol);  // as SymbolPixels gives it
// The least reach of a symbol either way: smaller, a dot reads as a speck and a bar as a line.
inline constexpr int kMinSymbolExtent = 5;
// A look a cell of the board can have, as the main window paints it.
struct CellLookSample {
  std::string name;
  assets::Image image;
};
// `image` drawn over `ground` as the game draws a frame: a pixel not wholly transparent replaces
// the one under it. REQUIRES: equal sizes.
assets::Image DrawOver(const assets::Image& ground, const assets::Image& image);
// The empty field cell and the empty lane cell.
std::vector<CellLookSample> EmptyCellLooks();
// Every look a cell may have under the board cursor: the empty cells, and every frame of both
// block lists over each ground its margin may show.
std::vector<CellLookSample> CellLooks(const assets::ImageList& blocks,
                                      const assets::ImageList& symbols);

// The least WCAG contrast ratio between the board cursor's frame and what it covers, over the
// pixels of its outer line and of the line inside it.
struct CursorContrast {
  double outer = 21, inner = 21;
};
CursorContrast CursorContrastOver(const assets::Image& cursor, const assets::Image& look);
// The least ratio the frame's outer line must keep against every look, all the way round.
inline constexpr double kMinCursorContrast = 3.0;
// The board cursor against the blocks: it covers none of a face, an arrow or a symbol, and its
// outer line stands out from every look of a cell all the way round.
Status CheckCursor(const assets::Image& cursor, const assets::ImageList& blocks,
                   const assets::ImageList& symbols);

// The icon's size; an opaque block centred on a transparent margin.
Status CheckIcon(const assets::IconEntry& entry, const assets::Image& image);
// Format as catalogued, one chunk of each kind, length close to the catalogue's, no clipping.
Status CheckSound(const assets::SoundEntry& entry, const std::vector<std::uint8_t>& wav);

// The least WCAG contrast ratio an arrow must have against its block's face.
inline constexpr double kMinArrowContrast = 3.0;
// The least WCAG contrast ratio between the face colour and the pixels down the middle of the
// block frame's arrow.
double ArrowContrast(const assets::Image& frame, assets::Arrow arrow, assets::Pixel face);

// Pixels of a glyph frame bright enough to read as letter strokes.
int InkPixels(const assets::Image& frame);
// Two letters of one alphabet read as one when their strokes differ in fewer pixels than a stem
// of the lower-case body holds (1.5 pixels across its 14 rows, about 20), unless the difference
// holds a mark of its own, as a dot, a tail or an arm: at least 6 stroke pixels, about one of ё's
// dots, lying more than a pixel from every stroke of the other letter (a stroke drawn a little
// longer or a pixel over is no mark).
inline constexpr int kMinLetterDifference = 20;
inline constexpr int kMinMarkPixels = 6;
// No two letters of an alphabet in the font alike, by that measure; and a small l that no reader
// takes for an L: it rises at least two rows above the capital, and along the baseline, where an
// L runs its foot, it runs no more than a third as far.
Status CheckLetters(const assets::ImageList& font);

}  // namespace vantora::tools
