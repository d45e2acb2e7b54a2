// Levels: bands of colours, the fixed pattern, random blocks, the deal of lanes and of new games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/level_plan.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::FieldPicture;
using testing::FieldPictureOf;
using testing::GameFixture;
using testing::LanesBoard;

// The board has 16 by 16 cells and the field 10 by 10, so 256 - 100 = 156. The corners count among
// them: dealing makes a draw for each corner cell too, though all but the next-block cell are
// never painted.
constexpr int kCellsOutsideField = 156;

// Inputs straddle each band edge, since the plan works on level - 1: level 91 gives 90, hence one
// extra colour and remainder 0. Level 541 gives 540, past the last band, so it keeps 89 random
// blocks and still deals lanes. For -5 colours at level 200, 199 gives two extra and remainder 19;
// the sum -3 is raised to 1. The largest int checks that the cap is tested without adding to
// colour_count, which would overflow.
TEST(PlanLevel, BandsAndTheCapAtTenColours) {
  struct {
    int colour_count;
    std::int64_t level;
    int colours;
    int random_blocks;
    bool deals_lanes;
  } const kCases[] = {
      {5, 1, 5, 0, false},
      {5, 2, 5, 1, false},
      {5, 90, 5, 89, false},
      {5, 91, 6, 0, true},
      {5, 92, 6, 1, false},
      {5, 181, 7, 0, true},
      {5, 271, 8, 0, true},
      {5, 361, 9, 0, true},
      {5, 451, 10, 0, true},
      {5, 540, 10, 89, false},
      {5, 541, 10, 89, true},
      {5, 542, 10, 89, false},
      {5, 631, 10, 89, false},
      {5, 1000000, 10, 89, false},
      {8, 300, 10, 29, false},  // three extra colours by band, capped to two
      {7, 95, 8, 4, false},
      {10, 1, 10, 0, false},
      {10, 91, 10, 0, true},
      // What a loaded game may hold:
      {3, 1, 3, 0, false},
      {0, 1, 1, 0, false},
      {-5, 200, 1, 19, false},
      {99, 1, 10, 0, false},
      {5, 0, 5, 0, false},
      {5, -7, 5, 0, false},
      {2147483647, 600, 10, 89, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.colour_count << " colours, level " << c.level);
    const LevelPlan plan = PlanLevel(c.colour_count, c.level);
    EXPECT_EQ(plan.colours, c.colours);
    EXPECT_EQ(plan.random_blocks, c.random_blocks);
    EXPECT_EQ(plan.deals_lanes, c.deals_lanes);
  }
}

TEST(NewGame, DealsLanesAndPlacesThePattern) {
  struct {
    int colour_count;
    const char* field;
  } const kCases[] = {
      {5, R"(. . . . . . . . . .
             . . . . . . . . . .
             . . . . . . . . . .
             . . . . . . . . . .
             . . . 5 . . . . . .
             . . . 4 . . 1 . . .
             . . . . 3 2 . . . .
             . . . . . . . . . .
             . . . . . . . . . .
             . . . . . . . . . .)"},
      {10, R"(. . . . . . . . . .
              . . . . . . . . . .
              . . . . . . . . . .
              . . . . 6 7 . . . .
              . . . 5 . 9 8 . . .
              . . . 4 A . 1 . . .
              . . . . 3 2 . . . .
              . . . . . . . . . .
              . . . . . . . . . .
              . . . . . . . . . .)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.colour_count);
    GameFixture f;
    // Score, level, undo and a field block are all set to something a new game must not keep, so a
    // reset that is left out shows up below.
    f.state.colour_count = c.colour_count;
    f.state.score.Set(4321);
    f.state.level.Set(77);
    f.state.undo_available = true;
    f.board().at(8, 8) = Block(3);
    f.board().at(5, 5) =
        Cell{Colour::kEmpty, Direction::kUp};  // an empty cell that kept a direction keeps it
    // Each draw gives the highest value its bound allows, and a block's colour is the draw plus
    // one, so every cell outside the field should get colour colour_count.
    f.rng.Queue(std::vector<int>(kCellsOutsideField, c.colour_count - 1));
    DealNewGame(f.play);
    // Exactly 156 draws also proves that the field takes none: level 1 has no random blocks and
    // its pattern is fixed.
    EXPECT_EQ(f.rng.bounds(), std::vector<int>(kCellsOutsideField, c.colour_count));
    EXPECT_EQ(f.board().at(5, 5).direction, Direction::kUp);
    // The kept direction has been checked on its own; clearing it leaves only the pattern to
    // compare.
    f.board().at(5, 5).direction = Direction::kNone;
    EXPECT_EQ(FieldPicture(f.board()), FieldPictureOf(c.field));
    EXPECT_EQ(f.board().at(1, 1), Block(c.colour_count));
    EXPECT_EQ(f.board().at(kNextBlockCell), Block(c.colour_count));
    EXPECT_EQ(f.state.level.Text(), "1");
    EXPECT_EQ(f.state.score.Text(), "0");
    EXPECT_FALSE(f.state.undo_available);
    EXPECT_EQ(f.view.Events(), (std::vector<std::string>{"digits", "panel"}));
  }
}

