// Plain pixel images and image lists, shared by the asset generator, the loader and the toolkit.
// No SDL here: the generator and the tests use these without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantora::assets {

// 0xAARRGGBB; alpha 0 is transparent, 255 opaque.
using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}
constexpr int AlphaOf(Pixel p) { return static_cast<int>(p >> 24); }

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row-major, width * height

  Image() = default;
  Image(int w, int h, Pixel fill = Rgb(0, 0, 0))
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  // REQUIRES: 0 <= x < width, 0 <= y < height.
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Image&) const = default;
};

// A strip of equal frames addressed by number from 0.
struct ImageList {
  std::string name;
  int frame_width = 0;
  int frame_height = 0;
  std::vector<Image> frames;

  int FrameCount() const { return static_cast<int>(frames.size()); }
};

}  // namespace vantora::assets
