// The main window driven through its real windows: a push, the commands, the records panel's
// turn over the board, the help keys and the language switch.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/catalogue.h"
#include "engine/testing/test_board.h"
#include "store/high_scores.h"
#include "ui/testing/main_window_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using assets::SoundId;
using platform::Key;

TEST_F(MainWindowTest, PushThatScoresShowsTheNewScore) {
  Start();
  engine::Board board = engine::testing::LanesBoard();
  engine::testing::SetField(board,
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . 1 . . . . 2 . \n"
                            ". . . 1 . . . . . . \n");
  board.at(7, 3).colour = engine::BlockColour(1);
  SetBoard(board);
  ForgetSounds();
  QueueClickCell(7, 3);
  Pump();
  EXPECT_EQ(game().ScoreText(), "3");  // 3 * (3 - 2) * (5 - 4)
  EXPECT_EQ(ScoreOnPanel(), "3");
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_TRUE(DrawnEnabled(Command::kUndo));
  EXPECT_EQ(PlayedSounds(), (std::vector<SoundId>{SoundId::kGo, SoundId::kDestroy}));
}

// The status panel's own hit-testing is the panel's test; here a button pressed and released in
// the window runs its command.
TEST_F(MainWindowTest, AStatusButtonRunsItsCommand) {
  Start();
  // Undo is disabled after a new game: no click, nothing on release.
  ForgetSounds();
  QueueStatusClick(40, 260, 40, 260);
  Pump();
  EXPECT_TRUE(PlayedSounds().empty());
  // Pressed and released on New game: the click sounds on the press and the question is asked.
  QueueStatusClick(40, 130, 40, 140);
  TapIn(program().confirm_dialog(), platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});
}

TEST_F(MainWindowTest, NewGameAnsweredWithCancelChangesNothingAndWithOkDealsAgain) {
  Start();
  SetScore(42);
  const engine::Board before = game().board();
  Tap(platform::kVkSpace);
  TapIn(program().confirm_dialog(), platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(program().confirm_dialog().question_frame(), 0);  // Russian new-game question
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(names_asked_, 0);

  // 42 ranks seventh in the default table: the name is asked, the table shown.
  NameIs("Ann");
  Tap(platform::kVkSpace);
  TapIn(program().confirm_dialog(), platform::kVkReturn);
  Pump();
  EXPECT_EQ(confirmations_, 2);
  EXPECT_EQ(names_asked_, 1);
  EXPECT_EQ(game().ScoreText(), "0");
  EXPECT_NE(game().board(), before);
  EXPECT_TRUE(RecordsShown());
  const store::HighScoreTable table = store::HighScoreFile(data_dir() / "scores.dat").Load();
  EXPECT_EQ(table[6], (store::HighScoreEntry{"Ann", "42", "1"}));
  EXPECT_EQ(table[9].score, "20");
}

// The records that a confirmed new game shows stand over the new game: once they are hidden
// there is nothing to undo, and the abandoned game's last push can never come back.
TEST_F(MainWindowTest, RecordsShownByANewGameHideWithoutUndoingIntoTheOldGame) {
  Start();
  SetBoardWithAPush();
  SetScore(42);  // ranks seventh in the default table
  QueueClickCell(7, 3);
  Pump();
  ASSERT_TRUE(DrawnEnabled(Command::kUndo));
  NameIs("");
  Tap(platform::kVkSpace);
  TapIn(program().confirm_dialog(), platform::kVkReturn);
  Pump();
  ASSERT_TRUE(RecordsShown());
  const engine::Board dealt = game().board();
  Tap(platform::kVkEscape);
  Pump();
  ASSERT_FALSE(RecordsShown());
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));
  Tap(platform::kVkBack);
  Pump();
  EXPECT_EQ(game().board(), dealt);
  EXPECT_EQ(game().ScoreText(), "0");
}

TEST_F(MainWindowTest, RecordsPanelDisablesCommandsAndRestoresUndo) {
  Start();
  SetBoardWithAPush();
  QueueClickCell(7, 3);
  Pump();
  ASSERT_TRUE(DrawnEnabled(Command::kUndo));
  Tap(platform::KeyF(4));
  Pump();
  ASSERT_TRUE(RecordsShown());
  for (Command c : {Command::kNewGame, Command::kSave, Command::kLoad, Command::kExit,
                    Command::kOptions, Command::kUndo}) {
    EXPECT_FALSE(DrawnEnabled(c)) << static_cast<int>(c);
  }
  EXPECT_TRUE(DrawnEnabled(Command::kRecords) && DrawnEnabled(Command::kLanguage));
  // The board takes no clicks while the table is shown.
  const engine::Board before = game().board();
  ForgetSounds();
  QueueClickCell(7, 3);
  Pump();
  EXPECT_EQ(game().board(), before);
  EXPECT_TRUE(PlayedSounds().empty());
  // Escape hides it, Exit being disabled.
  Tap(platform::kVkEscape);
  Pump();
  EXPECT_FALSE(RecordsShown());
  EXPECT_TRUE(DrawnEnabled(Command::kUndo));
  EXPECT_TRUE(DrawnEnabled(Command::kExit));
}

TEST_F(MainWindowTest, HelpContextsOfTheMainWindow) {
  Start();
  Tap(platform::KeyF(1));
  Tap(platform::KeyF(4));  // records shown
  Tap(platform::KeyF(1));
  Tap(platform::KeyF(9));  // English
  Tap(platform::KeyF(1));
  Tap(platform::KeyF(4));  // records hidden
  Tap(platform::KeyF(1));
  Pump();
  EXPECT_EQ(HelpContexts(), (std::vector<int>{0, 6, 1006, 1000}));
  const std::string& last = desktop().opened_urls().back();
  EXPECT_NE(last.find("/help/1000.html"), std::string::npos) << last;
}

// The confirmation dialog's own table of topics is its test; here each opener's question shows
// in the language in force.
TEST_F(MainWindowTest, HelpContextsOfTheConfirmationDialog) {
  Start();
  Tap(platform::kVkSpace);
  TapIn(program().confirm_dialog(), platform::KeyF(1));
  TapIn(program().confirm_dialog(), platform::kVkEscape);
  Tap(platform::KeyF(9));
  CloseRequest();
  TapIn(program().confirm_dialog(), platform::KeyF(1));
  TapIn(program().confirm_dialog(), platform::kVkEscape);
  Pump();
  EXPECT_EQ(HelpContexts(), (std::vector<int>{2, 1003}));
}

TEST_F(MainWindowTest, LanguageSwitchRedrawsThePanelInTheOtherLanguage) {
  Start();
  const int x = StatusPanel::kLeft, y = StatusPanel::kTop;
  EXPECT_TRUE(ShowsFrame(Shot(), x, y + 430, List(ListId::kEnglish), assets::kFrameLanguage));
  Tap(platform::KeyF(9));
  Pump();
  EXPECT_EQ(program().language(), Language::kEnglish);
  const assets::Image shot = Shot();
  EXPECT_TRUE(ShowsFrame(shot, x, y + 430, List(ListId::kRussian), assets::kFrameLanguage));
  EXPECT_TRUE(ShowsFrame(shot, x, y, List(ListId::kEnglish), assets::kFrameLevelLabel));
  EXPECT_TRUE(ShowsFrame(shot, BoardView::kLeft + 425, BoardView::kTop + 1, List(ListId::kEnglish),
                         assets::kFrameNextLabel));
}

}  // namespace
}  // namespace vantora::ui::testing
