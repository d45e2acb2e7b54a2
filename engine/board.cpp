// The board's byte layout, its regions and the predicates shared by the rules.
#include "engine/board.h"

#include <cstddef>

#include "base/le32.h"

namespace vantora::engine {
namespace {

// True for 1 to 3 and 14 to 16, but also for indices off the board such as 0 or 17, so callers
// test Board::Contains first.
bool IsOuterBand(int k) { return k < kFieldFirst || k > kFieldLast; }

}  // namespace

BoardBytes Board::ToBytes() const {
  BoardBytes bytes{};
  for (std::size_t n = 0; n < cells_.size(); ++n) {
    // Eight bytes per cell in storage order: cell (8, 16) has n = 7 * 16 + 15 = 127 and starts at
    // byte 1016.
    PutLe32Signed(&bytes[n * 8], ColourCode(cells_[n]));
    PutLe32Signed(&bytes[n * 8 + 4], DirectionCode(cells_[n]));
  }
  return bytes;
}

std::optional<Board> Board::FromBytes(std::span<const std::uint8_t> bytes) {
  // The length test comes first because the loop reads all 2048 bytes without further checks.
  if (bytes.size() != static_cast<std::size_t>(kBoardBytes)) return std::nullopt;
  Board board;
  for (std::size_t n = 0; n < board.cells_.size(); ++n) {
    board.cells_[n] = CellFromCodes(GetLe32Signed(&bytes[n * 8]), GetLe32Signed(&bytes[n * 8 + 4]))
                          .value_or(Cell{});
  }
  return board;
}

bool IsCorner(int i, int j) { return Board::Contains(i, j) && IsOuterBand(i) && IsOuterBand(j); }

Direction PushDirection(Lane lane) {
  switch (lane) {
    case Lane::kTop:
      return Direction::kDown;
    case Lane::kBottom:
      return Direction::kUp;
    case Lane::kLeft:
      return Direction::kRight;
    case Lane::kRight:
      return Direction::kLeft;
  }
  // Reached only by a value that is none of the four lanes.
  return Direction::kNone;
}

std::optional<LaneSpot> LaneSpotOf(int i, int j) {
  if (!Board::Contains(i, j)) return std::nullopt;
  const bool column_in_field = !IsOuterBand(i);
  const bool row_in_field = !IsOuterBand(j);
  if (column_in_field && !row_in_field) {
    // The row is known to lie outside the field, so one comparison separates top from bottom. (7,
    // 1) gives position 4 - 1 = 3 and (7, 14) gives 14 - 13 = 1.
    if (j <= kLaneDepth) return LaneSpot{Lane::kTop, i, kFieldFirst - j};
    return LaneSpot{Lane::kBottom, i, j - kFieldLast};
  }
  if (row_in_field && !column_in_field) {
    if (i <= kLaneDepth) return LaneSpot{Lane::kLeft, j, kFieldFirst - i};
    return LaneSpot{Lane::kRight, j, i - kFieldLast};
  }
  return std::nullopt;
}

Pos LaneCell(Lane lane, int line, int position) {
  switch (lane) {
    case Lane::kTop:
      return {line, kFieldFirst - position};
    case Lane::kBottom:
      return {line, kFieldLast + position};
    case Lane::kLeft:
      return {kFieldFirst - position, line};
    case Lane::kRight:
      return {kFieldLast + position, line};
  }
  return {};
}

// Starts one cell outside the field so that depth 1 lands on the entry cell: 4 - 1 + 1 = 4 from
// the top, 13 + 1 - 1 = 13 from the bottom.
Pos FieldCell(Lane lane, int line, int depth) {
  switch (lane) {
    case Lane::kTop:
      return {line, kFieldFirst - 1 + depth};
    case Lane::kBottom:
      return {line, kFieldLast + 1 - depth};
    case Lane::kLeft:
      return {kFieldFirst - 1 + depth, line};
    case Lane::kRight:
      return {kFieldLast + 1 - depth, line};
  }
  return {};
}

bool LineHasBlock(const Board& board, int i, int j) {
  if ((j == kFieldFirst - 1 || j == kFieldLast + 1) && i >= 1 && i <= kBoardSize) {
    for (int k = kFieldFirst; k <= kFieldLast; ++k) {
      if (board.at(i, k).HoldsBlock()) return true;
    }
  }
  if ((i == kFieldFirst - 1 || i == kFieldLast + 1) && j >= 1 && j <= kBoardSize) {
    for (int k = kFieldFirst; k <= kFieldLast; ++k) {
      if (board.at(k, j).HoldsBlock()) return true;
    }
  }
  return false;
}

bool CanStep(const Board& board, int i, int j) {
  // Must precede board.at, which requires a cell on the board.
  if (!Board::Contains(i, j)) return false;
  const Cell& cell = board.at(i, j);
  if (cell.direction == Direction::kNone || cell.moved) return false;
  const Pos ahead = Step({i, j}, cell.direction);
  return Board::Contains(ahead.i, ahead.j) && !board.at(ahead).HoldsBlock();
}

int PushReach(const Board& board, Lane lane, int line, int wanted) {
  const Pos first = LaneCell(lane, line, 1);
  // An empty line takes nothing, however much room it has.
  if (!LineHasBlock(board, first.i, first.j)) return 0;
  const int field_depth = kFieldLast - kFieldFirst + 1;
  // Keeps FieldCell within its depths of 1 to 10. With a block at (7, 7) and 10 wanted, the top
  // reaches 3 and the bottom 6.
  if (wanted > field_depth) wanted = field_depth;
  int reach = 0;
  while (reach < wanted && !board.at(FieldCell(lane, line, reach + 1)).HoldsBlock()) ++reach;
  return reach;
}

bool FieldCleared(const Board& board) {
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (int j = kFieldFirst; j <= kFieldLast; ++j) {
      if (board.at(i, j).HoldsBlock()) return false;
    }
  }
  return true;
}

bool NoPushLeft(const Board& board) {
  for (int k = kFieldFirst; k <= kFieldLast; ++k) {
    for (Lane lane : {Lane::kLeft, Lane::kTop, Lane::kRight, Lane::kBottom}) {
      // Asking for one block is enough, as only the entry cell matters once the line holds a
      // block.
      if (PushReach(board, lane, k, 1) > 0) return false;
    }
  }
  return true;
}

}  // namespace vantora::engine
