// The board's byte layout, its regions and the shared predicates.
#include "engine/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/le32.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::LanesBoard;
using testing::SetField;

// Pins the board's saved byte layout, the geometry of its regions and the predicates that the
// rules share. Tables of cases drive most tests: a case sets up a cell, some bytes or a block
// where one is needed, asks one function and compares the answer, with SCOPED_TRACE telling which
// case failed. The layout tests go from cells to bytes, back again, and then from hand-made bytes
// to cells. The predicate tests start from LanesBoard, whose field is empty, and add just the
// field blocks the answer depends on.
std::int32_t ReadLe32(const BoardBytes& bytes, std::size_t at) {
  // Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more is never
  // shifted into the sign of an int; the cast to signed comes last.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) |
                                   (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
}

// The expected offset is ((i - 1) * 16 + (j - 1)) * 8: cell (2, 1) starts at 16 * 8 = 128 and (8,
// 16) at (7 * 16 + 15) * 8 = 1016. A moved cell's direction code is 10 higher, so down gives 11
// and left gives 14. These numbers are the saved-game format, so changing them breaks existing
// saves.
TEST(BoardBytes, CellsLieColumnByColumnColourThenDirection) {
  struct {
    Pos pos;
    Cell cell;
    std::size_t offset;
    std::int32_t colour_code, direction_code;
  } const kCases[] = {
      {{1, 1}, Cell{Colour::kRed, Direction::kUp}, 0, 1, 2},
      {{1, 2}, Cell{Colour::kGreen, Direction::kLeft}, 8, 3, 4},
      {{2, 1}, Cell{Colour::kYellow, Direction::kDown, /*moved=*/true}, 128, 5, 11},
      {{8, 16}, Cell{Colour::kOrange, Direction::kLeft, /*moved=*/true}, 1016, 10, 14},
      {{16, 16}, Cell{Colour::kCyan}, 2040, 7, 0},
  };
  Board board;
  for (const auto& c : kCases) board.at(c.pos) = c.cell;
  const BoardBytes bytes = board.ToBytes();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(ReadLe32(bytes, c.offset), c.colour_code);
    EXPECT_EQ(ReadLe32(bytes, c.offset + 4), c.direction_code);
  }
  // Compares raw bytes, so the byte order is checked without relying on ReadLe32: the low byte
  // comes first, 10 as 0x0A and 14 as 0x0E.
  EXPECT_EQ(std::vector<int>(bytes.begin() + 1016, bytes.begin() + 1024),
            (std::vector<int>{0x0A, 0, 0, 0, 0x0E, 0, 0, 0}))
      << "little-endian";
}

// Covers each pair that CellFromCodes accepts: 11 colours, kEmpty included, times 9 direction
// codes make 99 cells. The other cells of the board stay at their default and must survive the
// trip as well.
TEST(BoardBytes, RoundTripKeepsEveryCellOfTheGame) {
  Board board;
  int n = 0;
  for (int colour = 0; colour <= kMaxColour; ++colour) {
    for (int code : {0, 1, 2, 3, 4, 11, 12, 13, 14}) {
      const std::optional<Cell> cell = CellFromCodes(colour, code);
      ASSERT_TRUE(cell.has_value()) << colour << "," << code;
      EXPECT_EQ(ColourCode(*cell), colour);
      EXPECT_EQ(DirectionCode(*cell), code);
      // Fills down a column before moving right, in storage order: n = 16 lands on (2, 1), and the
      // last cell, n = 98, on (7, 3).
      board.at(1 + n / kBoardSize, 1 + n % kBoardSize) = *cell;
      ++n;
    }
  }
  const BoardBytes bytes = board.ToBytes();
  const std::optional<Board> back = Board::FromBytes(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, board);
  EXPECT_EQ(back->ToBytes(), bytes);
}

