// Pushing blocks in from the lanes: the unit shifts, the next blocks, refusals and the results the
// main window acts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::GameFixture;
using testing::HoverAndClick;
using testing::LaneName;
using testing::LanesBoard;
using testing::LinePicture;
using testing::LinePictureOf;
using testing::SetField;
using testing::SetLine;

// The lane line starts as P3 P2 P1 = 1 2 3 and the next block is 6 (N1); the draws give the
// next blocks N2 = 5, N3 = 4 and N4 = 3. A block at the far side stops the entered blocks where
// they land, so the picture shows the push itself.
TEST(Push, NetEffectOnEveryLane) {
  struct {
    int position;
    const char* before;
    const char* after;
    int next_after;
  } const kCases[] = {
      {1, "1 2 3 | . 4 . . . . . . . . | 1 2 3", "6 1 2 | 3> 4 . . . . . . . . | 1 2 3", 5},
      {2, "1 2 3 | . . 4 . . . . . . . | 1 2 3", "5 6 1 | 2> 3> 4 . . . . . . . | 1 2 3", 4},
      {3, "1 2 3 | . . . 4 . . . . . . | 1 2 3", "4 5 6 | 1> 2> 3> 4 . . . . . . | 1 2 3", 3},
  };
  for (Lane lane : kLanes) {
    for (int line : {4, 9, 13}) {
      for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << LaneName(lane) << " line " << line << " position " << c.position);
        GameFixture f;
        f.board() = LanesBoard();
        SetLine(f.board(), lane, line, c.before);
        f.rng.Queue({4, 3, 2});
        const PushResult result = HoverAndClick(f.play, LaneCell(lane, line, c.position));
        EXPECT_TRUE(result.accepted());
        EXPECT_FALSE(result.level_cleared);
        EXPECT_FALSE(result.no_push_left);
        EXPECT_EQ(LinePicture(f.board(), lane, line), LinePictureOf(lane, line, c.after));
        EXPECT_EQ(f.board().at(kNextBlockCell), Block(c.next_after));
        EXPECT_EQ(f.rng.bounds(), std::vector<int>(c.position, 5));
        EXPECT_EQ(f.view.Effects(), std::vector<std::string>{"Go"});
      }
    }
  }
}

TEST(Push, EnteredBlocksSlideOn) {
  // Column 7 holds a block at (7, 12) only: three blocks pushed from the top (or, seen from
  // their own lane, from any side) end on the three cells before it.
  for (Lane lane : kLanes) {
    SCOPED_TRACE(LaneName(lane));
    GameFixture f;
    f.board() = LanesBoard();
    SetLine(f.board(), lane, 7, "1 2 3 | . . . . . . . . 4 . | 1 2 3");
    f.rng.Queue({4, 3, 2});
    EXPECT_TRUE(HoverAndClick(f.play, LaneCell(lane, 7, 3)).accepted());
    EXPECT_EQ(LinePicture(f.board(), lane, 7),
              LinePictureOf(lane, 7, "4 5 6 | . . . . . 1> 2> 3> 4 . | 1 2 3"));
  }
}

TEST(Push, ShowsEachShiftInTheOrderOfTheRules) {
  GameFixture f;
  f.board() = LanesBoard();
  SetLine(f.board(), Lane::kTop, 7, "1 2 3 | . . . 4 . . . . . . | 1 2 3");
  f.rng.Queue({4, 3, 2});
  HoverAt(f.play, {7, 1});
  f.view.Clear();
  PushAt(f.play, {7, 1});
  const std::vector<std::string>& log = f.view.log();
  std::vector<std::string> head;
  for (const std::string& line : log) {
    if (line.rfind("cell ", 0) == 0) {
      head.push_back(line.substr(5, line.find(' ', 5) - 5));
    } else {
      head.push_back(line);
    }
    if (head.size() == 17) break;
  }
  EXPECT_EQ(head, (std::vector<std::string>{"7,6", "7,3", "7,2", "7,1", "15,2",  //
                                            "7,5", "7,3", "7,2", "7,1", "15,2",  //
                                            "panel", "effect Go",                //
                                            "7,4", "7,3", "7,2", "7,1", "15,2"}));
  EXPECT_EQ(log.back(), "repaint");
  EXPECT_TRUE(f.state.undo_available);
}

