// Glyph rendering through FreeType for the bitmap font and the captions.
#include "tools/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vantora::tools {

// Reads glyph outlines through FreeType and draws them, singly or as lines of text, into coverage
// masks. Outlines are loaded in font units without scaling, and the caller's point map turns them
// into pixels, so size and slant are decided outside DrawGlyph. The text functions measure and
// draw with the same pen steps, which is what lets DrawTextFitted place ink exactly. Each Load
// overwrites the face's one glyph slot, so its outline must be used before the next Load, and one
// Font must not be used by two threads at once.
struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first, because closing the library also destroys its faces. The tests let a
  // half-opened Impl be destroyed.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // For a digit the glyph named in the table, such as "seven.tablining" for 7, is preferred;
  // without it the ordinary mapping decides. Zero means the font has no glyph.
  FT_UInt IndexOf(char32_t c) const {
    static constexpr const char* kLining[10] = {
        "zero.tablining", "one.tablining", "two.tablining",   "three.tablining", "four.tablining",
        "five.tablining", "six.tablining", "seven.tablining", "eight.tablining", "nine.tablining"};
    if (c >= U'0' && c <= U'9' && FT_HAS_GLYPH_NAMES(face)) {
      const FT_UInt lining = FT_Get_Name_Index(face, kLining[c - U'0']);
      if (lining != 0) return lining;
    }
    return FT_Get_Char_Index(face, c);
  }
  bool Load(char32_t c) const {
    const FT_UInt index = IndexOf(c);
    if (index == 0) return false;
    // Without scaling no pixel size has to be set on the face first. Glyphs that are not outlines
    // are refused, since the callers read points.
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
               0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

// Returns null and sets `error` on failure; on each of those paths the Impl frees whatever was
// already opened. On success `error` is left alone.
std::unique_ptr<Font> Font::Open(const std::string& path, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    *error = "FreeType did not start";
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    *error = path + ": not a font FreeType can open";
    return nullptr;
  }
  if (!FT_IS_SCALABLE(impl->face)) {
    *error = path + ": not a scalable font";
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

bool Font::HasGlyph(char32_t c) const { return impl_->IndexOf(c) != 0; }

double Font::UnitsPerEm() const { return impl_->face->units_per_EM; }

double Font::ItalicSlope() const {
  const auto* post =
      static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(impl_->face, FT_SFNT_POST));
  if (post == nullptr) return 0;
  // The angle is stored in 65536ths of a degree. A lean of 12 degrees is -786432, giving -12 and a
  // slope of about +0.213 across per unit of height.
  const double degrees = post->italicAngle / 65536.0;  // negative: leaning right
  return -std::tan(degrees * 3.14159265358979323846 / 180.0);
}

// Measures the glyph as if its slant were undone: with slope 0.2 a point at (300, 500) counts as x
// = 200. Control points count too, so the box may be a little larger than the ink. A glyph without
// points returns before its advance is read, unlike in Box.
GlyphBox Font::UprightBox(char32_t c, double slope) const {
  GlyphBox box;
  if (!impl_->Load(c)) return box;
  const FT_Outline& outline = impl_->face->glyph->outline;
  if (outline.n_points == 0) return box;
  box.x_min = box.y_min = 1e9;
  box.x_max = box.y_max = -1e9;
  for (int i = 0; i < outline.n_points; ++i) {
    const double x = outline.points[i].x, y = outline.points[i].y;
    box.x_min = std::min(box.x_min, x - slope * y);
    box.x_max = std::max(box.x_max, x - slope * y);
    box.y_min = std::min(box.y_min, y);
    box.y_max = std::max(box.y_max, y);
  }
  box.advance = static_cast<double>(impl_->face->glyph->advance.x);
  return box;
}

// A space gets an empty box but keeps its advance, which the text functions need to move the pen.
GlyphBox Font::Box(char32_t c) const {
  GlyphBox box;
  if (!impl_->Load(c)) return box;
  FT_BBox b;
  FT_Outline_Get_CBox(&impl_->face->glyph->outline, &b);
  box = {static_cast<double>(b.xMin), static_cast<double>(b.yMin), static_cast<double>(b.xMax),
         static_cast<double>(b.yMax), static_cast<double>(impl_->face->glyph->advance.x)};
  return box;
}

// False means a missing glyph or a FreeType failure; a space succeeds and leaves the mask as it
// was.
bool Font::DrawGlyph(char32_t c, const PointMap& map, Mask* mask, double embolden) const {
  if (!impl_->Load(c)) return false;
  const FT_Outline& source = impl_->face->glyph->outline;
  if (source.n_points == 0) return true;  // a space: nothing to draw
  FT_Outline outline;
  // The points are moved and thickened in a copy, so the loaded glyph stays intact as the source
  // of the mapping.
  if (FT_Outline_New(impl_->library, source.n_points, source.n_contours, &outline) != 0) {
    return false;
  }
  FT_Outline_Copy(&source, &outline);
  for (int i = 0; i < outline.n_points; ++i) {
    const Point p =
        map(static_cast<double>(source.points[i].x), static_cast<double>(source.points[i].y));
    // FreeType's bitmap has y up with row 0 at the top of the target area.
    outline.points[i].x = static_cast<FT_Pos>(p.x * 64.0);
    // FreeType's raster wants 64ths of a pixel: in a mask 30 high, y = 10 becomes (30 - 10) * 64 =
    // 1280.
    outline.points[i].y = static_cast<FT_Pos>((mask->height - p.y) * 64.0);
  }
  if (embolden > 0) {
    // Thickening follows the mapping, so its strength is in pixels whatever the size of the text.
    const FT_Pos strength = static_cast<FT_Pos>(embolden * 64.0);
    FT_Outline_EmboldenXY(&outline, strength, strength);
    // Emboldening grows up and right; move back by half to keep the glyph centred.
    FT_Outline_Translate(&outline, -strength / 2, -strength / 2);
  }
  std::vector<std::uint8_t> gray(static_cast<std::size_t>(mask->width) * mask->height, 0);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(mask->height);
  bitmap.width = static_cast<unsigned>(mask->width);
  bitmap.pitch = mask->width;
  bitmap.buffer = gray.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  const bool ok = FT_Outline_Get_Bitmap(impl_->library, &outline, &bitmap) == 0;
  FT_Outline_Done(impl_->library, &outline);
  if (!ok) return false;
  for (std::size_t i = 0; i < gray.size(); ++i) {
    // The larger coverage wins, so glyphs already in the mask survive and overlapping strokes
    // never exceed 1.
    mask->v[i] = std::max(mask->v[i], gray[i] / 255.0f);
  }
  return true;
}

// Expects valid UTF-8, as lead bytes are not checked. The bytes D0 96 give one extra byte, 0xD0 &
// 0x1F = 0x10, then 0x10 << 6 | 0x16 = U+0416. A sequence cut off at the end stops at the last
// byte there is.
std::u32string Utf32(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

namespace {

double Scale(const Font& font, const TextLayout& layout) {
  return layout.size_px / font.UnitsPerEm();
}

// The font keeps its kerning where FreeType's simple interface does not reach it; these are the
// few pairs our captions need, in font units.
double Kerning(char32_t prev, char32_t c) {
  const bool lower = (c >= U'a' && c <= U'z') || (c >= U'\u0430' && c <= U'\u044F');
  switch (prev) {
    case U'V':
    case U'W':
    case U'T':
    case U'Y':
    case U'\u0413':  // Г
    case U'\u0422':  // Т
      return lower ? -90 : 0;
    default:
      return 0;
  }
}

}  // namespace

double TextWidth(const Font& font, std::u32string_view text, const TextLayout& layout) {
  const double s = Scale(font, layout);
  double w = 0;
  char32_t prev = 0;
  for (char32_t c : text) {
    // Tracking is in pixels and is not scaled. It follows every character, so the one after the
    // last is taken off at the end: three letters of 10 with tracking 1 measure 32.
    w += (Kerning(prev, c) + font.Box(c).advance) * s * layout.x_scale + layout.tracking;
    prev = c;
  }
  return text.empty() ? 0 : w - layout.tracking;
}

// Gives the ink's edges relative to the starting pen, so `left` need not be 0. Spaces move the pen
// but add no ink; text without ink gives 0 and 0.
void TextInk(const Font& font, std::u32string_view text, const TextLayout& layout, double* left,
             double* right) {
  const double s = Scale(font, layout) * layout.x_scale;
  double pen = 0, lo = 1e9, hi = -1e9;
  char32_t prev = 0;
  for (char32_t c : text) {
    pen += Kerning(prev, c) * s;
    prev = c;
    const GlyphBox b = font.Box(c);
    if (b.x_max > b.x_min) {
      lo = std::min(lo, pen + b.x_min * s);
      hi = std::max(hi, pen + b.x_max * s);
    }
    pen += b.advance * s + layout.tracking;
  }
  if (lo > hi) lo = hi = 0;
  *left = lo;
  *right = hi;
}

void DrawText(const Font& font, std::u32string_view text, const TextLayout& layout, double x,
              double baseline, Mask* mask) {
  const double s = Scale(font, layout);
  double pen = x;
  char32_t prev = 0;
  for (char32_t c : text) {
    // These steps must match those in TextInk, or fitted text would miss its place.
    pen += Kerning(prev, c) * s * layout.x_scale;
    prev = c;
    const double origin = pen;
    font.DrawGlyph(
        c,
        [&](double fx, double fy) {
          return Point{origin + fx * s * layout.x_scale, baseline - fy * s};
        },
        mask, layout.embolden);
    pen += font.Box(c).advance * s * layout.x_scale + layout.tracking;
  }
}

void DrawTextFitted(const Font& font, std::string_view utf8, TextLayout layout, Align align,
                    double x, double baseline, double max_width, Mask* mask) {
  const std::u32string text = Utf32(utf8);
  double left, right;
  TextInk(font, text, layout, &left, &right);
  if (right - left > max_width) {
    // Ink 80 wide with room for 60 gives 0.75. Tracking shrinks with the letters so the whole
    // width scales alike, while the height stays. The edges are then measured anew, as `left` has
    // changed too.
    const double squeeze = max_width / (right - left);
    layout.x_scale *= squeeze;
    layout.tracking *= squeeze;
    TextInk(font, text, layout, &left, &right);
  }
  // The ink, not the pen, is aligned to x. With ink from 2 to 42 centred on 40 the pen starts at
  // 18 and the ink covers 20 to 60.
  double pen = x - left;
  if (align == Align::kCentre) pen = x - (left + right) / 2;
  if (align == Align::kRight) pen = x - right;
  DrawText(font, text, layout, pen, baseline, mask);
}

}  // namespace vantora::tools
