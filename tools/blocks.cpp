// Block frames: a bevelled tile in one of ten face colours with an embossed arrow.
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

Colour RimColour(Colour face, int x, int y) {
  const int left = x - 1, top = y - 1, right = 30 - x, bottom = 30 - y;
  const int depth = std::min({left, top, right, bottom});
  // The nearest edge decides the side; diagonals form the mitres.
  if (top == depth && top <= right) return Lighter(face, 0.62f - 0.07f * depth);
  if (left == depth && left <= bottom) return Lighter(face, 0.42f - 0.05f * depth);
  if (bottom == depth) return Darker(face, 0.58f - 0.06f * depth);
  return Darker(face, 0.42f - 0.05f * depth);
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

}  // namespace

assets::Image DrawBlock(int colour, assets::Arrow arrow) {
  const assets::Rgb8 rgb = assets::kBlockFaceColours[colour - 1];
  const Colour face = Rgb(rgb.r, rgb.g, rgb.b);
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
  if (arrow != assets::Arrow::kNone) {
    const Mask body = PolygonMask(32, 32, ArrowPolygon(arrow));
    const ArrowLook look = LookOf(face);
    if (look.dark) {
      // Engraved: a light rim all round, brightest where light meets the groove's far wall.
      const Mask around = Union(Union(Shifted(body, 1, 0), Shifted(body, -1, 0)),
                                Union(Shifted(body, 0, 1), Shifted(body, 0, -1)));
      canvas.Fill(Multiply(Minus(around, body), face_area), look.edge);
      canvas.Fill(Multiply(Minus(Shifted(body, 1, 1), body), face_area), Lighter(face, 0.85f));
      canvas.Fill(body, look.body);
    } else {
      const Mask shadow = Multiply(Minus(Shifted(body, 1, 1), body), face_area);
      canvas.Fill(shadow, Darker(face, 0.6f));
      canvas.Fill(Multiply(Minus(Shifted(body, 2, 2), Union(body, Shifted(body, 1, 1))), face_area),
                  Darker(face, 0.25f));
      canvas.Fill(body, look.body);
      // Light catches the upper-left edges of the raised arrow.
      canvas.Fill(Multiply(body, Minus(body, Shifted(body, 1, 1))), look.edge);
    }
  }
  return canvas.ToImage();
}

assets::ImageList DrawBlocks() {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kBlocks);
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
    for (int k = 0; k < assets::kArrowStates; ++k) {
      list.frames.push_back(DrawBlock(colour, static_cast<assets::Arrow>(k)));
    }
  }
  return list;
}

}  // namespace vantora::tools
