// The hover preview: which lane cells a pointer marks, and when marks are cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::GameFixture;
using testing::LaneName;
using testing::LanesBoard;
using testing::LinePicture;
using testing::LinePictureOf;
using testing::SetLine;

void HoverOver(Play& play, Pos cell) { HoverAt(play, cell); }

bool AnyLaneMark(const Board& board) {
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      if (LaneSpotOf(i, j) && board.at(i, j).direction != Direction::kNone) return true;
    }
  }
  return false;
}

TEST(Hover, MarksWhatAClickWouldPush) {
  struct {
    const char* name;
    int position;  // of the pointer in the lane line
    const char* line;
    const char* marked;
  } const kCases[] = {
      {"far blocks, pointer at the edge", 3,  //
       "1 2 3 | . . . . . . 4 5 . . | 1 2 3", "1> 2> 3> | . . . . . . 4 5 . . | 1 2 3"},
      {"far blocks, pointer in the middle", 2, "1 2 3 | . . . . . . 4 5 . . | 1 2 3",
       "1 2> 3> | . . . . . . 4 5 . . | 1 2 3"},
      {"far blocks, pointer next to the field", 1, "1 2 3 | . . . . . . 4 5 . . | 1 2 3",
       "1 2 3> | . . . . . . 4 5 . . | 1 2 3"},
      {"block on the second field cell", 3, "1 2 3 | . 4 . . . . . . . . | 1 2 3",
       "1 2 3> | . 4 . . . . . . . . | 1 2 3"},
      {"block on the third field cell", 3, "1 2 3 | . . 4 . . . . . . . | 1 2 3",
       "1 2> 3> | . . 4 . . . . . . . | 1 2 3"},
      {"block on the entry cell", 3, "1 2 3 | 4 . . . . . . . . . | 1 2 3",
       "1 2 3 | 4 . . . . . . . . . | 1 2 3"},
      {"no block in the field line", 3, "1 2 3 | . . . . . . . . . . | 1 2 3",
       "1 2 3 | . . . . . . . . . . | 1 2 3"},
      {"block on the far edge", 3, "1 2 3 | . . . . . . . . . 4 | 1 2 3",
       "1> 2> 3> | . . . . . . . . . 4 | 1 2 3"},
  };
  for (Lane lane : kLanes) {
    for (int line : {4, 7, 13}) {
      for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << LaneName(lane) << " line " << line << ": " << c.name);
        GameFixture f;
        f.board() = LanesBoard();
        SetLine(f.board(), lane, line, c.line);
        HoverOver(f.play, LaneCell(lane, line, c.position));
        EXPECT_EQ(LinePicture(f.board(), lane, line), LinePictureOf(lane, line, c.marked));
        const bool marks = std::string(c.marked).find('>') != std::string::npos;
        EXPECT_EQ(f.state.marks_shown, marks);
        // Marks are painted from the field outward, then the board is shown.
        std::vector<std::string> expected;
        for (int p = 1; p <= 3; ++p) {
          const Pos cell = LaneCell(lane, line, p);
          if (f.board().at(cell).direction != Direction::kNone) {
            expected.push_back(std::to_string(cell.i) + "," + std::to_string(cell.j));
          }
        }
        EXPECT_EQ(f.view.PaintedCells(), expected);
        EXPECT_EQ(f.view.log().back(), "repaint");
      }
    }
  }
}

TEST(Hover, NextCallClearsAllLaneMarksFirst) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 10) = Block(1);
  HoverOver(f.play, {7, 1});
  ASSERT_TRUE(f.state.marks_shown);
  f.view.Clear();

  HoverOver(f.play, {8, 8});  // the field: marks nothing
  EXPECT_FALSE(AnyLaneMark(f.board()));
  EXPECT_FALSE(f.state.marks_shown);
  const std::vector<std::string> painted = f.view.PaintedCells();
  ASSERT_EQ(painted.size(), 120u);
  // k = 4 first, the three depths of its four lane lines from the field outward.
  EXPECT_EQ(std::vector<std::string>(painted.begin(), painted.begin() + 8),
            (std::vector<std::string>{"3,4", "14,4", "4,3", "4,14", "2,4", "15,4", "4,2", "4,15"}));
  EXPECT_EQ(painted.back(), "13,16");

  f.view.Clear();
  HoverOver(f.play, {8, 9});
  EXPECT_EQ(f.view.log(), std::vector<std::string>{"repaint"}) << "nothing to clear";
}

