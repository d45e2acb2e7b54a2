// Sliding: where blocks stop, the order of their steps, and push-outs into the lanes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::FieldPicture;
using testing::GameFixture;
using testing::LanesBoard;
using testing::LinePicture;
using testing::LinePictureOf;
using testing::SetField;
using testing::SetLine;

struct SlideCase {
  const char* name;
  const char* before;
  const char* after;
};

TEST(Slide, WhereBlocksStop) {
  const SlideCase kCases[] = {
      {"a block pushed down stops above the only block of its column",
       R"(. 1v . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . 2  . . . . . . . .)",
       R"(. .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . .  . . . . . . . .
          . 1v . . . . . . . .
          . 2  . . . . . . . .)"},
      {"two blocks moving toward each other stop side by side",
       R"(. . . . .  . . . .  .
          . . . . .  . . . .  .
          . . . . .  . . . .  .
          . . . . .  . . . .  .
          . 3> . . . . . 4< . .
          . . . . .  . . . .  .
          . . . . .  . . . .  .
          . . . . .  . . . .  .
          . . . . .  . . . .  .
          . . . . .  . . . .  .)",
       R"(. . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . 3> 4< . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .
          . . . . .  .  . . . .)"},
      {"still blocks never move, free cells or not",
       R"(. . . . . . . . . .
          . 1 . . . . . . . .
          . . . . . . . . . .
          . . . . 2 . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . 3 . .
          . . . . . . . . . .
          . . . . . . . . . .)",
       R"(. . . . . . . . . .
          . 1 . . . . . . . .
          . . . . . . . . . .
          . . . . 2 . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . 3 . .
          . . . . . . . . . .
          . . . . . . . . . .)"},
      {"a block on the bottom edge moving right is not pushed out downward",
       R"(. . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . 1> 2 . . . . . . .)",
       R"(. . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . 1> 2 . . . . . . .)"},
  };
  for (const SlideCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.board() = LanesBoard();
    SetField(f.board(), c.before);
    SlideBlocks(f.play);
    Board expected = LanesBoard();
    SetField(expected, c.after);
    EXPECT_EQ(FieldPicture(f.board()), FieldPicture(expected));
    EXPECT_EQ(testing::BoardPicture(f.board()), testing::BoardPicture(expected))
        << "no lane cell changes";
  }
}

// The lane line around the edge block: a push-out moves it outward by one and loses the block
// on the board edge. Seen from the lane the block goes into, in relative directions.
TEST(Slide, PushOutAtEveryEdge) {
  struct {
    Lane lane;   // the lane the block leaves into
    Pos corner;  // the edge block (13, 13) or (4, 4)
  } const kCases[] = {
      {Lane::kBottom, {13, 13}}, {Lane::kRight, {13, 13}}, {Lane::kTop, {4, 4}},
      {Lane::kLeft, {4, 4}},     {Lane::kBottom, {4, 13}}, {Lane::kRight, {13, 4}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << testing::LaneName(c.lane) << " at " << c.corner.i << "," << c.corner.j);
    GameFixture f;
    f.board() = LanesBoard();
    const int line = (c.lane == Lane::kTop || c.lane == Lane::kBottom) ? c.corner.i : c.corner.j;
    // Seen from the receiving lane: its line is 1 2 3 from the edge, and the block 4 stands on
    // its entry cell moving outward.
    SetLine(f.board(), c.lane, line, "1 2 3 | 4< . . . . . . . . . | 1 2 3");
    f.view.Clear();
    SlideBlocks(f.play);
    EXPECT_EQ(LinePicture(f.board(), c.lane, line),
              LinePictureOf(c.lane, line, "2 3 4< | . . . . . . . . . . | 1 2 3"));
    // Painted from the board edge inward, without a step of its own.
    std::vector<std::string> expected_paints;
    for (int p = 3; p >= 1; --p) {
      const Pos cell = LaneCell(c.lane, line, p);
      expected_paints.push_back(std::to_string(cell.i) + "," + std::to_string(cell.j));
    }
    expected_paints.push_back(std::to_string(c.corner.i) + "," + std::to_string(c.corner.j));
    EXPECT_EQ(f.view.PaintedCells(), expected_paints);
    EXPECT_EQ(f.view.Count("step"), 0);
  }
}

