// The bitmap font "FFont" and the digit lists "Numbers" and "N2". Each glyph is warped to the
// cell's fixed lines (baseline row 23, capitals from row 6, lower-case bodies from row 10,
// descenders to row 28), given one slant, and widened or narrowed so that letters drawn side by
// side every cell read as words; letter and glow stay clear of the cell's outermost pixels.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/cp1251.h"
#include "tools/artwork.h"
#include "tools/looks.h"

namespace vantora::tools {
namespace {

constexpr double kBaseline = assets::kGlyphBaselineRow + 1;  // bottom edge of row 23
constexpr double kCapTop = assets::kGlyphCapTopRow;
constexpr double kXTop = assets::kGlyphXHeightRow;
// Descenders end inside row 28 and accents start in row 2, so the glow has a row to fade in.
constexpr double kDescBottom = assets::kGlyphDescenderRow + 0.45;
constexpr double kAscTop = 3;
constexpr double kAccentTop = 2.1;
// The book weight is a little thin for 16-pixel cells. Figures, widened more to fill theirs,
// need less.
constexpr double kEmbolden = 0.45;
constexpr double kFigureEmbolden = 0.25;
// Ink keeps this far from the cell's sides, so its glow can fade out before the edge.
constexpr double kSideClear = 1.35;
// Slant of every glyph's strokes, pixels across per pixel down, gentler than the font's own so
// that upright width is not spent on lean; the pivot row stays put.
constexpr double kSlant = 0.12;
constexpr double kSlantPivot = 17;
// Widths against the font's own, before a glyph is widened to fill its cell.
constexpr double kSmallCondensing = 0.78;
constexpr double kCapitalCondensing = 0.76;

struct Zones {
  double x_height, cap_height, ascender, descender;  // font units, descender positive
  double accent;                                     // top of the capitals' accents
};

Zones Measure(const Font& font) {
  return {font.Box(U'x').y_max, font.Box(U'H').y_max, font.Box(U'd').y_max, -font.Box(U'p').y_min,
          std::max(font.Box(U'Й').y_max, font.Box(U'Ё').y_max)};
}

bool Among(char32_t c, std::u32string_view set) { return set.find(c) != set.npos; }

// The letters of the code page's other Cyrillic alphabets, which "Signs" holds.
constexpr std::u32string_view kOtherSmallLetters = U"ђѓљњќћџўјєїіѕґ";
constexpr std::u32string_view kOtherCapitals = U"ЂЃЉЊЌЋЏЎЈҐЄЇІЅ";

bool IsLowerCase(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я') || c == U'ё' ||
         Among(c, kOtherSmallLetters);
}

bool IsLetter(char32_t c) {
  return IsLowerCase(c) || (c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || c == U'Ё' ||
         Among(c, kOtherCapitals);
}

// Font-unit height to pixel row. Beyond the outermost guide lines heights are squeezed hard, so
// that nothing reaches the cell's edge.
double Row(const Zones& z, bool lower, double y) {
  constexpr double kSqueeze = 0.3;
  // From `from` towards `to` by t of the way, and squeezed past it.
  auto zone = [](double from, double to, double t) {
    return from + (to - from) * (t <= 1 ? t : 1 + (t - 1) * kSqueeze);
  };
  if (y < 0) return zone(kBaseline, kDescBottom, -y / z.descender);
  if (!lower) {
    if (y <= z.cap_height) return zone(kBaseline, kCapTop, y / z.cap_height);
    return zone(kCapTop, kAccentTop, (y - z.cap_height) / (z.accent - z.cap_height));
  }
  if (y <= z.x_height) return zone(kBaseline, kXTop, y / z.x_height);
  return zone(kXTop, kAscTop, (y - z.x_height) / (z.ascender - z.x_height));
}

// How one glyph is laid into its cell: its upright shape scaled by `scale` about `centre`, its
// parts further than `core` font units from the centre, on a side that reaches, stretched
// `reach` times as much, then slanted and moved `shift` pixels.
struct Fit {
  double scale = 1, centre = 0, core = 0, reach = 1, shift = 0;
  bool reach_left = false, reach_right = false;
  bool joins = false;  // reach only where a hand joins letters, not over the whole side
  bool hook = false;   // the exit reaches out where it rises, not along the line
};

// Coverage too faint to show once painted (under half a level of 255).
constexpr float kInkDust = 0.0019f;

// Left and right ink edges (sub-pixel) within rows [row0, row1); false when none.
bool InkEdges(const Mask& m, int row0, int row1, double* left, double* right) {
  *left = 1e9;
  *right = -1e9;
  for (int y = std::max(0, row0); y < std::min(m.height, row1); ++y) {
    for (int x = 0; x < m.width; ++x) {
      const float v = m.At(x, y);
      if (v <= kInkDust) continue;
      *left = std::min(*left, x + 1.0 - v);
      break;
    }
    for (int x = m.width - 1; x >= 0; --x) {
      const float v = m.At(x, y);
      if (v <= kInkDust) continue;
      *right = std::max(*right, x + static_cast<double>(v));
      break;
    }
  }
  return *left < *right;
}

// 1 between b and c, falling to 0 at a and d.
double Band(double v, double a, double b, double c, double d) {
  if (v <= a || v >= d) return 0;
  if (v < b) return (v - a) / (b - a);
  return v <= c ? 1 : (d - v) / (d - c);
}

bool ColumnInked(const Mask& m, int x) {
  for (int y = 0; y < m.height; ++y) {
    if (m.At(x, y) > kInkDust) return true;
  }
  return false;
}

class GlyphDrawer {
 public:
  // `upright`: the italic font draws the glyph upright, so it has no lean to take out.
  GlyphDrawer(const Font& font, const Zones& zones, double slant, double embolden,
              bool upright = false)
      : font_(font),
        zones_(zones),
        slope_(upright ? 0.0 : font.ItalicSlope()),
        slant_(slant),
        embolden_(embolden) {}

  GlyphBox UprightBox(char32_t c) const { return font_.UprightBox(c, slope_); }

  // The glyph drawn into a mask `width` wide with the cell's centre at `centre_x`.
  Mask Draw(char32_t c, bool lower, const Fit& fit, int width, double centre_x) const {
    Mask m(width, 30);
    font_.DrawGlyph(
        c,
        [&](double x, double y) {
          const double d = x - slope_ * y - fit.centre;
          const double row = Row(zones_, lower, y);
          double far = 0;
          if (d < 0 ? fit.reach_left : fit.reach_right) {
            far = std::max(0.0, std::abs(d) - fit.core) * (fit.reach - 1);
            // A hand enters at the top of the body on the left, leaves near the baseline on the
            // right.
            if (fit.joins) {
              far *= d < 0      ? Band(row, 6.5, 9.5, 13.5, 16.5)
                     : fit.hook ? Band(row, 14, 16.5, 20, 22.5)
                                : Band(row, 15, 20, 40, 41);
            }
          }
          return Point{centre_x + fit.shift + (d + std::copysign(far, d)) * fit.scale +
                           slant_ * (kSlantPivot - row),
                       row};
        },
        &m, embolden_);
    return m;
  }

 private:
  const Font& font_;
  const Zones zones_;
  double slope_, slant_, embolden_;
};

// How a glyph may be widened to fill its cell.
struct Widening {
  double target = 0;       // width of the body's ink to aim at, pixels; 0: as it is
  double max_stretch = 1;  // of the whole glyph, before its far parts reach further out
  double max_reach = 1;    // of the far parts
  bool left = false, right = false, joins = false;  // as in Fit
  bool by_mass = false;  // centred by the ink's weight rather than its extent
  bool hook = false;     // as in Fit
};

// Fits one glyph into its cell, measuring it in a wide scratch mask relative to the cell's
// centre: the ink's edges over all rows and over the body's rows (where neighbouring glyphs
// meet the eye).
class Placer {
 public:
  Placer(const GlyphDrawer& drawer, char32_t c, bool lower, int cell_width, int body_row0,
         int body_row1)
      : drawer_(drawer),
        c_(c),
        lower_(lower),
        width_(cell_width),
        row0_(body_row0),
        row1_(body_row1) {}

  // Widens as allowed towards the target, narrows to the room, and centres the body.
  Fit Place(Fit fit, const Widening& w) {
    if (!Measure(fit)) return fit;
    const double target = std::min(w.target, Room());
    if (Body() < target - 0.2) {
      fit.scale *= std::min(target / Body(), w.max_stretch);
      fit.reach_left = w.left;
      fit.reach_right = w.right;
      fit.joins = w.joins;
      fit.hook = w.hook;
      for (int i = 0; i < 5 && (w.left || w.right) && Measure(fit) && Body() < target - 0.2; ++i) {
        // The far parts' share of the body's width grows with each step of reach.
        const double far_px = std::max(1.0, Body() - 2 * fit.core * fit.scale);
        fit.reach = std::min(w.max_reach, fit.reach + (target - Body()) / far_px);
      }
    }
    for (int i = 0; i < 6 && Measure(fit) && Full() > Room(); ++i) {
      fit.scale *= Room() / Full() * 0.99;
    }
    const double half = width_ / 2.0;
    const double centre = w.by_mass ? mass_centre_ : (body_left_ + body_right_) / 2;
    fit.shift =
        std::clamp(-centre, kSideClear - half - full_left_, half - kSideClear - full_right_);
    // Edges read from coverage are estimates (a faint hairline may span its whole pixel):
    // nudge until the drawn glyph leaves the outermost columns clear.
    for (int i = 0; i < 12; ++i) {
      const Mask m = Draw(fit);
      const bool left = ColumnInked(m, 0), right = ColumnInked(m, m.width - 1);
      if (!left && !right) break;
      if (left && right) {
        fit.scale *= 0.97;
      } else {
        fit.shift += left ? 0.15 : -0.15;
      }
    }
    return fit;
  }

  Mask Draw(const Fit& fit) const { return drawer_.Draw(c_, lower_, fit, width_, width_ / 2.0); }

 private:
  // False for a glyph with no ink.
  bool Measure(const Fit& fit) {
    const Mask m = drawer_.Draw(c_, lower_, fit, kScratch, kMid);
    if (!InkEdges(m, 0, m.height, &full_left_, &full_right_)) return false;
    if (!InkEdges(m, row0_, row1_, &body_left_, &body_right_)) {
      body_left_ = full_left_;
      body_right_ = full_right_;
    }
    double mass = 0, moment = 0;
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        mass += m.At(x, y);
        moment += m.At(x, y) * (x + 0.5);
      }
    }
    mass_centre_ = moment / mass;
    for (double* v : {&full_left_, &full_right_, &body_left_, &body_right_, &mass_centre_}) {
      *v -= kMid;
    }
    return true;
  }
  double Body() const { return body_right_ - body_left_; }
  double Full() const { return full_right_ - full_left_; }
  // Room between the side clearances.
  double Room() const { return width_ - 2 * kSideClear; }