// The numbers are read whole and signed: a number that only ends like a code is no code.
TEST(BoardBytes, NumbersThatAreNoCellBecomeEmptyCells) {
  constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
  // One bad number empties the whole cell: colour 3 with direction 5 loses its colour too.
  // Direction 10 is refused because only codes above 10 count as moved, and 15 because 15 - 10 = 5
  // is past kLeft. 0x103 would pass as green if just its low byte were read, and 0x03000000 if the
  // byte order were reversed.
  struct {
    const char* what;
    std::int32_t colour, direction;
    Cell cell;
  } const kCases[] = {
      {"colour 11", 11, 1, Cell{}},
      {"colour -1", -1, 0, Cell{}},
      {"colour min", kMin32, 0, Cell{}},
      {"colour 3 plus 256", 0x103, 0, Cell{}},
      {"colour 3 in the high byte", 0x03000000, 0, Cell{}},
      {"direction 5", 3, 5, Cell{}},
      {"direction 10", 3, 10, Cell{}},
      {"direction 15", 3, 15, Cell{}},
      {"direction -1", 2, -1, Cell{}},
      {"direction -2", 2, -2, Cell{}},
      {"direction 1 plus 256", 2, 0x101, Cell{}},
      {"direction max", 2, kMax32, Cell{}},
      {"moved this pass", 4, 14, Cell{Colour::kBrown, Direction::kLeft, /*moved=*/true}},
      {"empty with a direction", 0, 3, Cell{Colour::kEmpty, Direction::kRight}},
      {"empty, moved", 0, 12, Cell{Colour::kEmpty, Direction::kUp, /*moved=*/true}},
      {"orange", 10, 0, Cell{Colour::kOrange}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    BoardBytes bytes = LanesBoard().ToBytes();
    // Works out to (6 * 16 + 4) * 8 = 800; the colour takes bytes 800 to 803 and the direction 804
    // to 807.
    const std::size_t at = ((7 - 1) * kBoardSize + (5 - 1)) * 8;  // cell (7, 5)
    PutLe32Signed(&bytes[at], c.colour);
    PutLe32Signed(&bytes[at + 4], c.direction);
    const std::optional<Board> board = Board::FromBytes(bytes);
    ASSERT_TRUE(board.has_value());
    // The whole board is compared, so mending one cell must leave its neighbours as they were.
    Board expected = LanesBoard();
    expected.at(7, 5) = c.cell;
    EXPECT_EQ(*board, expected);
  }
}

TEST(BoardBytes, WrongLengthIsRefused) {
  // Larger than the longest size tried, so each span stays inside the buffer. Zero bytes decode to
  // valid empty cells, which leaves the length as the only ground for refusal; 2064 is a whole
  // number of cells, yet two too many.
  const std::vector<std::uint8_t> bytes(2100, 0);
  for (std::size_t size :
       {std::size_t{0}, std::size_t{2047}, std::size_t{2049}, std::size_t{2064}}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(Board::FromBytes(std::span(bytes.data(), size)).has_value());
  }
  EXPECT_TRUE(Board::FromBytes(std::span(bytes.data(), 2048)).has_value());
}

TEST(Regions, LaneSpots) {
  // Positions count outward from the field, so row 3 is position 1 of the top lane and row 1 is
  // position 3, while on the right column 14 is position 1. The cells without a spot include (4,
  // 4) and (3, 3), just inside and just outside the field's corner.
  struct {
    int i, j;
    std::optional<LaneSpot> spot;
  } const kCases[] = {
      {7, 1, LaneSpot{Lane::kTop, 7, 3}},
      {7, 3, LaneSpot{Lane::kTop, 7, 1}},
      {4, 2, LaneSpot{Lane::kTop, 4, 2}},
      {7, 14, LaneSpot{Lane::kBottom, 7, 1}},
      {13, 16, LaneSpot{Lane::kBottom, 13, 3}},
      {1, 5, LaneSpot{Lane::kLeft, 5, 3}},
      {3, 13, LaneSpot{Lane::kLeft, 13, 1}},
      {14, 4, LaneSpot{Lane::kRight, 4, 1}},
      {16, 9, LaneSpot{Lane::kRight, 9, 3}},
      {7, 7, std::nullopt},
      {4, 4, std::nullopt},
      {15, 2, std::nullopt},
      {3, 3, std::nullopt},
      {14, 16, std::nullopt},
      {0, 5, std::nullopt},
      {7, 17, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.i << "," << c.j);
    EXPECT_EQ(LaneSpotOf(c.i, c.j), c.spot);
    // LaneCell must undo LaneSpotOf; cells without a spot have nothing to turn back.
    if (c.spot) {
      EXPECT_EQ(LaneCell(c.spot->lane, c.spot->line, c.spot->position), (Pos{c.i, c.j}));
    }
  }
}

TEST(Regions, CornersAndEntryCells) {
  int corners = 0;
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) corners += IsCorner(i, j);
  }
  // Four corners of 3 x 3 cells.
  EXPECT_EQ(corners, 36);
  EXPECT_TRUE(IsCorner(15, 2));
  EXPECT_EQ(FieldCell(Lane::kTop, 7, 1), (Pos{7, 4}));
  EXPECT_EQ(FieldCell(Lane::kBottom, 7, 1), (Pos{7, 13}));
  // Depth 1 is column 4 from the left, so depth 3 is column 6; from the right, depth 10 is 13 - 9
  // = column 4.
  EXPECT_EQ(FieldCell(Lane::kLeft, 9, 3), (Pos{6, 9}));
  EXPECT_EQ(FieldCell(Lane::kRight, 9, 10), (Pos{4, 9}));
}

