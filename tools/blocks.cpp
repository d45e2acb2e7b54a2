// Block frames: a bevelled tile in one of ten face colours with an embossed arrow, and with a
// symbol of its colour in the second list; and the program's icon, drawn for each size.
#include <algorithm>
#include <cmath>

#include "tools/artwork.h"
#include "tools/checks.h"
#include "tools/raster.h"

namespace vantora::tools {
namespace {

constexpr int kRim = 5;

// The arrow pointing right, inside pixel rows and columns 7 to 24; others are rotations.
std::vector<Point> ArrowPolygon(assets::Arrow arrow) {
  const std::vector<Point> right = {{7, 13},      {15.5, 13}, {15.5, 7.5}, {25, 16},
                                    {15.5, 24.5}, {15.5, 19}, {7, 19}};
  std::vector<Point> out;
  for (Point p : right) {
    const double x = p.x - 16, y = p.y - 16;  // the tile's centre is (16, 16)
    switch (arrow) {
      case assets::Arrow::kLeft:
        p = {16 - x, 16 + y};
        break;
      case assets::Arrow::kUp:
        p = {16 + y, 16 - x};
        break;
      case assets::Arrow::kDown:
        p = {16 + y, 16 + x};
        break;
      default:
        break;
    }
    out.push_back(p);
  }
  return out;
}

enum class Side { kTop, kLeft, kBottom, kRight };

// The bevel's shade `depth` pixels of a 32-pixel block in from the edge of its side.
Colour BevelShade(Colour face, Side side, float depth) {
  switch (side) {
    case Side::kTop:
      return Lighter(face, 0.62f - 0.07f * depth);
    case Side::kLeft:
      return Lighter(face, 0.42f - 0.05f * depth);
    case Side::kBottom:
      return Darker(face, 0.58f - 0.06f * depth);
    case Side::kRight:
      break;
  }
  return Darker(face, 0.42f - 0.05f * depth);
}

// The nearest edge decides the side; diagonals form the mitres.
Side NearestSide(int left, int top, int right, int bottom) {
  const int depth = std::min({left, top, right, bottom});
  if (top == depth && top <= right) return Side::kTop;
  if (left == depth && left <= bottom) return Side::kLeft;
  if (bottom == depth) return Side::kBottom;
  return Side::kRight;
}

Colour RimColour(Colour face, int x, int y) {
  const int left = x - 1, top = y - 1, right = 30 - x, bottom = 30 - y;
  const int depth = std::min({left, top, right, bottom});
  return BevelShade(face, NearestSide(left, top, right, bottom), static_cast<float>(depth));
}

// Arrows stand out from their face with room to spare over what the checks demand: light on
// dark faces, dark on light ones, each a shade of the face's own hue.
constexpr double kArrowContrast = kMinArrowContrast + 1.0;

struct ArrowLook {
  bool dark;          // a dark arrow sunk into a light face, or a light one raised from a dark face
  Colour body, edge;  // edge: the light rim round a dark arrow, the lit edge of a light one
};

ArrowLook LookOf(Colour face) {
  const bool dark = ContrastRatio(face, Rgb(0, 0, 0)) > ContrastRatio(face, Rgb(255, 255, 255));
  // The least change of shade that reaches the contrast keeps the arrow in the face's hue.
  float t = 0.5f;
  auto shade = [&](float amount) { return dark ? Darker(face, amount) : Lighter(face, amount); };
  while (t < 1.0f && ContrastRatio(shade(t), face) < kArrowContrast) t += 0.01f;
  const Colour body = shade(std::min(t, 1.0f));
  return {dark, body, dark ? Lighter(face, 0.6f) : Lighter(face, std::min(1.0f, t + 0.15f))};
}

// The symbol of each colour, inside the 7 x 7 pixels from (3, 3), centred on (6.5, 6.5), so that
// with its outline it keeps clear of the board cursor's frame on the cell's outer pixels: ten
// shapes that differ in outline, filling or size, each at least 5 pixels across and down, so that
// none is taken for another, or missed, at a glance.
Mask SymbolShape(int colour) {
  constexpr int n = assets::kBlockSize;
  auto rect = [](double x0, double y0, double x1, double y1) {
    return PolygonMask(n, n, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  };
  switch (colour) {
    case 1:  // disc
      return CircleMask(n, n, 6.5, 6.5, 3.5);
    case 2:  // square
      return rect(3, 3, 10, 10);
    case 3:  // triangle
      return PolygonMask(n, n, {{6.5, 2.6}, {10.2, 10}, {2.8, 10}});
    case 4:  // open square
      return Minus(rect(3, 3, 10, 10), rect(4, 4, 9, 9));
    case 5:  // cross
      return Union(PolygonMask(n, n, {{3, 4.3}, {4.3, 3}, {10, 8.7}, {8.7, 10}}),
                   PolygonMask(n, n, {{10, 4.3}, {8.7, 3}, {3, 8.7}, {4.3, 10}}));
    case 6:  // hourglass
      return Union(PolygonMask(n, n, {{3, 3}, {10, 3}, {6.5, 7}}),
                   PolygonMask(n, n, {{6.5, 6}, {10, 10}, {3, 10}}));
    case 7:  // ring
      return Minus(CircleMask(n, n, 6.5, 6.5, 3.5), CircleMask(n, n, 6.5, 6.5, 1.9));
    case 8:  // two bars
      return Union(rect(3, 4, 10, 6), rect(3, 7, 10, 9));
    case 9:  // plus
      return Union(rect(3, 6, 10, 7), rect(6, 3, 7, 10));
    default:  // dot
      return CircleMask(n, n, 6.5, 6.5, 2.5);
  }
}

Mask SymbolMask(int colour) {
  constexpr int n = assets::kBlockSize;
  return Multiply(SymbolShape(colour), PolygonMask(n, n, {{3, 3}, {10, 3}, {10, 10}, {3, 10}}));
}

// The symbol in the arrows' colour, on a one-pixel outline of the opposite shade so that it stands
// out from the bevel and the face alike. Painted before any arrow, which it never reaches.
void PaintSymbol(Canvas* canvas, int colour, const Mask& tile, Colour face) {
  const Mask symbol = SymbolMask(colour);
  Mask outline = symbol;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) outline = Union(outline, Shifted(symbol, dx, dy));
  }
  const ArrowLook look = LookOf(face);
  canvas->Fill(Multiply(outline, tile), look.dark ? Lighter(face, 0.75f) : Darker(face, 0.6f));
  canvas->Fill(symbol, look.body);
}

// The arrow `body` on a face, in the look its face asks for; `k` is the pixel size of its edges
// and shadows, 1 on a block.
void PaintArrow(Canvas* canvas, const Mask& body, const Mask& face_area, Colour face, int k) {
  const ArrowLook look = LookOf(face);
  if (look.dark) {
    // Engraved: a light rim all round, brightest where light meets the groove's far wall.
    const Mask around = Union(Union(Shifted(body, k, 0), Shifted(body, -k, 0)),
                              Union(Shifted(body, 0, k), Shifted(body, 0, -k)));
    canvas->Fill(Multiply(Minus(around, body), face_area), look.edge);
    canvas->Fill(Multiply(Minus(Shifted(body, k, k), body), face_area), Lighter(face, 0.85f));
    canvas->Fill(body, look.body);
  } else {
    const Mask shadow = Multiply(Minus(Shifted(body, k, k), body), face_area);
    canvas->Fill(shadow, Darker(face, 0.6f));
    canvas->Fill(
        Multiply(Minus(Shifted(body, 2 * k, 2 * k), Union(body, Shifted(body, k, k))), face_area),
        Darker(face, 0.25f));
    canvas->Fill(body, look.body);
    // Light catches the upper-left edges of the raised arrow.
    canvas->Fill(Multiply(body, Minus(body, Shifted(body, k, k))), look.edge);
  }
}

Colour FaceOf(int colour) {
  const assets::Rgb8 rgb = assets::kBlockFaceColours[colour - 1];
  return Rgb(rgb.r, rgb.g, rgb.b);
}

// Below 32 pixels the block's detail would blur: a narrower bevel, a bolder arrow without its lit
// edge or second shadow, and every edge on whole pixels.
struct SmallIconPlan {
  int size;
  int rim;
  int cut, cut_lower_right;  // a corner pixel goes when its distances to the two edges sum below
  int shaft_half;            // half the shaft's thickness
  int head_half;             // half the head's height where it starts
  int tail, head_start;      // first columns of the shaft and of the head, which narrows by one
                             // pixel a side a column
};
constexpr SmallIconPlan kSmallIcons[] = {
    {16, 1, 1, 2, 2, 5, 4, 7},
    {24, 3, 2, 3, 3, 7, 5, 12},
};

assets::Image DrawSmallIcon(const SmallIconPlan& plan) {
  const int n = plan.size, last = n - 2;  // the tile covers pixels 1 to last
  const Colour face = FaceOf(1);
  const double middle = n / 2.0;
  Canvas canvas(n, n, {0, 0, 0, 0});
  Mask tile(n, n), face_area(n, n), body(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int left = x - 1, top = y - 1, right = last - x, bottom = last - y;
      if (std::min({left, top, right, bottom}) < 0 || left + top < plan.cut ||
          right + top < plan.cut || left + bottom < plan.cut ||
          right + bottom < plan.cut_lower_right) {
        continue;
      }
      tile(x, y) = 1;
      if (std::min({left, top, right, bottom}) >= plan.rim) face_area(x, y) = 1;
      const int half =
          x < plan.head_start ? plan.shaft_half : plan.head_half - (x - plan.head_start);
      if (x >= plan.tail && std::abs(y + 0.5 - middle) < half) body(x, y) = 1;
    }
  }
  canvas.Fill(tile, [&](float fx, float fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const int left = x - 1, top = y - 1, right = last - x, bottom = last - y;
    const int depth = std::min({left, top, right, bottom});
    return BevelShade(face, NearestSide(left, top, right, bottom),
                      static_cast<float>(depth) * kRim / plan.rim);
  });
  canvas.Fill(face_area, face);
  canvas.Fill(Multiply(Minus(Shifted(body, 1, 1), body), face_area), Darker(face, 0.6f));
  canvas.Fill(body, LookOf(face).body);
  return canvas.ToImage();
}

