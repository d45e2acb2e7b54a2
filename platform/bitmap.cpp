// Software drawing surface: fills, one-pixel lines and frame copies, all clipped.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vantora::platform {
namespace {

// Draws in software on 32-bit pixels that sit in one of three places: the bitmap's own vector, a
// caller's memory given to Wrap, or a picture lent read-only through Borrow. read_ and rows_ point
// at the pixels in use, rows_ staying null while they are borrowed, and Own turns borrowed pixels
// into a private copy. Drawing clips to the bounds, stores full alpha and records the changed area
// in dirty_. Wrapped memory and borrowed pictures must outlive their use here.
constexpr Colour kOpaque = 0xFF000000u;

// A negative side becomes 0, so the products taken as size_t below cannot wrap to a huge
// allocation.
int ClampSide(int v) { return std::clamp(v, 0, Bitmap::kMaxSide); }

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<std::size_t>(width_) * height_, kOpaque) {
  UseOwnPixels();
}

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      pen_colour_(other.pen_colour_),
      pen_(other.pen_),
      dirty_(other.dirty_) {
  // Copies of a borrowed bitmap share the picture, so they depend on its lifetime too.
  if (other.borrowed_) {
    stride_ = other.stride_;
    read_ = other.read_;
    borrowed_ = true;
    return;
  }
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  // Row by row, because wrapped memory may have a stride wider than its rows; the copy is packed.
  for (int y = 0; y < height_; ++y) {
    std::copy_n(other.Row(y), width_, pixels_.data() + static_cast<std::size_t>(y) * width_);
  }
  UseOwnPixels();
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) *this = Bitmap(other);
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this == &other) return *this;
  // Wrapped memory shows as rows_ pointing outside the vector. This is tested before the vector
  // moves, which would change what data() returns.
  const bool lent = !other.borrowed_ && other.rows_ != other.pixels_.data();
  width_ = other.width_;
  height_ = other.height_;
  stride_ = other.stride_;
  pixels_ = std::move(other.pixels_);
  rows_ = other.rows_;
  read_ = other.read_;
  borrowed_ = other.borrowed_;
  pen_colour_ = other.pen_colour_;
  pen_ = other.pen_;
  dirty_ = other.dirty_;
  // Own pixels are pointed at afresh in the moved vector; wrapped or borrowed ones keep the
  // pointers and stride taken over above.
  if (!borrowed_ && !lent) UseOwnPixels();
  other.pixels_.clear();
  other.width_ = other.height_ = other.stride_ = 0;
  other.rows_ = nullptr;
  other.read_ = nullptr;
  other.borrowed_ = false;
  other.dirty_ = Rect{};
  return *this;
}

// The stride counts pixels, not bytes, and the caller keeps ownership of the memory.
Bitmap Bitmap::Wrap(Colour* pixels, int width, int height, int stride) {
  Bitmap b;
  b.width_ = ClampSide(width);
  b.height_ = ClampSide(height);
  b.stride_ = stride;
  b.rows_ = pixels;
  b.read_ = pixels;
  return b;
}

void Bitmap::UseOwnPixels() {
  rows_ = pixels_.data();
  read_ = rows_;
  stride_ = width_;
  borrowed_ = false;
}

void Bitmap::Own() {
  if (!borrowed_) return;
  // One straight run is enough, since Borrow sets the stride to the width.
  pixels_.assign(read_, read_ + static_cast<std::size_t>(width_) * height_);
  UseOwnPixels();
}

void Bitmap::SetSize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  // An equal size leaves pixels, storage and dirty area as they are; any other size moves the
  // bitmap to its own pixels, leaving wrapped memory behind.
  if (width == width_ && height == height_) return;
  // Going from 4x3 to 6x2 keeps the top left 4x2 and leaves two opaque black columns on the right.
  // The old pixels must stay until they are copied.
  std::vector<Colour> next(static_cast<std::size_t>(width) * height, kOpaque);
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) {
    std::copy_n(std::as_const(*this).Row(y), keep_w,
                next.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
  UseOwnPixels();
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
  // SetSize can keep old pixels, which would otherwise show through the image's transparent ones.
  Fill(bounds(), assets::Rgb(0, 0, 0));
  DrawImage(image, 0, 0);
}

void Bitmap::Borrow(const assets::Image& picture) {
  const bool opaque = picture.width > 0 && picture.height > 0 &&
                      picture.pixels.size() == static_cast<std::size_t>(picture.width) *
                                                   static_cast<std::size_t>(picture.height) &&
                      std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                  [](assets::Pixel p) { return assets::AlphaOf(p) == 255; });
  // Pictures with any alpha below 255, bad dimensions or a side over the limit are copied instead.
  if (!opaque || picture.width > kMaxSide || picture.height > kMaxSide) {
    Assign(picture);
    return;
  }
  // Opaque pixels are stored as they come, so the picture's own are what Assign would make.
  pixels_ = std::vector<Colour>();
  width_ = picture.width;
  height_ = picture.height;
  stride_ = width_;
  rows_ = nullptr;
  read_ = picture.pixels.data();
  borrowed_ = true;
  dirty_ = bounds();
}

void Bitmap::Fill(const Rect& rect, Colour colour) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty()) return;
  colour |= kOpaque;
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(Row(y) + r.x, r.w, colour);
  MarkDirty(r);
}

// Leaves the dirty area to LineTo, which marks the whole line at once.
void Bitmap::Plot(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = pen_colour_ | kOpaque;
}

void Bitmap::LineTo(int x, int y) {
  // Bresenham from the pen to (x, y), the end point left out.
  int x0 = pen_.x, y0 = pen_.y;
  // From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the loop plots (0, 0), (1, 0)
  // and (2, 1). A following line starts at the point left out, so joined lines plot it once.
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  MarkDirty(
      Rect::FromLTRB(std::min(x0, x), std::min(y0, y), std::max(x0, x) + 1, std::max(y0, y) + 1)
          .Intersect(bounds()));
  while (x0 != x || y0 != y) {
    Plot(x0, y0);
    // Both tests use the error from before either step, so one pass can move diagonally.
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
  // With x at -2 and a width of 5, r.x is 0 and reading starts at source column 2, for 3 columns.
  for (int row = r.y; row < r.bottom(); ++row) {
    const assets::Pixel* src =
        image.pixels.data() + static_cast<std::size_t>(row - y) * image.width + (r.x - x);
    Colour* dst = Row(row) + r.x;
    for (int i = 0; i < r.w; ++i) {
      // Alpha is a mask, not a blend: 0 keeps the pixel below, anything else replaces it fully.
      if (assets::AlphaOf(src[i]) != 0) dst[i] = src[i] | kOpaque;
    }
  }
  MarkDirty(r);
}

Colour Bitmap::PixelAt(int x, int y) const {
  // 0 cannot be mistaken for a pixel, as even black inside the bounds comes back with full alpha.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x] | kOpaque;
}

assets::Image Bitmap::ToImage() const {
  assets::Image image(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const Colour* row = Row(y);
    assets::Pixel* out = &image.pixels[static_cast<std::size_t>(y) * width_];
    for (int x = 0; x < width_; ++x) out[x] = row[x] | kOpaque;
  }
  return image;
}

}  // namespace vantora::platform