  static constexpr int kScratch = 64;
  static constexpr double kMid = kScratch / 2.0;
  const GlyphDrawer& drawer_;
  char32_t c_;
  bool lower_;
  int width_, row0_, row1_;
  double full_left_ = 0, full_right_ = 0, body_left_ = 0, body_right_ = 0, mass_centre_ = 0;
};

Fit StartFit(const GlyphDrawer& drawer, char32_t c, double scale) {
  const GlyphBox box = drawer.UprightBox(c);
  Fit fit;
  fit.scale = scale;
  fit.centre = (box.x_min + box.x_max) / 2;
  fit.core = (box.x_max - box.x_min) / 2 * 0.4;
  return fit;
}

// Letters whose hand joins them to the next (leaving near the baseline) and to the one before
// (entering at the top of the body); only those reach out. Not l, whose long exit would read as
// the foot of an L, nor ь, whose entry would read as the flag of ъ.
constexpr std::u32string_view kLeavesRight = U"acdefhikmntuаеёийлмнптсцчшщы";
constexpr std::u32string_view kEntersLeft = U"fijmnprtuvwyийнпртуцшщъыю";
// Letters told from another only by a short tail below the line (Ц from И, Щ from Ш): the font's
// tail, a hairline well short of a descender, is drawn as deep as the descenders reach and as
// heavy as a stem, so that it shows.
constexpr std::u32string_view kTailed = U"ЦЩцщ";
// Signs the italic font stands upright; with its lean taken out as from the rest, a bar would
// lean back.
constexpr std::u32string_view kUprightInFont = U"|¦";
// Narrow capitals that take wider serifs.
constexpr std::u32string_view kSerifedCapitals = U"IJ";

Widening WideningOf(char32_t c) {
  Widening w;
  if (c == U'l') {
    w = {10.0, 1.15, 2.5, false, true, true, false, true};
  } else if (IsLowerCase(c)) {
    const bool left = Among(c, kEntersLeft), right = Among(c, kLeavesRight);
    w = {13.0, left || right ? 1.15 : 1.45, 2.5, left, right, true};
  } else if (IsLetter(c)) {
    const bool serifs = Among(c, kSerifedCapitals);
    w = {13.0, serifs ? 1.1 : 1.25, 2.2, serifs, serifs, false};
  }
  return w;
}

// Glow faded out towards the frame's edge, so the outermost pixels stay black.
Mask EdgeFade(int width, int height) {
  static constexpr float kByRing[] = {0.0f, 0.35f, 0.75f};
  Mask fade(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int ring = std::min({x, y, width - 1 - x, height - 1 - y});
      fade(x, y) = ring < 3 ? kByRing[ring] : 1.0f;
    }
  }
  return fade;
}

