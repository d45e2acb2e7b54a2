// A software drawing surface of 32-bit pixels: what an image control shows and what a window
// composes into. Every operation clips to the surface, so a frame drawn half outside (a glyph
// past the end of a name field) simply loses the part outside.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/image.h"
#include "platform/geometry.h"

namespace vantora::platform {

using Colour = assets::Pixel;  // 0xAARRGGBB; stored opaque, alpha is ignored

class Bitmap {
 public:
  // Far beyond any window of the game; guards against a runaway size allocating gigabytes.
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  Bitmap(int width, int height);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  // A surface over pixels the caller lends, `stride` pixels from one row to the next: drawing
  // goes straight there, as into a window's own screen memory. Resizing moves the bitmap into
  // pixels of its own.
  // REQUIRES: `pixels` holds `height` rows of `stride` >= `width` pixels and outlives the bitmap.
  static Bitmap Wrap(Colour* pixels, int width, int height, int stride);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return Rect{0, 0, width_, height_}; }

  // Keeps the pixels both sizes share; new pixels are black. Sides are clamped to
  // [0, kMaxSide].
  void SetSize(int width, int height);
  // Takes the size and pixels of a fixed picture.
  void Assign(const assets::Image& image);
  // Looks exactly as after Assign, but shows the picture's own pixels until something is first
  // drawn, which copies them then. A picture with transparent pixels is simply assigned.
  // REQUIRES: `picture` outlives the bitmap and never changes (as the asset set's do).
  void Borrow(const assets::Image& picture);

  void Fill(const Rect& rect, Colour colour);
  void Clear(Colour colour) { Fill(bounds(), colour); }

  // A one-pixel pen. LineTo draws from the pen position up to, but not including, (x, y) and
  // leaves the pen there, so a closed outline drawn back to its start is complete.
  void SetPenColour(Colour colour) { pen_colour_ = colour; }
  void MoveTo(int x, int y) { pen_ = Point{x, y}; }
  void LineTo(int x, int y);

  // Frame `frame` of `list` (or a whole picture) with its top-left corner at (x, y). Pixels
  // with alpha 0 keep what was under them; every other pixel replaces it. Only the block tiles
  // have such pixels; every other list and picture is opaque and so is a plain copy. A frame
  // number outside the list draws nothing.
  void Draw(const assets::ImageList& list, int frame, int x, int y);
  void DrawImage(const assets::Image& image, int x, int y);

  // 0 outside the surface; an opaque pixel (alpha 255) inside it.
  Colour PixelAt(int x, int y) const;
  assets::Image ToImage() const;

  // Raw rows for the compositor. REQUIRES: 0 <= y < height().
  const Colour* Row(int y) const { return read_ + static_cast<std::size_t>(y) * stride_; }
  Colour* Row(int y) {
    if (borrowed_) Own();
    return rows_ + static_cast<std::size_t>(y) * stride_;
  }
  // The first row; stride() pixels lead from one row to the next.
  Colour* data() {
    if (borrowed_) Own();
    return rows_;
  }
  int stride() const { return stride_; }

  // The bounding box of everything drawn since the last call, so a window can present just
  // the part of an image that changed; empties it.
  Rect TakeDirty() {
    const Rect r = dirty_;
    dirty_ = Rect{};
    return r;
  }
  const Rect& dirty() const { return dirty_; }

 private:
  // Points the rows at pixels_.
  void UseOwnPixels();
  // Copies a borrowed picture into pixels_ before the first change.
  void Own();
  void Plot(int x, int y);
  void MarkDirty(const Rect& r) { dirty_ = dirty_.Union(r); }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<Colour> pixels_;    // the bitmap's own, unless it draws into lent memory
  Colour* rows_ = nullptr;        // where drawing goes; null while a picture is borrowed
  const Colour* read_ = nullptr;  // where reading comes from: rows_, or the borrowed picture
  bool borrowed_ = false;
  Colour pen_colour_ = assets::Rgb(0, 0, 0);
  Point pen_;
  Rect dirty_;
};

}  // namespace vantora::platform