// From 48 pixels up: the block's own geometry scaled, with smooth bevels and anti-aliased slopes.
assets::Image DrawLargeIcon(int n) {
  const Colour face = FaceOf(1);
  const double lo = std::max(1, n / 32), hi = n - lo;  // the tile, as pixel edges
  const double s = (hi - lo) / 30;                     // pixels of the icon per pixel of a block
  const double cut = 2.5 * s, cut_lower_right = 3.5 * s, a = lo + kRim * s, b = hi - kRim * s;
  Canvas canvas(n, n, {0, 0, 0, 0});
  const Mask tile = PolygonMask(n, n,
                                {{lo + cut, lo},
                                 {hi - cut, lo},
                                 {hi, lo + cut},
                                 {hi, hi - cut_lower_right},
                                 {hi - cut_lower_right, hi},
                                 {lo + cut, hi},
                                 {lo, hi - cut},
                                 {lo, lo + cut}});
  canvas.Fill(tile, face);
  auto bevel = [&](Side side, std::vector<Point> band) {
    canvas.Fill(Multiply(tile, PolygonMask(n, n, band)), [=](float x, float y) {
      const double in = side == Side::kTop      ? y - lo
                        : side == Side::kLeft   ? x - lo
                        : side == Side::kBottom ? hi - y
                                                : hi - x;
      return BevelShade(face, side, static_cast<float>(std::max(0.0, in / s - 0.5)));
    });
  };
  bevel(Side::kTop, {{lo, lo}, {hi, lo}, {b, a}, {a, a}});
  bevel(Side::kLeft, {{lo, lo}, {a, a}, {a, b}, {lo, hi}});
  bevel(Side::kBottom, {{lo, hi}, {a, b}, {b, b}, {hi, hi}});
  bevel(Side::kRight, {{hi, lo}, {hi, hi}, {b, b}, {b, a}});
  const Mask face_area = PolygonMask(n, n, {{a, a}, {b, a}, {b, b}, {a, b}});
  std::vector<Point> arrow = ArrowPolygon(assets::Arrow::kRight);
  for (Point& p : arrow) p = {lo + (p.x - 1) * s, lo + (p.y - 1) * s};
  PaintArrow(&canvas, PolygonMask(n, n, arrow), face_area, face,
             std::max(1, static_cast<int>(std::lround(s))));
  return canvas.ToImage();
}

}  // namespace