TEST(Slide, StoppedBlockMovesOnWhenTheWayOpens) {
  GameFixture f;
  f.board() = LanesBoard();
  SetLine(f.board(), Lane::kBottom, 6, "1 2 3 | 4 5< . . . . . . . . | 1 2 3");
  SlideBlocks(f.play);
  EXPECT_EQ(LinePicture(f.board(), Lane::kBottom, 6),
            LinePictureOf(Lane::kBottom, 6, "1 2 3 | 4 5< . . . . . . . . | 1 2 3"));
  f.board().at(6, 13) = Cell{};  // as a removal would
  SlideBlocks(f.play);
  EXPECT_EQ(LinePicture(f.board(), Lane::kBottom, 6),
            LinePictureOf(Lane::kBottom, 6, "2 3 5< | . . . . . . . . . . | 1 2 3"));
}

// Rear blocks first for down and right, so a line spreads out; leading blocks first for up and
// left, so a line moves as a whole. Every step is shown on its own.
TEST(Slide, ScanOrderShapesTheMotion) {
  auto steps_of = [](const char* line_picture, Lane lane) {
    GameFixture f;
    f.board() = LanesBoard();
    SetLine(f.board(), lane, 7, line_picture);
    SlideBlocks(f.play);
    std::vector<std::string> steps;
    std::string step;
    for (const std::string& line : f.view.log()) {
      if (line.rfind("cell ", 0) == 0) {
        step += line.substr(5, line.find(' ', 5) - 5) + " ";
      } else {
        EXPECT_EQ(line, "step");
        steps.push_back(step);
        step.clear();
      }
    }
    return steps;
  };
  // Three blocks moving down column 7 from rows 4 to 6 toward a block on row 10.
  EXPECT_EQ(steps_of("1 2 3 | 1> 2> 3> . . . 4 . . . | 1 2 3", Lane::kTop),
            (std::vector<std::string>{"7,6 7,7 ",              // pass 1
                                      "7,5 7,6 ", "7,7 7,8 ",  // pass 2
                                      "7,4 7,5 ", "7,6 7,7 ", "7,8 7,9 ", "7,5 7,6 ",
                                      "7,7 7,8 ",  // pass 4
                                      "7,6 7,7 "}));
  // The same three moving up from rows 13 to 11 toward a block on row 7.
  EXPECT_EQ(steps_of("1 2 3 | 1> 2> 3> . . . 4 . . . | 1 2 3", Lane::kBottom),
            (std::vector<std::string>{"7,11 7,10 ", "7,12 7,11 ", "7,13 7,12 ",  // pass 1
                                      "7,10 7,9 ", "7,11 7,10 ", "7,12 7,11 ", "7,9 7,8 ",
                                      "7,10 7,9 ", "7,11 7,10 "}));
}

TEST(Slide, OddCellsOfALoadedBoardStayInRange) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 13) = Block(2, Direction::kDown);
  f.board().at(7, 14) = Cell{};  // an empty lane cell: the block must not step into the lane
  // A saved game may hold a block marked as moved in this pass: it waits out the pass and then
  // holds its direction as any block does.
  f.board().at(9, 9) = Cell{Colour::kGreen, Direction::kUp, /*moved=*/true};
  SlideBlocks(f.play);
  EXPECT_EQ(f.board().at(7, 14), Block(2, Direction::kDown));
  EXPECT_EQ(f.board().at(7, 15), (Cell{}));
  EXPECT_EQ(f.board().at(7, 13), (Cell{}));
  EXPECT_EQ(f.board().at(9, 9), Block(3, Direction::kUp));
}

}  // namespace
}  // namespace vantora::engine