TEST(LineHasBlock, LooksAlongTheWholeFieldLine) {
  struct {
    const char* name;
    Pos block;  // one field block, or {0, 0} for none
    Pos asked;
    bool expected;
  } const kCases[] = {
      {"row 7 from the left, block at the far end", {13, 7}, {3, 7}, true},
      {"row 7 from the right", {4, 7}, {14, 7}, true},
      {"column 7 from the top", {7, 13}, {7, 3}, true},
      {"column 7 from the bottom", {7, 4}, {7, 14}, true},
      {"block in another row", {5, 8}, {3, 7}, false},
      {"empty field", {0, 0}, {3, 7}, false},
      {"position 2 asks nothing", {5, 7}, {2, 7}, false},
      {"a field cell asks nothing", {5, 7}, {5, 7}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Board board = LanesBoard();
    // {0, 0} is off the board, where Board::at must not be called, so that case leaves the field
    // empty.
    if (c.block.i != 0) board.at(c.block) = Block(1);
    EXPECT_EQ(LineHasBlock(board, c.asked.i, c.asked.j), c.expected);
  }
}

TEST(CanStep, ByDirection) {
  Board board = LanesBoard();
  board.at(8, 8) = Block(2);
  using enum Direction;
  // The block at (8, 8) is the obstacle approached from all four sides. The moved case repeats (8,
  // 7) going up, which can step without the flag, so the flag alone decides it.
  struct {
    Pos cell;
    Direction direction;
    bool moved;
    bool expected;
  } const kCases[] = {
      {{8, 7}, kDown, false, false},   {{8, 7}, kUp, false, true},
      {{8, 7}, kRight, false, true},   {{7, 8}, kRight, false, false},
      {{9, 8}, kLeft, false, false},   {{8, 9}, kUp, false, false},
      {{8, 9}, kDown, false, true},    {{8, 7}, kNone, false, false},
      {{8, 7}, kUp, true, false},       // already moved this pass
      {{13, 8}, kRight, false, false},  // the lane beyond is full
      {{7, 1}, kUp, false, false},      // off the board
      {{16, 7}, kRight, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.cell.i << "," << c.cell.j << " dir "
                                      << static_cast<int>(c.direction) << " moved " << c.moved);
    // A copy for each case keeps the block placed by one case out of the next.
    Board b = board;
    b.at(c.cell) = Cell{Colour::kGreen, c.direction, c.moved};
    EXPECT_EQ(CanStep(b, c.cell.i, c.cell.j), c.expected);
  }
}

TEST(NoPushLeft, OnlyWhenNoLineCanTakeABlock) {
  Board board = LanesBoard();
  EXPECT_TRUE(NoPushLeft(board)) << "an empty field ends the game";
  // Every entry cell taken except those of column 7, and column 7 holds no block.
  SetField(board, R"(
    1 2 3 . 5 1 2 3 4 5
    2 . . . . . . . . 1
    3 . . . . . . . . 2
    4 . . . . . . . . 3
    5 . . . . . . . . 4
    1 . . . . . . . . 5
    2 . . . . . . . . 1
    3 . . . . . . . . 2
    4 . . . . . . . . 3
    5 1 2 . 4 5 1 2 3 4)");
  // Two different reasons close the lines here: the others have a block on the entry cell, while
  // column 7 is open at both ends but holds nothing to push against.
  EXPECT_TRUE(NoPushLeft(board));
  EXPECT_FALSE(FieldCleared(board));
  // A single block anywhere in column 7 opens it. With (7, 5), one block fits from the top, at (7,
  // 4), and eight from the bottom.
  for (Pos p : {Pos{7, 8}, Pos{7, 5}, Pos{7, 12}}) {
    Board b = board;
    b.at(p) = Block(1);
    EXPECT_FALSE(NoPushLeft(b)) << "block at " << p.i << "," << p.j;
  }
  Board b = board;
  b.at(13, 9) = Cell{};  // the right entry of row 9 opens; row 9 still holds (4, 9)
  EXPECT_FALSE(NoPushLeft(b));
}

TEST(PushReach, CountsEmptyCellsFromTheEntry) {
  Board board = LanesBoard();
  // From the top, rows 4 to 6 are free, a reach of 3; from the bottom, rows 13 to 8 give 6. Asking
  // for 2 shows the cap at `wanted`, and asking for 10 shows the real room.
  board.at(7, 7) = Block(1);
  EXPECT_EQ(PushReach(board, Lane::kTop, 7, 3), 3);
  EXPECT_EQ(PushReach(board, Lane::kTop, 7, 2), 2);
  EXPECT_EQ(PushReach(board, Lane::kTop, 7, 10), 3);
  EXPECT_EQ(PushReach(board, Lane::kBottom, 7, 3), 3);
  EXPECT_EQ(PushReach(board, Lane::kBottom, 7, 10), 6);
  EXPECT_EQ(PushReach(board, Lane::kLeft, 7, 3), 3);
  EXPECT_EQ(PushReach(board, Lane::kLeft, 8, 3), 0) << "row 8 holds no block";
  // Counting stops at the first block: with the entry cell taken the reach is 0, although rows 5
  // and 6 are still empty.
  board.at(7, 4) = Block(2);
  EXPECT_EQ(PushReach(board, Lane::kTop, 7, 3), 0);
}

}  // namespace
}  // namespace vantora::engine