TEST(Push, ReplayNextReplacesOnlyTheFirstDraw) {
  GameFixture f;
  f.board() = LanesBoard();
  SetLine(f.board(), Lane::kLeft, 8, "1 2 3 | . . . 4 . . . . . . | 1 2 3");
  f.state.replay_next = Colour::kPink;
  f.rng.Queue({3, 2});
  EXPECT_TRUE(HoverAndClick(f.play, LaneCell(Lane::kLeft, 8, 3)).accepted());
  // N1 = 6 went in first, then the replayed 9, then the draws 4 and 3.
  EXPECT_EQ(LinePicture(f.board(), Lane::kLeft, 8),
            LinePictureOf(Lane::kLeft, 8, "4 9 6 | 1> 2> 3> 4 . . . . . . | 1 2 3"));
  EXPECT_EQ(f.board().at(kNextBlockCell).colour, Colour::kGreen);
  EXPECT_EQ(f.state.replay_next, Colour::kEmpty);
  EXPECT_EQ(f.rng.left(), 0u);
}

TEST(DrawNextBlock, ColoursGrowWithTheLevel) {
  struct {
    int colour_count;
    const char* level;
    int bound;
  } const kCases[] = {
      {5, "1", 5},    {5, "90", 5},     {5, "91", 6},   {7, "95", 8},  {5, "451", 10},
      {5, "541", 10}, {5, "99999", 10}, {8, "300", 10}, {10, "1", 10}, {10, "500", 10},
      {3, "1", 3},    {0, "1", 1},      {-7, "1", 1},   {42, "1", 10},  // from a loaded game
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.colour_count << " colours, level " << c.level);
    GameFixture f;
    f.board().at(kNextBlockCell).colour = Colour::kRed;
    f.state.colour_count = c.colour_count;
    ASSERT_TRUE(f.state.level.SetText(c.level));
    f.rng.Queue({c.bound - 1});
    DrawNextBlock(f.play);
    EXPECT_EQ(f.rng.bounds(), std::vector<int>{c.bound});
    EXPECT_EQ(f.board().at(kNextBlockCell).colour, BlockColour(c.bound));
  }
}

TEST(DrawNextBlock, EmptyNextBlockStaysEmpty) {
  GameFixture f;
  f.state.replay_next = Colour::kBrown;
  DrawNextBlock(f.play);  // no draw queued: drawing would fail the test
  EXPECT_EQ(f.board().at(kNextBlockCell).colour, Colour::kEmpty);
  EXPECT_EQ(f.state.replay_next, Colour::kEmpty);
}

