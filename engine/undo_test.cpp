// Undo: one step back, the replayed next block, and when Undo is available.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::GameFixture;
using testing::HoverAndClick;
using testing::LanesBoard;
using testing::LinePicture;
using testing::LinePictureOf;
using testing::SetLine;

// Column 7 holds one block far down; the lane line is 1 2 3 from the edge and N1 is 6.
void Prepare(GameFixture& f) {
  f.board() = LanesBoard();
  SetLine(f.board(), Lane::kTop, 7, "1 2 3 | . . . . . . . . 4 . | 1 2 3");
}

Board WithoutLaneMarks(Board board) {
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      if (LaneSpotOf(i, j)) board.at(i, j).direction = Direction::kNone;
    }
  }
  return board;
}

TEST(Undo, PutsBackBoardNextBlockAndScore) {
  GameFixture f;
  Prepare(f);
  f.state.score.Set(40);
  const Board before = f.board();
  f.rng.Queue({4});
  ASSERT_TRUE(HoverAndClick(f.play, {7, 3}).accepted());
  ASSERT_TRUE(f.state.undo_available);
  f.view.Clear();

  EXPECT_TRUE(Undo(f.play));
  EXPECT_EQ(f.board(), before);
  EXPECT_EQ(f.state.score.Text(), "40");
  EXPECT_FALSE(f.state.undo_available);
  EXPECT_FALSE(f.state.marks_shown);
  EXPECT_EQ(f.state.replay_next, Colour::kYellow);
  // Digits, panel, every cell, then the marks cleared by a hover at (0, 0).
  const std::vector<std::string> events = f.view.Events();
  EXPECT_EQ(events, (std::vector<std::string>{"digits", "panel", "repaint"}));
  EXPECT_EQ(f.view.Count("cell "), 221 + 120);
}

TEST(Undo, RemovedGroupsPointsComeOff) {
  GameFixture f;
  f.board() = LanesBoard();
  SetLine(f.board(), Lane::kTop, 7, "1 2 4 | . 4 4 . . . . 5 . . | 1 2 3");
  f.state.score.Set(7);
  f.rng.Queue({0});
  HoverAndClick(f.play, {7, 3});
  ASSERT_EQ(f.state.score.Text(), "10");
  Undo(f.play);
  EXPECT_EQ(f.state.score.Text(), "7");
  EXPECT_EQ(f.state.level.Text(), "1");
}

TEST(Undo, OneBlockPushMadeAgainBringsTheSameBlocks) {
  GameFixture f;
  Prepare(f);
  f.rng.Queue({4});
  HoverAndClick(f.play, {7, 3});
  const Board after_first = f.board();
  Undo(f.play);
  HoverAndClick(f.play, {7, 3});  // no draw queued: the replayed block needs none
  EXPECT_EQ(WithoutLaneMarks(f.board()), WithoutLaneMarks(after_first));
  EXPECT_EQ(f.state.replay_next, Colour::kEmpty);
}

TEST(Undo, ThreeBlockPushMadeAgainReplaysOnlyTheFirstNextBlock) {
  GameFixture f;
  Prepare(f);
  f.rng.Queue({4, 3, 2});  // N2 = 5, N3 = 4, N4 = 3
  HoverAndClick(f.play, {7, 1});
  EXPECT_EQ(LinePicture(f.board(), Lane::kTop, 7),
            LinePictureOf(Lane::kTop, 7, "4 5 6 | . . . . . 1> 2> 3> 4 . | 1 2 3"));
  Undo(f.play);
  EXPECT_EQ(f.board().at(kNextBlockCell).colour, Colour::kMagenta);
  f.rng.Queue({0, 1});
  HoverAndClick(f.play, {7, 1});
  // The same three lane blocks went in; the lane now holds N1, the replayed N4, then a draw.
  EXPECT_EQ(LinePicture(f.board(), Lane::kTop, 7),
            LinePictureOf(Lane::kTop, 7, "1 3 6 | . . . . . 1> 2> 3> 4 . | 1 2 3"));
  EXPECT_EQ(f.board().at(kNextBlockCell).colour, Colour::kBlue);
  EXPECT_EQ(f.rng.bounds().size(), 5u);
}

TEST(Undo, OnlyOnceAndNeverAfterANewLevel) {
  GameFixture f;
  Prepare(f);
  EXPECT_FALSE(Undo(f.play)) << "nothing to undo yet";
  EXPECT_TRUE(f.view.log().empty());
  f.rng.Queue({4});
  HoverAndClick(f.play, {7, 3});
  EXPECT_TRUE(Undo(f.play));
  const Board after_undo = f.board();
  f.view.Clear();
  EXPECT_FALSE(Undo(f.play));
  EXPECT_EQ(f.board(), after_undo);
  EXPECT_TRUE(f.view.log().empty());

  GameFixture g;
  g.board() = LanesBoard();
  SetLine(g.board(), Lane::kTop, 7, "1 2 4 | . 4 4 . . . . . . . | 1 2 3");
  g.rng.Queue({0, 0, 0, 0});
  ASSERT_TRUE(HoverAndClick(g.play, {7, 3}).level_cleared);
  EXPECT_FALSE(Undo(g.play));
  EXPECT_EQ(g.state.level.Text(), "2");
}

TEST(Undo, RefusedClickOnAMovedBlockReplacesTheStep) {
  GameFixture f;
  Prepare(f);
  f.rng.Queue({4});
  HoverAndClick(f.play, {7, 3});
  const Board after_push = f.board();
  const Colour next = f.board().at(kNextBlockCell).colour;
  // Click the block that just moved in: it carries a direction but is no lane cell.
  const PushResult refused = HoverAndClick(f.play, {7, 11});
  EXPECT_EQ(refused.outcome, PushResult::Outcome::kRefused);
  EXPECT_TRUE(f.state.undo_available);
  const Board step = f.state.undo_board;
  EXPECT_EQ(step.at(7, 11), after_push.at(7, 11));
  Undo(f.play);
  // The step holds the board after the push: the undo only sets the replayed next block.
  EXPECT_EQ(f.board(), step);
  EXPECT_EQ(f.board().at(7, 11), after_push.at(7, 11));
  EXPECT_EQ(f.state.replay_next, next);
}

TEST(Undo, UnavailableAfterNewGame) {
  GameFixture f;
  Prepare(f);
  f.rng.Queue({4});
  HoverAndClick(f.play, {7, 3});
  f.rng.Queue(std::vector<int>(156, 0));
  DealNewGame(f.play);
  EXPECT_FALSE(f.state.undo_available);
  EXPECT_FALSE(Undo(f.play));
}

}  // namespace
}  // namespace vantora::engine