TEST(DealBoard, PaintsEveryCellAndKeepsFieldDirections) {
  GameFixture f;
  // The deal must take this block's colour away but leave its direction.
  f.board().at(7, 7) = Block(2, Direction::kDown);
  f.rng.Queue(std::vector<int>(kCellsOutsideField, 0));
  DealBoard(f.play, 0);  // brought up to one colour
  EXPECT_EQ(f.rng.bounds(), std::vector<int>(kCellsOutsideField, 1));
  EXPECT_EQ(f.board().at(7, 7), (Cell{Colour::kEmpty, Direction::kDown}));
  EXPECT_EQ(f.board().at(16, 16), Block(1));
  // All 256 cells are painted, column by column; the corners other than the next block paint
  // nothing and so are not passed on.
  const std::vector<std::string> painted = f.view.PaintedCells();
  // Four corners of 3 by 3 make 36 cells, less the next-block cell 35. Column 1 therefore starts
  // at row 4 and column 16 ends at row 13.
  EXPECT_EQ(painted.size(), 256u - 35u);
  EXPECT_EQ(painted.front(), "1,4");
  EXPECT_EQ(painted.back(), "16,13");

  GameFixture g;
  // The mirror case: 15 colours are brought down to ten, for which 9 is the highest draw.
  g.rng.Queue(std::vector<int>(kCellsOutsideField, 9));
  DealBoard(g.play, 15);
  EXPECT_EQ(g.rng.bounds(), std::vector<int>(kCellsOutsideField, 10));
}

// Draws 0 to 9 stand for field columns and rows 4 to 13, and the search begins one cell after the
// drawn one. Draws 2 and 3 give (6, 7); the next cell (7, 7) is taken, so the block lands on (8,
// 7).
TEST(SetUpLevel, RandomBlocksStepOnFromTheDrawnCell) {
  struct {
    const char* name;
    int column_draw, row_draw;
    Pos expected;
  } const kCases[] = {
      {"next cell to the right", 0, 0, {5, 4}},
      {"wraps to the next row", 9, 0, {4, 5}},
      {"wraps from the last cell to the first", 9, 9, {4, 4}},
      {"skips taken cells", 2, 3, {8, 7}},  // (7, 7) is taken
      {"skips the pattern", 2, 5, {8, 9}},  // (7, 9) holds colour 4
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.board() = LanesBoard();
    f.board().at(7, 7) = Block(8);
    ASSERT_TRUE(f.state.level.SetText("2"));
    // Level 2 has one random block, which takes three draws in this order: column, row, colour.
    // The 2 makes colour 3.
    f.rng.Queue({c.column_draw, c.row_draw, 2});
    EXPECT_TRUE(SetUpLevel(f.play)) << "level 2 asks for the automatic save";
    EXPECT_EQ(f.board().at(c.expected), Block(3));
    EXPECT_EQ(f.rng.bounds(), (std::vector<int>{10, 10, 5}));
  }
}

