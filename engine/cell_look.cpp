// The choice of a cell's picture.
#include "engine/cell_look.h"

namespace vantora::engine {
namespace {

// Frame offset within a colour's five frames: plain, right, left, up, down. A block that has
// moved in this pass shows its direction like any other.
int ArrowOffset(Direction direction) {
  switch (direction) {
    case Direction::kNone:
      return 0;
    case Direction::kDown:
      return 4;
    case Direction::kUp:
      return 3;
    case Direction::kRight:
      return 1;
    case Direction::kLeft:
      return 2;
  }
  return 0;
}

}  // namespace

CellLook LookOfCell(const Board& board, int i, int j, bool show_next) {
  if (!Board::Contains(i, j)) return {};
  const bool is_next = Pos{i, j} == kNextBlockCell;
  if (IsCorner(i, j) && !(is_next && show_next)) return {};
  const Cell& cell = board.at(i, j);
  if (!cell.HoldsBlock()) {
    return {CellLook::Kind::kEmpty, 0,
            IsInField(i, j) || is_next ? kFieldEmptyFill : kLaneEmptyFill};
  }
  return {CellLook::Kind::kBlock,
          (ColourNumber(cell.colour) - 1) * kFramesPerColour + ArrowOffset(cell.direction),
          {}};
}

}  // namespace vantora::engine
