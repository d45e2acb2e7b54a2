// The generator's small raster: pixels, blending, shapes and scaling.
#include "tools/raster.h"

#include <algorithm>
#include <cmath>

namespace vantora::tools {
namespace {

// Turns shapes into coverage masks and composites colour through them on a float canvas. Shape
// functions give a signed distance, negative inside, which becomes coverage over a ramp one pixel
// wide: -0.5 or less is 1, 0 is 0.5, and 0.5 or more is 0. Mask operations then blur, shift or
// combine the results into new masks. Canvas keeps premultiplied pixels throughout, so a straight
// colour is multiplied by alpha on the way in and divided by it again in ToImage.
float Coverage(double signed_distance) {
  return static_cast<float>(std::clamp(0.5 - signed_distance, 0.0, 1.0));
}

template <typename Sdf>
Mask FromSdf(int w, int h, Sdf sdf) {
  Mask m(w, h);
  for (int y = 0; y < h; ++y) {
    // The half offsets sample at the pixel's centre; without them each shape would shift by half a
    // pixel.
    for (int x = 0; x < w; ++x) m(x, y) = Coverage(sdf(x + 0.5, y + 0.5));
  }
  return m;
}

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero, so it is treated as the single point a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Beyond either end the nearest point is the end itself; unclamped, this would measure to the
  // endless line.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The result has the size of a. Since b is read through At, a smaller b counts as 0 outside
// itself, and whatever lies beyond a is dropped.
Mask Combine(const Mask& a, const Mask& b, float (*op)(float, float)) {
  Mask m(a.width, a.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) m(x, y) = op(a.At(x, y), b.At(x, y));
  }
  return m;
}

}  // namespace

// t is not clamped here, so values outside 0 to 1 extrapolate; the gradients clamp it before
// calling.
Colour Mix(Colour from, Colour to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour FromPixel(assets::Pixel p) {
  return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

double RelativeLuminance(Colour c) {
  auto linear = [](double v) {
    v = std::clamp(v, 0.0, 1.0);
    // Undoes the sRGB curve, because the weights below apply to linear light. A grey of 0.5
    // becomes about 0.214.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(Colour a, Colour b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Taking the larger over the smaller makes the argument order irrelevant, and the 0.05 keeps
  // black from dividing by zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Coverage equal to the threshold still counts as empty, and so does a mask without pixels.
bool Mask::Empty(float threshold) const {
  return std::none_of(v.begin(), v.end(), [threshold](float a) { return a > threshold; });
}

Mask CircleMask(int w, int h, double cx, double cy, double r) {
  return FromSdf(w, h, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; });
}

Mask EllipseMask(int w, int h, double cx, double cy, double rx, double ry) {
  // Distance approximated by scaling; exact enough for soft highlights.
  const double k = std::min(rx, ry);
  return FromSdf(w, h, [=](double x, double y) {
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k;
  });
}

Mask RoundRectMask(int w, int h, double x0, double y0, double x1, double y1, double radius) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half sizes of the box before rounding; taking off the radius again at the end restores the
  // full size. The radius should not exceed half the shorter side.
  const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return FromSdf(w, h, [=](double x, double y) {
    const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    // The first term is the distance outside the inner box and the second the negative depth
    // inside it, so at least one is zero. With half sizes 13.5 and 9 and radius 1.5, the centre
    // gives 0 - 9 - 1.5 = -10.5.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           radius;
  });
}

Mask PolygonMask(int w, int h, const std::vector<Point>& pts) {
  return FromSdf(w, h, [&](double x, double y) {
    const Point p{x, y};
    double d = 1e9;
    bool inside = false;
    // Starting j at the last point closes the polygon. With no points the loop does not run, d
    // stays huge and the mask is all zero.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
      // Each crossing to the right of the point flips inside. An edge counts only when exactly one
      // end lies below y, so a shared corner is not counted twice and level edges never reach the
      // division.
      if ((pts[i].y > y) != (pts[j].y > y) &&
          x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
        inside = !inside;
      }
    }
    return inside ? -d : d;
  });
}

Mask Blur(const Mask& m, float sigma) {
  // Three sigmas hold nearly all the weight: 2.5 gives a radius of 8 and 17 samples. Sigma must be
  // above zero, as it divides in the kernel.
  const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
  std::vector<float> kernel(2 * radius + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    sum += kernel[i + radius];
  }
  // With a sum of 1, flat areas keep their value. Near the mask's border the result still fades,
  // because At reads 0 outside.
  for (float& k : kernel) k /= sum;
  Mask tmp(m.width, m.height), out(m.width, m.height);
  // A Gaussian splits into a row pass and a column pass, which costs far less than a square
  // kernel. Each pass needs its own output, since neighbours must still hold their old values.
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float acc = 0;
      for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * m.At(x + i, y);
      tmp(x, y) = acc;
    }
  }
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float acc = 0;
      for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * tmp.At(x, y + i);
      out(x, y) = acc;
    }
  }
  return out;
}

Mask Shifted(const Mask& m, int dx, int dy) {
  Mask out(m.width, m.height);
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) out(x, y) = m.At(x - dx, y - dy);
  }
  return out;
}

Mask Multiply(const Mask& a, const Mask& b) {
  return Combine(a, b, [](float p, float q) { return p * q; });
}
// For partial coverage, 1 minus 0.25 leaves 0.75, so cut edges stay smooth.
Mask Minus(const Mask& a, const Mask& b) {
  return Combine(a, b, [](float p, float q) { return p * (1 - q); });
}
// The maximum never exceeds its inputs, so two shapes sharing an edge at 0.5 stay at 0.5 rather
// than growing solid.
Mask Union(const Mask& a, const Mask& b) {
  return Combine(a, b, [](float p, float q) { return std::max(p, q); });
}
Mask Scaled(const Mask& m, float factor) {
  Mask out = m;
  for (float& a : out.v) a = std::min(1.0f, a * factor);
  return out;
}

