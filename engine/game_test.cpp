// The game's verbs for the program: a loaded game, new games, the end of a game and a dry run.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::LanesBoard;
using testing::RecordingView;
using testing::ScriptedRng;

// Column 7 holds one block far down, so a click on (7, 3) pushes one block in.
Position OnePushPosition() {
  Position position{LanesBoard(), 4, 120, 6};
  position.board.at(7, 12) = Block(1);
  return position;
}

struct GameFixture {
  RecordingView view;
  ScriptedRng rng;
  Options options;
  Game game{view, rng, options};

  void Push() {
    rng.Queue({0});
    game.HoverAt({7, 3});
    ASSERT_TRUE(game.PushAt({7, 3}).accepted());
  }
};

TEST(Game, RestorePutsALoadedGameInPlayWithoutTheOldUndoStep) {
  Position loaded{LanesBoard(), 12, 777, 3};
  loaded.board.at(8, 8) = Block(2, Direction::kLeft);

  GameFixture f;
  f.game.Restore(OnePushPosition());
  f.Push();
  ASSERT_TRUE(f.game.CanUndo());
  f.view.Clear();
  f.game.Restore(loaded);
  EXPECT_TRUE(f.view.log().empty()) << "the caller paints";
  const GameState& s = f.game.state();
  EXPECT_EQ(s.board, loaded.board);
  EXPECT_EQ(f.game.LevelText(), "12");
  EXPECT_EQ(f.game.ScoreText(), "777");
  EXPECT_EQ(s.colour_count, 3);
  EXPECT_FALSE(f.game.CanUndo());
  EXPECT_FALSE(f.game.Undo());
  EXPECT_EQ(s.board, loaded.board);

  // An undo just before the load leaves a next block to replay; the loaded game draws its own.
  f.game.Restore(OnePushPosition());
  f.Push();
  ASSERT_TRUE(f.game.Undo());
  ASSERT_NE(s.replay_next, Colour::kEmpty);
  f.game.Restore(loaded);
  EXPECT_EQ(s.replay_next, Colour::kEmpty);

  // Counts below their floors come in at the floors, as from a damaged file.
  f.game.Restore({LanesBoard(), 0, -5, 5});
  EXPECT_EQ(f.game.LevelText(), "1");
  EXPECT_EQ(f.game.ScoreText(), "0");

  // The first game of a run is dealt from an empty position.
  Position empty;
  empty.colours = 7;
  f.game.Restore(empty);
  EXPECT_EQ(f.game.state().board, Board{});
  EXPECT_EQ(f.game.state().colour_count, 7);
}

TEST(Game, NewGameKeepsOrTakesTheColourCount) {
  constexpr int kCellsOutsideField = 156;
  GameFixture f;
  f.game.Restore(OnePushPosition());
  f.Push();
  f.rng.ClearBounds();
  f.rng.Queue(std::vector<int>(kCellsOutsideField, 0));
  f.game.NewGame();
  EXPECT_EQ(f.rng.bounds(), std::vector<int>(kCellsOutsideField, 6));
  EXPECT_EQ(f.game.LevelText(), "1");
  EXPECT_EQ(f.game.ScoreText(), "0");
  EXPECT_FALSE(f.game.CanUndo());

  f.rng.ClearBounds();
  f.rng.Queue(std::vector<int>(kCellsOutsideField, 0));
  f.game.NewGame(9);
  EXPECT_EQ(f.rng.bounds(), std::vector<int>(kCellsOutsideField, 9));
  EXPECT_EQ(f.game.state().colour_count, 9);
}

TEST(Game, TheGameOverSequenceEmptiesTheBoardAndDisablesUndo) {
  GameFixture f;
  f.game.Restore(OnePushPosition());
  f.Push();
  const Board after_push = f.game.board();
  f.game.DisableUndo();
  EXPECT_FALSE(f.game.CanUndo());
  EXPECT_FALSE(f.game.Undo());
  EXPECT_EQ(f.game.board(), after_push);
  f.view.Clear();
  f.game.ClearBoard();
  EXPECT_EQ(f.game.board(), Board{});
  EXPECT_TRUE(f.view.log().empty());
}

TEST(Game, ATwinFromTheStatePlaysTheSamePush) {
  GameFixture f;
  f.game.Restore(OnePushPosition());
  RecordingView twin_view;
  ScriptedRng twin_rng;
  Game twin(twin_view, twin_rng, f.options, f.game.state());
  f.Push();
  twin_rng.Queue({0});
  twin.HoverAt({7, 3});
  ASSERT_TRUE(twin.PushAt({7, 3}).accepted());
  EXPECT_EQ(twin.board(), f.game.board());
  EXPECT_EQ(twin_view.log(), f.view.log());
}

}  // namespace
}  // namespace vantora::engine
