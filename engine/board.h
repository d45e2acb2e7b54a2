// The board: 16 x 16 cells addressed (i, j) from 1, the play field, the edge lanes around it and
// the corner blocks, the predicates the rules share, and the 2048-byte layout of a board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/cell.h"

namespace vantora::engine {

inline constexpr int kBoardSize = 16;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
inline constexpr int kFieldFirst = 4;  // first column and row of the play field
inline constexpr int kFieldLast = 13;  // last column and row of the play field
inline constexpr int kLaneDepth = 3;

struct Pos {
  int i = 0;  // column, 1 = left
  int j = 0;  // row, 1 = top
  bool operator==(const Pos&) const = default;
};

inline constexpr Pos kNextBlockCell{15, 2};

// The cell one step from `p` in direction `d`; `p` itself for Direction::kNone.
constexpr Pos Step(Pos p, Direction d) {
  switch (d) {
    case Direction::kDown:
      return {p.i, p.j + 1};
    case Direction::kUp:
      return {p.i, p.j - 1};
    case Direction::kRight:
      return {p.i + 1, p.j};
    case Direction::kLeft:
      return {p.i - 1, p.j};
    case Direction::kNone:
      break;
  }
  return p;
}

inline constexpr int kBoardBytes = kCellCount * 8;
using BoardBytes = std::array<std::uint8_t, kBoardBytes>;

class Board {
 public:
  static bool Contains(int i, int j) {
    return i >= 1 && i <= kBoardSize && j >= 1 && j <= kBoardSize;
  }

  // REQUIRES: Contains(i, j).
  Cell& at(int i, int j) { return cells_[Index(i, j)]; }
  const Cell& at(int i, int j) const { return cells_[Index(i, j)]; }
  Cell& at(Pos p) { return at(p.i, p.j); }
  const Cell& at(Pos p) const { return at(p.i, p.j); }

  // Column by column, each cell its ColourCode then its DirectionCode as 32-bit little-endian
  // integers: the board of a saved game.
  BoardBytes ToBytes() const;
  // Nothing unless `bytes` holds exactly kBoardBytes. A cell whose two numbers are no cell
  // (CellFromCodes) becomes an empty cell with no direction: this is where a damaged or hostile
  // file is mended, so every board the rules see holds only cells of the game.
  static std::optional<Board> FromBytes(std::span<const std::uint8_t> bytes);

  bool operator==(const Board&) const = default;

 private:
  static int Index(int i, int j) { return (i - 1) * kBoardSize + (j - 1); }

  std::array<Cell, kCellCount> cells_{};
};

// Regions.
inline bool IsInField(int i, int j) {
  return i >= kFieldFirst && i <= kFieldLast && j >= kFieldFirst && j <= kFieldLast;
}
inline bool IsInField(Pos p) { return IsInField(p.i, p.j); }
// The four 3 x 3 blocks outside the lanes; the next-block cell is one of them.
bool IsCorner(int i, int j);

// The four edge lanes, each pushing toward the field.
enum class Lane { kTop, kBottom, kLeft, kRight };
inline constexpr std::array<Lane, 4> kLanes = {Lane::kTop, Lane::kBottom, Lane::kLeft,
                                               Lane::kRight};

// The direction a push from `lane` gives its blocks, which is also the lane's hover mark.
Direction PushDirection(Lane lane);
// The lane across the field from `lane`.
constexpr Lane Opposite(Lane lane) {
  switch (lane) {
    case Lane::kTop:
      return Lane::kBottom;
    case Lane::kBottom:
      return Lane::kTop;
    case Lane::kLeft:
      return Lane::kRight;
    case Lane::kRight:
      return Lane::kLeft;
  }
  return lane;
}

// A lane cell seen from its lane: `line` is the field column (top, bottom) or row (left, right)
// it continues, 4 to 13; `position` counts from the field, 1 next to it and 3 on the board edge.
struct LaneSpot {
  Lane lane;
  int line;
  int position;
  bool operator==(const LaneSpot&) const = default;
};

// Nothing for a field cell, a corner cell or a cell off the board.
std::optional<LaneSpot> LaneSpotOf(int i, int j);
// REQUIRES: 4 <= line <= 13, 1 <= position <= 3.
Pos LaneCell(Lane lane, int line, int position);
// The field cells of a lane line counted from its entry cell: depth 1 is the entry cell,
// depth 10 the cell next to the opposite lane. REQUIRES: 4 <= line <= 13, 1 <= depth <= 10.
Pos FieldCell(Lane lane, int line, int depth);

// For a lane's position-1 cell: does the field column or row it continues hold a block? For
// (i, j) with j 3 or 14 it looks down column i, then with i 3 or 14 along row j; false for every
// other cell.
bool LineHasBlock(const Board& board, int i, int j);

// Is the cell ahead of (i, j), by its direction, on the board and empty? False without a direction
// and for a block that has already moved in this pass.
bool CanStep(const Board& board, int i, int j);

// How many blocks a push from this lane line could bring in, at most `wanted`: none when the field
// line holds no block, else the number of empty field cells from the entry cell inward. The hover
// preview, the push and the game-over test all ask this one question.
int PushReach(const Board& board, Lane lane, int line, int wanted);

// All 100 play-field cells are empty.
bool FieldCleared(const Board& board);
// No single block can enter the field from any lane line: the game is over. True for an empty
// field.
bool NoPushLeft(const Board& board);

}  // namespace vantora::engine