Mask Dilate(const Mask& m, float radius) {
  Mask out = Blur(m, std::max(0.5f, radius * 0.6f));
  // Blurred coverage of a third or more becomes solid, and 0.2 becomes 0.6, which pushes the edge
  // outwards.
  for (float& a : out.v) a = std::clamp(a * 3.0f, 0.0f, 1.0f);
  // Puts back thin strokes that the blur weakened below their first coverage.
  return Union(out, m);
}

Paint Solid(Colour c) {
  return [c](float, float) { return c; };
}

// Outside y0 to y1 the end colours continue. The two positions must differ, because their
// difference divides.
Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom) {
  return
      [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

Paint HorizontalGradient(float x0, Colour left, float x1, Colour right) {
  return
      [=](float x, float) { return Mix(left, right, std::clamp((x - x0) / (x1 - x0), 0.f, 1.f)); };
}

Canvas::Canvas(int w, int h, Colour fill)
    : width_(w),
      height_(h),
      px_(static_cast<std::size_t>(w) * h,
          Px{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

void Canvas::Fill(const Mask& m, const Paint& paint, int dx, int dy) {
  for (int y = 0; y < m.height; ++y) {
    const int cy = y + dy;
    if (cy < 0 || cy >= height_) continue;
    for (int x = 0; x < m.width; ++x) {
      const int cx = x + dx;
      const float cov = m.v[y * m.width + x];
      if (cx < 0 || cx >= width_ || cov <= 0) continue;
      // The paint sees canvas coordinates, so a gradient stays in place when dx or dy moves the
      // mask.
      const Colour c = paint(cx + 0.5f, cy + 0.5f);
      const float a = std::clamp(c.a * cov, 0.0f, 1.0f);
      Px& p = px_[cy * width_ + cx];
      // Source-over on premultiplied pixels: white at half coverage on opaque black gives 0.5, and
      // alpha stays 1.
      p.r = c.r * a + p.r * (1 - a);
      p.g = c.g * a + p.g * (1 - a);
      p.b = c.b * a + p.b * (1 - a);
      p.a = a + p.a * (1 - a);
    }
  }
}

void Canvas::Glow(const Mask& m, Colour c, float strength, int dx, int dy) {
  for (int y = 0; y < m.height; ++y) {
    const int cy = y + dy;
    if (cy < 0 || cy >= height_) continue;
    for (int x = 0; x < m.width; ++x) {
      const int cx = x + dx;
      if (cx < 0 || cx >= width_) continue;
      const float k = m.v[y * m.width + x] * strength;
      if (k <= 0) continue;
      Px& p = px_[cy * width_ + cx];
      // The cap at alpha keeps a premultiplied channel from exceeding it. A fully transparent
      // pixel therefore takes no light, and alpha itself is unchanged.
      p.r = std::min(p.a, p.r + c.r * k);
      p.g = std::min(p.a, p.g + c.g * k);
      p.b = std::min(p.a, p.b + c.b * k);
    }
  }
}

void Canvas::Draw(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height_; ++y) {
    const int cy = y + dy;
    if (cy < 0 || cy >= height_) continue;
    for (int x = 0; x < src.width_; ++x) {
      const int cx = x + dx;
      if (cx < 0 || cx >= width_) continue;
      const Px& s = src.px_[y * src.width_ + x];
      Px& p = px_[cy * width_ + cx];
      // The source is already premultiplied, so it must not be multiplied by its own alpha again.
      p.r = s.r + p.r * (1 - s.a);
      p.g = s.g + p.g * (1 - s.a);
      p.b = s.b + p.b * (1 - s.a);
      p.a = s.a + p.a * (1 - s.a);
    }
  }
}

Canvas Canvas::Enlarged(int factor) const {
  Canvas out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      // Integer division repeats each source pixel: with factor 3, columns 0 to 2 read column 0.
      out.px_[y * out.width_ + x] = px_[(y / factor) * width_ + x / factor];
    }
  }
  return out;
}

assets::Image Canvas::ToImage() const {
  assets::Image image(width_, height_);
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const Px& p = px_[i];
    const int a = channel(p.a);
    // Alpha that rounds to 0 is stored as a plain zero pixel, which also avoids dividing by zero
    // below.
    if (a == 0) {
      image.pixels[i] = 0;
      continue;
    }
    // Back to straight colour: red 0.25 at alpha 0.5 is stored as 0.5, which rounds to 128.
    const float inv = 1.0f / p.a;
    image.pixels[i] =
        (static_cast<assets::Pixel>(a) << 24) |
        (assets::Rgb(channel(p.r * inv), channel(p.g * inv), channel(p.b * inv)) & 0x00FFFFFFu);
  }
  return image;
}

Canvas Canvas::FromImage(const assets::Image& image) {
  Canvas c(image.width, image.height, {0, 0, 0, 0});
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const assets::Pixel p = image.pixels[i];
    const float a = (p >> 24) / 255.0f;
    // Premultiplies again, so colour under zero alpha is lost on a round trip.
    c.px_[i] = {((p >> 16) & 0xFF) / 255.0f * a, ((p >> 8) & 0xFF) / 255.0f * a,
                (p & 0xFF) / 255.0f * a, a};
  }
  return c;
}

}  // namespace vantora::tools