TEST(Hover, WithoutMarksShownOldArrowsStay) {
  // A block pushed out of the field shows its arrow at lane position 1. It stays until a hover
  // call that finds marks_shown set, or a move off the board.
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 10) = Block(1);
  f.board().at(7, 14).direction = Direction::kDown;
  HoverOver(f.play, {7, 7});
  EXPECT_EQ(f.board().at(7, 14).direction, Direction::kDown);
  f.state.marks_shown = true;
  HoverOver(f.play, {7, 7});
  EXPECT_EQ(f.board().at(7, 14).direction, Direction::kNone);
}

TEST(Hover, FieldCornersAndNextBlockMarkNothing) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(8, 8) = Block(1);  // every line through (8, 8) could take a push
  for (Pos p : {Pos{8, 8}, Pos{4, 4}, Pos{15, 2}, Pos{1, 1}, Pos{3, 3}, Pos{14, 14}, Pos{16, 1}}) {
    SCOPED_TRACE(::testing::Message() << p.i << "," << p.j);
    HoverOver(f.play, p);
    EXPECT_FALSE(AnyLaneMark(f.board()));
    EXPECT_FALSE(f.state.marks_shown);
  }
}

TEST(Hover, PointerBeyondTheBoardCountsAsTheOutermostCell) {
  struct {
    Pos cell;
    std::vector<Pos> marked;
  } const kCases[] = {
      {{0, 8}, {{3, 8}, {2, 8}, {1, 8}}},        // left of the board
      {{-1, 8}, {{3, 8}, {2, 8}, {1, 8}}},       // further left
      {{19, 8}, {{14, 8}, {15, 8}, {16, 8}}},    // right of it
      {{8, -2}, {{8, 3}, {8, 2}, {8, 1}}},       // above
      {{8, 157}, {{8, 14}, {8, 15}, {8, 16}}},   // below
      {{0, 19}, {}},                             // past a corner
      {{20, 0}, {}},                             // no column there
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.cell.i << "," << c.cell.j);
    GameFixture f;
    f.board() = LanesBoard();
    f.board().at(8, 8) = Block(1);
    HoverAt(f.play, c.cell);
    std::vector<Pos> marked;
    for (int i = 1; i <= kBoardSize; ++i) {
      for (int j = 1; j <= kBoardSize; ++j) {
        if (f.board().at(i, j).direction != Direction::kNone) marked.push_back({i, j});
      }
    }
    std::vector<Pos> expected = c.marked;
    std::sort(expected.begin(), expected.end(),
              [](Pos a, Pos b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    EXPECT_EQ(marked, expected);
  }
}

TEST(Hover, ClearHoverClearsEverythingAndKeepsMarksShown) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 10) = Block(1);
  f.board().at(7, 14).direction = Direction::kDown;  // an arrow left by a push-out
  HoverOver(f.play, {7, 1});
  f.view.Clear();
  ClearHover(f.play);
  EXPECT_FALSE(AnyLaneMark(f.board()));
  EXPECT_TRUE(f.state.marks_shown);
  EXPECT_EQ(f.view.Count("cell "), 120);
  EXPECT_EQ(f.view.log().back(), "repaint");

  f.state.marks_shown = false;
  f.board().at(7, 14).direction = Direction::kDown;
  ClearHover(f.play);
  EXPECT_FALSE(AnyLaneMark(f.board()));
  EXPECT_FALSE(f.state.marks_shown);
}

TEST(Hover, NeverMarksACornerCellOfALoadedBoard) {
  // A saved board may have an empty lane cell. The corner cell (2, 3) must still never be marked:
  // it belongs to no lane line.
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(2, 4) = Cell{};
  HoverOver(f.play, {2, 2});
  EXPECT_FALSE(f.state.marks_shown);
  EXPECT_EQ(f.board().at(2, 3).direction, Direction::kNone);
  EXPECT_EQ(f.board().at(3, 2).direction, Direction::kNone);
}

}  // namespace
}  // namespace vantora::engine
