// The choice of a cell's picture.
#include "engine/cell_look.h"

namespace vantora::engine {
namespace {

// Frame offset within a colour's five frames: plain, right, left, up, down.
int ArrowOffset(int direction) {
  switch (direction) {
    case kNoDirection:
      return 0;
    case kDown:
    case kDown + kMovedThisPass:
      return 4;
    case kUp:
    case kUp + kMovedThisPass:
      return 3;
    case kRight:
    case kRight + kMovedThisPass:
      return 1;
    case kLeft:
    case kLeft + kMovedThisPass:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

CellLook LookOfCell(const Board& board, int i, int j, int show_next) {
  if (!Board::Contains(i, j)) return {};
  const bool is_next = Pos{i, j} == kNextBlockCell;
  if (IsCorner(i, j) && !(is_next && show_next == 1)) return {};
  const Cell& cell = board.at(i, j);
  if (cell.Colour == kEmpty) {
    return {CellLook::Kind::kEmpty, 0,
            IsInField(i, j) || is_next ? kFieldEmptyFill : kLaneEmptyFill};
  }
  const int arrow = ArrowOffset(cell.Direction);
  if (!IsBlockColour(cell.Colour) || arrow < 0) return {};
  return {CellLook::Kind::kBlock, (cell.Colour - 1) * kFramesPerColour + arrow, {}};
}

}  // namespace vantora::engine
