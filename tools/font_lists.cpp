// The bitmap font "FFont" and the digit lists "Numbers" and "N2". Each glyph is warped to the
// cell's fixed lines (baseline row 23, capitals from row 6, lower-case bodies from row 10,
// descenders to row 28) and squeezed to fit the cell's width.
#include <algorithm>
#include <cmath>

#include "tools/artwork.h"
#include "tools/looks.h"

namespace vantora::tools {
namespace {

constexpr double kBaseline = assets::kGlyphBaselineRow + 1;  // bottom edge of row 23
constexpr double kCapTop = assets::kGlyphCapTopRow;
constexpr double kXTop = assets::kGlyphXHeightRow;
constexpr double kDescBottom = assets::kGlyphDescenderRow + 1;
constexpr double kAscTop = 3;
// The book weight is a little thin for 16-pixel cells.
constexpr double kEmbolden = 0.45;

struct Zones {
  double x_height, cap_height, ascender, descender;  // font units, descender positive
};

Zones Measure(const Font& font) {
  return {font.Box(U'x').y_max, font.Box(U'H').y_max, font.Box(U'd').y_max, -font.Box(U'p').y_min};
}

bool IsLowerCase(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я') || c == U'ё';
}

// Font-unit height to pixel row.
double Row(const Zones& z, bool lower, double y) {
  if (y < 0) return kBaseline - y / z.descender * (kDescBottom - kBaseline);
  if (!lower) return kBaseline - y / z.cap_height * (kBaseline - kCapTop);
  if (y <= z.x_height) return kBaseline - y / z.x_height * (kBaseline - kXTop);
  return kXTop - (y - z.x_height) / (z.ascender - z.x_height) * (kXTop - kAscTop);
}

// Letters and punctuation: zones of the font mapped to the cell's lines.
Mask GlyphMask(const Font& font, const Zones& z, char32_t c, int cell_width, double max_ink) {
  const bool lower = IsLowerCase(c);
  const GlyphBox box = font.Box(c);
  // Horizontal scale: near the body's vertical scale, less where the glyph would overflow.
  const double body =
      lower ? (kBaseline - kXTop) / z.x_height * 0.85 : (kBaseline - kCapTop) / z.cap_height * 0.95;
  const double sx = std::min(body, max_ink / std::max(1.0, box.x_max - box.x_min));
  const double centre = (box.x_min + box.x_max) / 2;
  Mask m(cell_width, 30);
  font.DrawGlyph(
      c,
      [&](double x, double y) {
        return Point{cell_width / 2.0 + (x - centre) * sx, Row(z, lower, y)};
      },
      &m, kEmbolden);
  return m;
}

// Digits are stretched to the capital zone whatever the font's figure style.
Mask DigitMask(const Font& font, char32_t c, int cell_width, double max_ink) {
  const GlyphBox box = font.Box(c);
  const double sy = (kBaseline - kCapTop) / (box.y_max - box.y_min);
  const double sx = std::min(sy * 0.95, max_ink / (box.x_max - box.x_min));
  const double centre = (box.x_min + box.x_max) / 2;
  Mask m(cell_width, 30);
  font.DrawGlyph(
      c,
      [&](double x, double y) {
        return Point{cell_width / 2.0 + (x - centre) * sx, kBaseline - (y - box.y_min) * sy};
      },
      &m, kEmbolden);
  return m;
}

assets::Image GlyphFrame(const Mask& m) {
  Canvas canvas(m.width, m.height);
  PaintGlowText(&canvas, m, 1.0f, 0.6f);
  return canvas.ToImage();
}

}  // namespace

assets::ImageList DrawFontList(const Font& font) {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kFFont);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  const Zones z = Measure(font);
  for (char32_t c : assets::kFFontCharacters) {
    list.frames.push_back(GlyphFrame(GlyphMask(font, z, c, entry.frame_width, 12.5)));
  }
  return list;
}

assets::ImageList DrawDigitList(const Font& font, assets::ListId id) {
  const assets::ListEntry& entry = assets::EntryOf(id);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  const double max_ink = entry.frame_width - 3.5;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    list.frames.push_back(GlyphFrame(DigitMask(font, c, entry.frame_width, max_ink)));
  }
  return list;
}

}  // namespace vantora::tools
