// The generator's small painting kit: coverage masks from shapes, blur, and a float canvas that
// composites colour through masks. Everything is anti-aliased by signed distance at pixel centres.
#pragma once

#include <functional>
#include <vector>

#include "assets/image.h"

namespace vantora::tools {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;  // straight alpha, 0..1
};

constexpr Colour Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Colour Mix(Colour from, Colour to, float t);
inline Colour Lighter(Colour c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Colour Darker(Colour c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
// The colour of an opaque pixel.
Colour FromPixel(assets::Pixel p);

// WCAG 2 relative luminance of sRGB colour (alpha ignored): 0 for black, 1 for white.
double RelativeLuminance(Colour c);
// WCAG 2 contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(Colour a, Colour b);

struct Point {
  double x, y;
};

// Coverage 0..1 per pixel; reads outside the mask give 0.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> v;

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), v(static_cast<std::size_t>(w) * h, 0.0f) {}
  float At(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : v[y * width + x];
  }
  float& operator()(int x, int y) { return v[y * width + x]; }
  bool Empty(float threshold = 0.02f) const;
};

// Shapes, in pixel coordinates where pixel (x, y) covers [x, x+1) x [y, y+1).
Mask CircleMask(int w, int h, double cx, double cy, double r);
Mask EllipseMask(int w, int h, double cx, double cy, double rx, double ry);
Mask RoundRectMask(int w, int h, double x0, double y0, double x1, double y1, double radius);
Mask PolygonMask(int w, int h, const std::vector<Point>& points);

Mask Blur(const Mask& m, float sigma);
Mask Shifted(const Mask& m, int dx, int dy);
Mask Multiply(const Mask& a, const Mask& b);
Mask Minus(const Mask& a, const Mask& b);  // a where b is not
Mask Union(const Mask& a, const Mask& b);
Mask Scaled(const Mask& m, float factor);
// Grows the mask by about `radius` pixels (blur then threshold), for outlines.
Mask Dilate(const Mask& m, float radius);

using Paint = std::function<Colour(float x, float y)>;
Paint Solid(Colour c);
Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom);
Paint HorizontalGradient(float x0, Colour left, float x1, Colour right);

class Canvas {
 public:
  Canvas(int w, int h, Colour fill = {0, 0, 0, 1});
  int width() const { return width_; }
  int height() const { return height_; }

  // Source-over through the mask, placed with its top-left at (dx, dy).
  void Fill(const Mask& m, const Paint& paint, int dx = 0, int dy = 0);
  void Fill(const Mask& m, Colour c, int dx = 0, int dy = 0) { Fill(m, Solid(c), dx, dy); }
  // Adds light (for glows on dark backgrounds); colour channels saturate at 1.
  void Glow(const Mask& m, Colour c, float strength, int dx = 0, int dy = 0);
  // Copies another canvas in at (dx, dy), source-over.
  void Draw(const Canvas& src, int dx, int dy);
  // Nearest-neighbour enlargement, for review sheets.
  Canvas Enlarged(int factor) const;

  assets::Image ToImage() const;
  static Canvas FromImage(const assets::Image& image);

 private:
  struct Px {
    float r, g, b, a;  // premultiplied
  };
  int width_, height_;
  std::vector<Px> px_;
};

}  // namespace vantora::tools