TEST(SetUpLevel, DrawnCellIsTriedLast) {
  GameFixture f;
  // A field full of two colours in a checkerboard (no group under sides) but for (6, 6).
  for (int i = 4; i <= 13; ++i) {
    // Colours 7 and 8 are outside the five in play, so neither the pattern nor the random block
    // can complete a group with them.
    for (int j = 4; j <= 13; ++j) f.board().at(i, j) = Block((i + j) % 2 ? 7 : 8);
  }
  f.board().at(6, 6) = Cell{};
  // The pattern's colours 1 to 5 replace five cells; level 2 adds one block.
  ASSERT_TRUE(f.state.level.SetText("2"));
  // The draw names (6, 6), the only free cell. The search starts at (7, 6), wraps past the end of
  // the field and comes back to it as the hundredth cell tried.
  f.rng.Queue({2, 2, 0});
  SetUpLevel(f.play);
  EXPECT_EQ(f.board().at(6, 6), Block(1));
}

TEST(SetUpLevel, GroupsOfTheNewLevelGoAtOnce) {
  GameFixture f;
  f.board() = LanesBoard();
  ASSERT_TRUE(f.state.level.SetText("3"));
  // Starting from 100 shows that the group's three points are added to the score the player brings
  // along.
  f.state.score.Set(100);
  // Two random blocks of colour 5 on (7, 7) and (7, 6), above the pattern's 5 on (7, 8).
  f.rng.Queue({2, 3, 4, 2, 2, 4});
  SetUpLevel(f.play);
  EXPECT_EQ(FieldPicture(f.board()), FieldPictureOf(R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . 4 . . 1 . . .
    . . . . 3 2 . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)"));
  EXPECT_EQ(f.state.score.Text(), "103");
  EXPECT_EQ(f.view.Events(), (std::vector<std::string>{"effect Destroy", "digits", "panel"}));
}

// Level 91 has no random blocks, so all its draws go to the deal. Unlike field cells, a dealt lane
// cell loses its direction, as the old mark on (7, 1) shows.
TEST(SetUpLevel, BandStartDealsTheLanesWithOneMoreColour) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 1).direction = Direction::kDown;
  ASSERT_TRUE(f.state.level.SetText("91"));
  f.rng.Queue(std::vector<int>(kCellsOutsideField, 5));
  SetUpLevel(f.play);
  EXPECT_EQ(f.rng.bounds(), std::vector<int>(kCellsOutsideField, 6));
  EXPECT_EQ(f.board().at(7, 1), Block(6));
  EXPECT_EQ(f.board().at(8, 7), Block(6)) << "the pattern holds colour 6 too";
  EXPECT_EQ(f.board().at(9, 7), (Cell{})) << "but not colour 7";
}

// Nothing is queued for the generator: level 1 deals no lanes and places no random blocks, so its
// set-up needs no draw.
TEST(SetUpLevel, LevelOneNeverAsksForTheAutomaticSave) {
  GameFixture f;
  EXPECT_FALSE(SetUpLevel(f.play));
  ASSERT_TRUE(f.state.level.SetText("1"));
  EXPECT_FALSE(SetUpLevel(f.play));
}

TEST(GameState, LevelAndScoreTextsRefuseNonsense) {
  GameFixture f;
  EXPECT_TRUE(f.state.level.SetText("12"));
  EXPECT_TRUE(f.state.score.SetText("0345"));
  // A refused text must leave the value alone, so these run after a good one has been stored and
  // the last two checks look for it. Level refuses 0, as levels count from 1.
  for (const char* bad : {"", "0", "-1", "1.5", "abc"}) {
    EXPECT_FALSE(f.state.level.SetText(bad)) << bad;
  }
  for (const char* bad : {"", "-1", "1 000", "x"}) {
    EXPECT_FALSE(f.state.score.SetText(bad)) << bad;
  }
  EXPECT_EQ(f.state.level.Text(), "12");
  EXPECT_EQ(f.state.score.Text(), "345");
}

}  // namespace
}  // namespace vantora::engine