// A tail below the line drawn as heavy as the stems above it: at the hand's hairline it would
// be lost in the glow.
Mask WithBoldTail(const Mask& m) {
  Mask tail = m;
  for (int y = 0; y < static_cast<int>(kBaseline); ++y) {
    for (int x = 0; x < m.width; ++x) tail(x, y) = 0;
  }
  return Union(m, Shifted(tail, 1, 0));
}

assets::Image GlyphFrame(const Mask& m) {
  Canvas canvas(m.width, m.height);
  PaintGlowText(&canvas, m, 1.0f, 0.6f, EdgeFade(m.width, m.height));
  return canvas.ToImage();
}

// One character of the free-text hand in a cell `width` wide.
assets::Image LetterFrame(const Font& font, const Zones& z, char32_t c, int width) {
  const bool lower = IsLowerCase(c);
  Zones own = z;
  // Four fifths of the tail's depth counted as a whole descender take it down to row 28.
  if (Among(c, kTailed)) own.descender = -0.8 * font.Box(c).y_min;
  const GlyphDrawer drawer(font, own, kSlant, kEmbolden, Among(c, kUprightInFont));
  // The cell is narrow for the lines' heights: every glyph is condensed alike, as a chancery
  // hand is, and the widest further.
  const double scale = lower ? (kBaseline - kXTop) / z.x_height * kSmallCondensing
                             : (kBaseline - kCapTop) / z.cap_height * kCapitalCondensing;
  Placer placer(drawer, c, lower, width, lower ? 10 : 6, 24);
  const Fit fit = placer.Place(StartFit(drawer, c, scale), WideningOf(c));
  const Mask glyph = placer.Draw(fit);
  return GlyphFrame(Among(c, kTailed) ? WithBoldTail(glyph) : glyph);
}

