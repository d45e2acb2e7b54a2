// The board: 16 x 16 cells addressed (i, j) from 1, the play field, the edge lanes around it and
// the corner blocks, the two predicates the rules share, and the 2048-byte layout of a board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vantora::engine {

inline constexpr int kBoardSize = 16;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
inline constexpr int kFieldFirst = 4;  // first column and row of the play field
inline constexpr int kFieldLast = 13;  // last column and row of the play field
inline constexpr int kLaneDepth = 3;

// Colour codes. Stored in saved games: never renumber. 1 red, 2 blue, 3 green, 4 brown,
// 5 yellow, 6 magenta, 7 cyan, 8 grey, 9 pink, 10 orange.
inline constexpr int kEmpty = 0;
inline constexpr int kMaxColour = 10;

// Direction codes. Stored in saved games (a lane cell's code is its hover mark): never renumber.
enum Direction : std::int32_t {
  kNoDirection = 0,
  kDown = 1,   // row + 1
  kUp = 2,     // row - 1
  kRight = 3,  // column + 1
  kLeft = 4,   // column - 1
};
// A block that has made its step in the current sliding pass carries its direction plus this.
inline constexpr int kMovedThisPass = 10;

inline bool IsBlockColour(int colour) { return colour >= 1 && colour <= kMaxColour; }

struct Pos {
  int i = 0;  // column, 1 = left
  int j = 0;  // row, 1 = top
  bool operator==(const Pos&) const = default;
};

inline constexpr Pos kNextBlockCell{15, 2};

// The cell one step from `p` in direction `d`; `p` itself for kNoDirection.
constexpr Pos Step(Pos p, Direction d) {
  switch (d) {
    case kDown: return {p.i, p.j + 1};
    case kUp: return {p.i, p.j - 1};
    case kRight: return {p.i + 1, p.j};
    case kLeft: return {p.i - 1, p.j};
    case kNoDirection: break;
  }
  return p;
}

// A stored code as a direction of motion: nothing for 0, a moved-this-pass code or junk.
constexpr std::optional<Direction> MotionOf(std::int32_t code) {
  if (code >= kDown && code <= kLeft) return static_cast<Direction>(code);
  return std::nullopt;
}

// Both fields hold whatever a saved game held; no rule may assume they are in range.
struct Cell {
  std::int32_t Colour = kEmpty;
  std::int32_t Direction = kNoDirection;

  bool HoldsBlock() const { return Colour != kEmpty; }
  bool operator==(const Cell&) const = default;
};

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

  // Column by column, each cell its Colour then its Direction as 32-bit little-endian integers;
  // this is the layout of saved games and of the undo snapshot.
  BoardBytes ToBytes() const;
  // Nothing unless `bytes` holds exactly kBoardBytes.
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

// Is the cell ahead of (i, j), by its direction, on the board and empty? False for any direction
// other than 1 to 4, so also for a block that has already moved in this pass.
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
