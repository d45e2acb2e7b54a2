// What painting a cell shows, for every kind of cell content.
#include "engine/cell_look.h"

#include <gtest/gtest.h>

#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using Kind = CellLook::Kind;

// Checks the picture chosen for a cell, first from LookOfCell alone and then through a full
// repaint of a game. The table puts one cell on an empty board and compares the whole CellLook.
// The repaint test counts the cell lines its view recorded, so cells that paint nothing must be
// missing there.
CellLook Block(int frame) { return {Kind::kBlock, frame, {}}; }
CellLook Empty(Rgb fill) { return {Kind::kEmpty, 0, fill}; }
const CellLook kNothing{};

TEST(CellLook, Table) {
  using enum Colour;
  using enum Direction;
  constexpr bool kMoved = true;
  // A block's frame is (colour - 1) * 5 plus its arrow offset: green right is 2 * 5 + 1 = 11, and
  // orange down is 9 * 5 + 4 = 49, the last frame.
  struct {
    const char* name;
    Pos pos;
    Cell cell;
    bool show_next;
    CellLook look;
  } const kCases[] = {
      {"still red", {7, 7}, {kRed}, true, Block(0)},
      {"green right", {7, 7}, {kGreen, kRight}, true, Block(11)},
      {"green left", {7, 7}, {kGreen, kLeft}, true, Block(12)},
      {"green up", {7, 7}, {kGreen, kUp}, true, Block(13)},
      {"green down", {7, 7}, {kGreen, kDown}, true, Block(14)},
      {"moved down shows down", {7, 7}, {kGreen, kDown, kMoved}, true, Block(14)},
      {"moved up shows up", {7, 7}, {kGreen, kUp, kMoved}, true, Block(13)},
      {"moved right", {7, 7}, {kGreen, kRight, kMoved}, true, Block(11)},
      {"moved left", {7, 7}, {kGreen, kLeft, kMoved}, true, Block(12)},
      {"orange down, last frame", {7, 7}, {kOrange, kDown}, true, Block(49)},
      {"lane mark", {7, 3}, {kBlue, kDown}, false, Block(9)},
      {"next block shown", {15, 2}, {kBrown}, true, Block(15)},
      {"next block hidden", {15, 2}, {kBrown}, false, kNothing},
      {"other corner never", {1, 1}, {kBrown}, true, kNothing},
      {"corner beside next", {16, 2}, {kBrown}, true, kNothing},
      {"empty field", {7, 7}, {}, true, Empty({0, 0, 0})},
      {"empty field keeping a direction", {7, 7}, {kEmpty, kRight}, true, Empty({0, 0, 0})},
      {"empty lane", {7, 2}, {}, true, Empty({0, 31, 15})},
      {"empty next block", {15, 2}, {}, true, Empty({0, 0, 0})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.at(c.pos) = c.cell;
    EXPECT_EQ(LookOfCell(board, c.pos.i, c.pos.j, c.show_next), c.look);
  }
  // CellLook carries no border colour, so the constant is checked by itself.
  EXPECT_EQ(kEmptyBorder, (Rgb{63, 63, 63}));
  // Cells off the board must give nothing before the board is read, as Board::at accepts only
  // cells on it.
  EXPECT_EQ(LookOfCell(Board{}, 0, 5, true), kNothing);
  EXPECT_EQ(LookOfCell(Board{}, 5, 17, true), kNothing);
}

TEST(CellLook, GameSkipsCellsThatPaintNothing) {
  testing::GameFixture f;
  f.options.set_show_next(false);
  f.board() = testing::LanesBoard();
  DrawAllCells(f.play);
  // 120 lane cells and 100 field cells; no corner, and no next block while it is hidden.
  EXPECT_EQ(f.view.Count("cell "), 220);
  EXPECT_EQ(f.view.Count("cell 15,2"), 0);
  // Drops the first repaint's lines; otherwise the next count would include them.
  f.view.Clear();
  f.options.set_show_next(true);
  DrawAllCells(f.play);
  EXPECT_EQ(f.view.Count("cell "), 221);
  // Frame 25 is (6 - 1) * 5 + 0, a block of colour 6 without a direction.
  EXPECT_EQ(f.view.Count("cell 15,2 block 25"), 1);
}

}  // namespace
}  // namespace vantora::engine