// A hollow box standing between the capitals' lines: a character is there that no list draws.
assets::Image NoGlyphFrame(int width) {
  const Mask outer = RoundRectMask(width, 30, 3.6, kCapTop, width - 3.6, kBaseline, 1.2);
  const Mask inner =
      RoundRectMask(width, 30, 5.0, kCapTop + 1.4, width - 5.0, kBaseline - 1.4, 0.4);
  return GlyphFrame(Minus(outer, inner));
}

}  // namespace

assets::ImageList DrawFontList(const Font& font) {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kFFont);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  const Zones z = Measure(font);
  for (char32_t c : assets::kFFontCharacters) {
    list.frames.push_back(LetterFrame(font, z, c, entry.frame_width));
  }
  return list;
}

assets::ImageList DrawSignList(const Font& font) {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kSigns);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  const Zones z = Measure(font);
  for (char code : assets::kSignCodes) {
    const char32_t c = Cp1251CodePoint(static_cast<unsigned char>(code));
    list.frames.push_back(LetterFrame(font, z, c, entry.frame_width));
  }
  list.frames.push_back(NoGlyphFrame(entry.frame_width));
  return list;
}

assets::ImageList DrawDigitList(const Font& font, assets::ListId id) {
  const assets::ListEntry& entry = assets::EntryOf(id);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  // Figures stand in the capitals' zone.
  Zones z = Measure(font);
  z.cap_height = font.Box(U'0').y_max;
  const GlyphDrawer drawer(font, z, kSlant, kFigureEmbolden);
  // One scale for all ten, so they share weight: the largest at which the widest still fits.
  double scale = 2 * (kBaseline - kCapTop) / z.cap_height;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    Placer placer(drawer, c, false, entry.frame_width, 0, 30);
    scale = std::min(scale, placer.Place(StartFit(drawer, c, scale), {}).scale);
  }
  const double target = entry.frame_width - 2 * kSideClear - 0.3;
  // Tabular: each as wide as the rest, the narrow ones by longer serifs and flags rather than
  // fatter stems.
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    Placer placer(drawer, c, false, entry.frame_width, 0, 30);
    const bool narrow = c == U'1' || c == U'5';
    const Widening w{target, 1.08, 2.5, narrow, narrow, false, true};
    const Fit fit = placer.Place(StartFit(drawer, c, scale), w);
    list.frames.push_back(GlyphFrame(placer.Draw(fit)));
  }
  return list;
}

}  // namespace vantora::tools
