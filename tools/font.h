// Glyph outlines from an OpenType font through FreeType, drawn into masks with a caller's point
// mapping, so text can be squeezed or its zones warped to fit a fixed cell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tools/raster.h"

namespace vantora::tools {

// Maps a point in font units (y up, baseline 0) to pixels (y down).
using PointMap = std::function<Point(double x, double y)>;

struct GlyphBox {
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // ink, font units
  double advance = 0;
};

class Font {
 public:
  // nullptr with *error set when the file cannot be opened as a scalable font.
  static std::unique_ptr<Font> Open(const std::string& path, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool HasGlyph(char32_t c) const;
  double UnitsPerEm() const;
  // Run over rise of the font's italic strokes (0 for an upright font).
  double ItalicSlope() const;
  GlyphBox Box(char32_t c) const;
  // The ink box with the slant taken out: x measured as x - slope * y, so the box of an italic
  // letter is as narrow as its upright shape.
  GlyphBox UprightBox(char32_t c, double slope) const;
  // Max-combines the glyph's coverage into `mask`, its strokes thickened by `embolden` pixels;
  // false if the glyph could not be drawn. Digits are always the lining figures: the font's
  // default old-style ones would not stand on the line with capitals.
  bool DrawGlyph(char32_t c, const PointMap& map, Mask* mask, double embolden = 0) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

std::u32string Utf32(std::string_view utf8);

// A line of text at `size_px` pixels per em, squeezed horizontally by `x_scale`, with `tracking`
// extra pixels between letters.
struct TextLayout {
  double size_px = 20;
  double x_scale = 1.0;
  double tracking = 0.0;
  double embolden = 0.0;  // pixels added to stroke widths
};

// Advance width in pixels.
double TextWidth(const Font& font, std::u32string_view text, const TextLayout& layout);
// Ink extent in pixels relative to the pen start: [left, right).
void TextInk(const Font& font, std::u32string_view text, const TextLayout& layout, double* left,
             double* right);
// Draws the text with its pen starting at x and its baseline at y.
void DrawText(const Font& font, std::u32string_view text, const TextLayout& layout, double x,
              double baseline, Mask* mask);

enum class Align { kLeft, kCentre, kRight };
// Draws a line aligned by its ink at `x` (left edge, centre or right edge), squeezing it so its
// ink is no wider than max_width.
void DrawTextFitted(const Font& font, std::string_view utf8, TextLayout layout, Align align,
                    double x, double baseline, double max_width, Mask* mask);

}  // namespace vantora::tools
