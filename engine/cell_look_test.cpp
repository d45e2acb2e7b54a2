// What painting a cell shows, for every kind of cell content.
#include "engine/cell_look.h"

#include <gtest/gtest.h>

#include "engine/test_board.h"

namespace vantora::engine {
namespace {

using Kind = CellLook::Kind;

CellLook Block(int frame) { return {Kind::kBlock, frame, {}}; }
CellLook Empty(Rgb fill) { return {Kind::kEmpty, 0, fill}; }
const CellLook kNothing{};

TEST(CellLook, Table) {
  struct {
    const char* name;
    Pos pos;
    Cell cell;
    int show_next;
    CellLook look;
  } const kCases[] = {
      {"still red", {7, 7}, {1, 0}, 1, Block(0)},
      {"green right", {7, 7}, {3, 3}, 1, Block(11)},
      {"green left", {7, 7}, {3, 4}, 1, Block(12)},
      {"green up", {7, 7}, {3, 2}, 1, Block(13)},
      {"green down", {7, 7}, {3, 1}, 1, Block(14)},
      {"moved down shows down", {7, 7}, {3, 11}, 1, Block(14)},
      {"moved up shows up", {7, 7}, {3, 12}, 1, Block(13)},
      {"moved right", {7, 7}, {3, 13}, 1, Block(11)},
      {"moved left", {7, 7}, {3, 14}, 1, Block(12)},
      {"orange down, last frame", {7, 7}, {10, 1}, 1, Block(49)},
      {"lane mark", {7, 3}, {2, 1}, 0, Block(9)},
      {"next block shown", {15, 2}, {4, 0}, 1, Block(15)},
      {"next block hidden", {15, 2}, {4, 0}, 0, kNothing},
      {"other corner never", {1, 1}, {4, 0}, 1, kNothing},
      {"corner beside next", {16, 2}, {4, 0}, 1, kNothing},
      {"empty field", {7, 7}, {0, 0}, 1, Empty({0, 0, 0})},
      {"empty field keeping a direction", {7, 7}, {0, 3}, 1, Empty({0, 0, 0})},
      {"empty lane", {7, 2}, {0, 0}, 1, Empty({0, 31, 15})},
      {"empty next block", {15, 2}, {0, 0}, 1, Empty({0, 0, 0})},
      {"direction 5", {7, 7}, {3, 5}, 1, kNothing},
      {"direction 10", {7, 7}, {3, 10}, 1, kNothing},
      {"direction 15", {7, 7}, {3, 15}, 1, kNothing},
      {"direction -1", {7, 7}, {3, -1}, 1, kNothing},
      {"colour 11", {7, 7}, {11, 0}, 1, kNothing},
      {"colour -1", {7, 7}, {-1, 0}, 1, kNothing},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.at(c.pos) = c.cell;
    EXPECT_EQ(LookOfCell(board, c.pos.i, c.pos.j, c.show_next), c.look);
  }
  EXPECT_EQ(kEmptyBorder, (Rgb{63, 63, 63}));
  EXPECT_EQ(LookOfCell(Board{}, 0, 5, 1), kNothing);
  EXPECT_EQ(LookOfCell(Board{}, 5, 17, 1), kNothing);
}

TEST(CellLook, GameSkipsCellsThatPaintNothing) {
  testing::GameFixture f;
  f.options.set_show_next(0);
  f.board() = testing::LanesBoard();
  f.game.DrawAllCells();
  // 120 lane cells and 100 field cells; no corner, and no next block while it is hidden.
  EXPECT_EQ(f.view.Count("cell "), 220);
  EXPECT_EQ(f.view.Count("cell 15,2"), 0);
  f.view.Clear();
  f.options.set_show_next(1);
  f.game.DrawAllCells();
  EXPECT_EQ(f.view.Count("cell "), 221);
  EXPECT_EQ(f.view.Count("cell 15,2 block 25"), 1);
}

}  // namespace
}  // namespace vantora::engine
