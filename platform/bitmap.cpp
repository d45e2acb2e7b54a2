// Software drawing surface: fills, one-pixel lines and frame copies, all clipped.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace vantora::platform {
namespace {

constexpr Colour kOpaque = 0xFF000000u;

int ClampSide(int v) { return std::clamp(v, 0, Bitmap::kMaxSide); }

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<std::size_t>(width_) * height_, kOpaque) {}

void Bitmap::SetSize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  if (width == width_ && height == height_) return;
  std::vector<Colour> next(static_cast<std::size_t>(width) * height, kOpaque);
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) {
    std::copy_n(Row(y), keep_w, next.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
  dirty_ = bounds();
}

void Bitmap::Assign(const assets::Image& image) {
  // An image whose pixel vector disagrees with its size is treated as empty, not trusted.
  const bool consistent = image.width >= 0 && image.height >= 0 &&
                          image.pixels.size() == static_cast<std::size_t>(image.width) *
                                                     static_cast<std::size_t>(image.height);
  if (!consistent) {
    SetSize(0, 0);
    return;
  }
  SetSize(image.width, image.height);
  Fill(bounds(), assets::Rgb(0, 0, 0));
  DrawImage(image, 0, 0);
}

void Bitmap::Fill(const Rect& rect, Colour colour) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty()) return;
  colour |= kOpaque;
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(Row(y) + r.x, r.w, colour);
  MarkDirty(r);
}

void Bitmap::Plot(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = pen_colour_ | kOpaque;
}

void Bitmap::LineTo(int x, int y) {
  // Bresenham from the pen to (x, y), the end point left out.
  int x0 = pen_.x, y0 = pen_.y;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  MarkDirty(
      Rect::FromLTRB(std::min(x0, x), std::min(y0, y), std::max(x0, x) + 1, std::max(y0, y) + 1)
          .Intersect(bounds()));
  while (x0 != x || y0 != y) {
    Plot(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  pen_ = Point{x, y};
}

void Bitmap::Draw(const assets::ImageList& list, int frame, int x, int y) {
  if (frame < 0 || frame >= list.FrameCount()) return;
  DrawImage(list.frames[static_cast<std::size_t>(frame)], x, y);
}

void Bitmap::DrawImage(const assets::Image& image, int x, int y) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() <
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return;
  }
  const Rect r = Rect{x, y, image.width, image.height}.Intersect(bounds());
  if (r.empty()) return;
  for (int row = r.y; row < r.bottom(); ++row) {
    const assets::Pixel* src =
        image.pixels.data() + static_cast<std::size_t>(row - y) * image.width + (r.x - x);
    Colour* dst = Row(row) + r.x;
    for (int i = 0; i < r.w; ++i) {
      if (assets::AlphaOf(src[i]) != 0) dst[i] = src[i] | kOpaque;
    }
  }
  MarkDirty(r);
}

Colour Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x] | kOpaque;
}

assets::Image Bitmap::ToImage() const {
  assets::Image image(width_, height_);
  for (std::size_t i = 0; i < pixels_.size(); ++i) image.pixels[i] = pixels_[i] | kOpaque;
  return image;
}

}  // namespace vantora::platform
