// Pixel pictures for tests: one character per pixel, one line per row, read and written through
// a legend, so a failing comparison prints something a person can read.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "assets/image.h"
#include "platform/bitmap.h"

namespace vantora::platform::testing {

struct Ink {
  char symbol;
  Colour colour;
};
using Legend = std::initializer_list<Ink>;

// Rows of the picture, leading blanks and empty lines ignored. A symbol missing from the legend
// is a transparent pixel (alpha 0), which is how tests spell a block tile's cut corners.
inline assets::Image ParsePicture(std::string_view text, Legend legend) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty()) rows.emplace_back(line);
    start = end + 1;
  }
  const int h = static_cast<int>(rows.size());
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  assets::Image image(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x) {
      for (const Ink& ink : legend) {
        if (ink.symbol == rows[y][x]) image.At(x, y) = ink.colour | 0xFF000000u;
      }
    }
  }
  return image;
}

// The image as text, a newline after each row; '?' for a colour missing from the legend.
inline std::string DrawPicture(const assets::Image& image, Legend legend) {
  std::string out;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      char symbol = '?';
      for (const Ink& ink : legend) {
        if ((ink.colour | 0xFF000000u) == (image.At(x, y) | 0xFF000000u)) symbol = ink.symbol;
      }
      out.push_back(symbol);
    }
    out.push_back('\n');
  }
  return out;
}

// The same picture normalised for comparison with DrawPicture's output.
inline std::string Normalise(std::string_view text, Legend legend) {
  return DrawPicture(ParsePicture(text, legend), legend);
}

}  // namespace vantora::platform::testing
