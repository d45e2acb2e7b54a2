// What painting one cell puts into the board picture, decided from the board alone so that the
// main window can paint any cell at any time.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace vantora::engine {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kFieldEmptyFill{0, 0, 0};   // play field and next-block cell
inline constexpr Rgb kLaneEmptyFill{0, 31, 15};  // every other empty cell
inline constexpr Rgb kEmptyBorder{63, 63, 63};

// Frames of the block image list: five per colour, in this order of arrows.
inline constexpr int kFramesPerColour = 5;
inline constexpr int kBlockFrameCount = kMaxColour * kFramesPerColour;

struct CellLook {
  enum class Kind {
    kNothing,  // leave the cell's old picture as it is
    kBlock,    // draw frame `frame` of the block list; its transparent margin keeps the old picture
    kEmpty,    // fill the square with `fill`, then its one-pixel border with kEmptyBorder
  };
  Kind kind = Kind::kNothing;
  int frame = 0;  // kBlock: 0 to kBlockFrameCount - 1
  Rgb fill;       // kEmpty

  bool operator==(const CellLook&) const = default;
};

// `show_next` is the "ShowNext" option: the next-block cell is painted only when it is on; the
// other corner cells never are.
CellLook LookOfCell(const Board& board, int i, int j, bool show_next);

}  // namespace vantora::engine