assets::Image DrawBlock(int colour, assets::Arrow arrow, bool symbol) {
  const Colour face = FaceOf(colour);
  Canvas canvas(assets::kBlockSize, assets::kBlockSize, {0, 0, 0, 0});
  Mask tile(assets::kBlockSize, assets::kBlockSize), face_area(tile);
  for (int y = 0; y < assets::kBlockSize; ++y) {
    for (int x = 0; x < assets::kBlockSize; ++x) {
      if (!assets::BlockTileCovers(x, y)) continue;
      tile(x, y) = 1;
      const int depth = std::min({x - 1, y - 1, 30 - x, 30 - y});
      if (depth >= kRim) face_area(x, y) = 1;
    }
  }
  canvas.Fill(tile, [face](float x, float y) {
    return RimColour(face, static_cast<int>(x), static_cast<int>(y));
  });
  canvas.Fill(face_area, face);
  if (symbol) PaintSymbol(&canvas, colour, tile, face);
  if (arrow != assets::Arrow::kNone) {
    PaintArrow(&canvas, PolygonMask(32, 32, ArrowPolygon(arrow)), face_area, face, 1);
  }
  return canvas.ToImage();
}

assets::Image DrawIcon(int size) {
  if (size == assets::kBlockSize) return DrawBlock(1, assets::Arrow::kRight, false);
  for (const SmallIconPlan& plan : kSmallIcons) {
    if (plan.size == size) return DrawSmallIcon(plan);
  }
  return DrawLargeIcon(size);
}

assets::ImageList DrawBlocks(assets::ListId id) {
  const assets::ListEntry& entry = assets::EntryOf(id);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
    for (int k = 0; k < assets::kArrowStates; ++k) {
      list.frames.push_back(
          DrawBlock(colour, static_cast<assets::Arrow>(k), id == assets::ListId::kBlocksSymbols));
    }
  }
  return list;
}

}  // namespace vantora::tools
