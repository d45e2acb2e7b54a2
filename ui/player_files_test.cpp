// The player's files through the real windows: the automatic save at a new level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/test_board.h"
#include "store/saved_game.h"
#include "ui/ui_test_fixture.h"

namespace vantora::ui::testing {
namespace {

// A field holding two blocks of colour 1 at the right end of row 5, and a colour-1 block at the
// left lane's entry to that row: the push clears the field.
engine::Board ClearingPushBoard() {
  engine::Board board = engine::testing::LanesBoard();
  board.at(12, 5) = engine::testing::Block(1);
  board.at(13, 5) = engine::testing::Block(1);
  board.at(3, 5).colour = engine::BlockColour(1);
  return board;
}

class PlayerFilesTest : public GameFixture {};

TEST_F(PlayerFilesTest, AClearedFieldSavesTheNewLevelWithItsBonusWhenAutosaveIsOn) {
  for (bool autosave : {false, true}) {
    SCOPED_TRACE(autosave);
    Start();
    const std::filesystem::path file = data_dir() / "autosave.sav";
    EXPECT_FALSE(std::filesystem::exists(file)) << "a new game never saves";
    program().options.set_autosave(autosave);
    SetBoard(ClearingPushBoard());
    QueueClickCell(3, 5);
    Pump();
    ASSERT_EQ(game().LevelText(), "2");
    ASSERT_EQ(game().ScoreText(), "153");  // 3 for the group, 150 for the level
    store::SavedGame saved;
    EXPECT_EQ(store::ReadSavedGame(file, &saved).ok(), autosave);
    if (autosave) {
      EXPECT_EQ(saved.level, 2);
      EXPECT_EQ(saved.score, 153);
      EXPECT_EQ(saved.board, game().board());
    }
    // Killing the game keeps the file for the next run.
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace vantora::ui::testing