// Every refused click plays "NoMove" and leaves the board as it was; a click on a cell with a
// direction still takes the undo step first.
TEST(Push, RefusedClicksChangeNothingButTheUndoStep) {
  struct {
    const char* name;
    Pos cell;
    void (*prepare)(Board&);
  } const kCases[] = {
      {"unmarked lane cell", {7, 3}, [](Board&) {}},
      {"corner cell", {2, 2}, [](Board& b) { b.at(2, 2).direction = Direction::kDown; }},
      {"next-block cell", {15, 2}, [](Board&) {}},
      {"empty field cell", {8, 8}, [](Board&) {}},
      {"moved block in the field",
       {7, 9},
       [](Board& b) { b.at(7, 9).direction = Direction::kDown; }},
      {"empty field cell that kept a direction",
       {8, 8},
       [](Board& b) { b.at(8, 8).direction = Direction::kLeft; }},
      {"pushed-out arrow at position 1",
       {7, 14},
       [](Board& b) { b.at(7, 14).direction = Direction::kDown; }},
      // Boards from saved games:
      {"lane cell with another lane's mark",
       {7, 3},
       [](Board& b) { b.at(7, 3).direction = Direction::kRight; }},
      {"lane cell with its lane's mark, moved in a slide",
       {7, 3},
       [](Board& b) {
         b.at(7, 3) = Cell{b.at(7, 3).colour, Direction::kDown, /*moved=*/true};
       }},
      {"mark whose field cells are taken",
       {7, 1},
       [](Board& b) {
         b.at(7, 1).direction = Direction::kDown;
         b.at(7, 5) = Block(2);
       }},
      {"mark on a line with no block",
       {8, 3},
       [](Board& b) { b.at(8, 3).direction = Direction::kDown; }},
      {"pushed-out arrow beside an empty lane cell",
       {7, 14},
       [](Board& b) {
         b.at(7, 14).direction = Direction::kDown;
         b.at(7, 15) = Cell{};
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.board() = LanesBoard();
    f.board().at(7, 9) = Block(1);
    c.prepare(f.board());
    const Board before = f.board();
    const PushResult result = PushAt(f.play, {c.cell.i, c.cell.j});
    EXPECT_EQ(result.outcome, PushResult::Outcome::kRefused);
    EXPECT_EQ(f.view.log(), std::vector<std::string>{"effect NoMove"});
    EXPECT_EQ(f.board(), before);
    const bool had_direction = before.at(c.cell).direction != Direction::kNone;
    EXPECT_EQ(f.state.undo_available, had_direction);
    EXPECT_EQ(f.state.undo_board, had_direction ? before : Board{});
  }
}

TEST(Push, CellsOffTheBoardAreIgnored) {
  GameFixture f;
  f.board() = LanesBoard();
  f.board().at(7, 9) = Block(1);
  HoverAt(f.play, {7, 3});
  f.view.Clear();
  const Board before = f.board();
  for (Pos off : {Pos{0, 2}, Pos{2, 17}, Pos{-1, 5}, Pos{17, 7}, Pos{7, 0}}) {
    EXPECT_EQ(PushAt(f.play, off).outcome, PushResult::Outcome::kIgnored);
  }
  EXPECT_TRUE(f.view.log().empty());
  EXPECT_EQ(f.board(), before);
}

TEST(Push, ClearingTheFieldSetsUpTheNextLevel) {
  GameFixture f;
  f.board() = LanesBoard();
  // (7, 3) holds colour 4; it enters on (7, 4) above two more and the three go.
  SetLine(f.board(), Lane::kTop, 7, "1 2 4 | . 4 4 . . . . . . . | 1 2 3");
  f.rng.Queue({0});        // N2
  f.rng.Queue({0, 0, 0});  // level 2: its one random block on (5, 4), colour 1
  const PushResult result = HoverAndClick(f.play, {7, 3});
  EXPECT_TRUE(result.accepted());
  EXPECT_TRUE(result.level_cleared);
  EXPECT_TRUE(result.autosave_due);
  EXPECT_FALSE(result.no_push_left);
  EXPECT_EQ(f.state.level.Text(), "2");
  EXPECT_EQ(f.state.score.Text(), "153");  // a group of three with five colours, and the bonus
  EXPECT_FALSE(f.state.undo_available);
  EXPECT_EQ(f.view.Effects(), (std::vector<std::string>{"Go", "Destroy", "LevelOK"}));
  const std::vector<std::string> events = f.view.Events();
  EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
            (std::vector<std::string>{"repaint", "effect LevelOK", "digits", "panel"}))
      << "the settling ends first; the new level's set-up ends with the status panel";
  EXPECT_EQ(f.board().at(5, 4), Block(1));
  EXPECT_EQ(f.board().at(10, 9), Block(1));
}

TEST(Push, BonusFollowsTheColorsOption) {
  for (int colors : {5, 7, 10}) {
    SCOPED_TRACE(colors);
    GameFixture f;
    f.options.set_colour_count(colors);
    f.board() = LanesBoard();
    SetLine(f.board(), Lane::kTop, 7, "1 2 4 | . 4 4 . . . . . . . | 1 2 3");
    f.rng.Queue({0, 0, 0, 0});
    HoverAndClick(f.play, {7, 3});
    EXPECT_EQ(f.state.score.value(), 3 * (colors - 4) + 150 * (colors - 4));
  }
}

TEST(Push, LastPushEndsTheGame) {
  GameFixture f;
  f.board() = LanesBoard();
  // Every entry cell is taken except (7, 4); the block pushed there stops on it.
  SetField(f.board(), R"(
    1 2 3 . 5 1 2 3 4 5
    2 . . 2 . . . . . 1
    3 . . . . . . . . 2
    4 . . . . . . . . 3
    5 . . . . . . . . 4
    1 . . . . . . . . 5
    2 . . . . . . . . 1
    3 . . . . . . . . 2
    4 . . . . . . . . 3
    5 1 2 3 4 5 1 2 3 4)");
  f.rng.Queue({0});
  const PushResult result = HoverAndClick(f.play, {7, 3});
  EXPECT_TRUE(result.accepted());
  EXPECT_FALSE(result.level_cleared);
  EXPECT_TRUE(result.no_push_left);
  EXPECT_EQ(f.board().at(7, 4), Block(4, Direction::kDown));
  f.state.undo_available = false;  // as the game-over sequence does
  // During the game-over wait the board still answers the pointer, but marks and pushes nothing.
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      f.view.Clear();
      const Board before = f.board();
      const PushResult again = HoverAndClick(f.play, {i, j});
      EXPECT_FALSE(f.state.marks_shown);
      EXPECT_NE(again.outcome, PushResult::Outcome::kAccepted);
      EXPECT_EQ(f.board().at(7, 4), before.at(7, 4));
    }
  }
}

}  // namespace
}  // namespace vantora::engine
