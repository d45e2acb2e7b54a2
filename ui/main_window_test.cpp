// The main window driven through its real windows: a push, the keys, the commands, the records
// panel's turn over the board, the help keys, the language switch, and the board cursor that
// plays without the mouse.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/catalogue.h"
#include "engine/test_board.h"
#include "store/high_scores.h"
#include "ui/ui_test_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using assets::SoundId;
using platform::Key;

class MainWindowTest : public GameFixture {
 protected:
  // Lanes full, the field empty but for a colour-1 block at (7, 10): a push at (7, 3) is taken.
  void SetBoardWithAPush() {
    engine::Board board = engine::testing::LanesBoard();
    board.at(7, 10) = engine::testing::Block(1);
    SetBoard(board);
  }
  // Whether the shot shows the cursor's frame, white, round board cell (i, j).
  bool FrameShownAt(const assets::Image& shot, int i, int j) {
    const int x0 = BoardView::kLeft + 32 * (i - 1), y0 = BoardView::kTop + 32 * (j - 1);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (assets::CursorFrameCovers(x, y) &&
            shot.At(x0 + x, y0 + y) != assets::Rgb(255, 255, 255)) {
          return false;
        }
      }
    }
    return true;
  }
  // Taps each key on the main window.
  void TapAll(std::initializer_list<Key> keys) {
    for (Key key : keys) Tap(key);
  }
  // Every cell's colour, and the field's directions: what a push changes, without the lane
  // marks a preview leaves.
  static std::vector<int> PushOutcome(const engine::Board& board) {
    std::vector<int> out;
    for (int i = 1; i <= engine::kBoardSize; ++i) {
      for (int j = 1; j <= engine::kBoardSize; ++j) {
        out.push_back(engine::ColourCode(board.at(i, j)));
        if (engine::IsInField(i, j)) out.push_back(engine::DirectionCode(board.at(i, j)));
      }
    }
    return out;
  }
};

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
  TapIn(*program().confirm_dialog, platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});
}

TEST_F(MainWindowTest, NewGameAnsweredWithCancelChangesNothingAndWithOkDealsAgain) {
  Start();
  SetScore(42);
  const engine::Board before = game().board();
  Tap(platform::kVkSpace);
  TapIn(*program().confirm_dialog, platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(program().confirm_dialog->question_frame(), 0);  // Russian new-game question
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(names_asked_, 0);

  // 42 ranks seventh in the default table: the name is asked, the table shown.
  NameIs("Ann");
  Tap(platform::kVkSpace);
  TapIn(*program().confirm_dialog, platform::kVkReturn);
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
  TapIn(*program().confirm_dialog, platform::kVkReturn);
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

TEST_F(MainWindowTest, KeysActOnReleaseOnlyWhenTheReleaseMatchesTheLastPress) {
  Start();
  struct Case {
    const char* what;
    std::vector<std::pair<bool, Key>> events;  // true: down
    bool records_shown;
  };
  const Key f4 = platform::KeyF(4);
  const Case kCases[] = {
      {"press and release", {{true, f4}, {false, f4}}, true},
      {"release alone", {{false, f4}}, false},
      {"another key pressed last", {{true, f4}, {true, platform::kVkLeft}, {false, f4}}, false},
      {"auto-repeat acts once", {{true, f4}, {true, f4}, {true, f4}, {false, f4}}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (auto [down, key] : c.events) {
      if (down) {
        KeyDown(key);
      } else {
        KeyUp(key);
      }
    }
    Pump();
    EXPECT_EQ(RecordsShown(), c.records_shown);
    // Every release forgets the last press: a second release of F4 does nothing.
    KeyUp(f4);
    Pump();
    EXPECT_EQ(RecordsShown(), c.records_shown);
    if (RecordsShown()) form().Run(Command::kRecords);
  }
  // A release that did not match forgets the press it did not match as well.
  KeyDown(f4);
  KeyDown(platform::KeyF(9));
  KeyUp(f4);
  KeyUp(platform::KeyF(9));
  Pump();
  EXPECT_EQ(program().language, Language::kRussian);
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
  TapIn(*program().confirm_dialog, platform::KeyF(1));
  TapIn(*program().confirm_dialog, platform::kVkEscape);
  Tap(platform::KeyF(9));
  CloseRequest();
  TapIn(*program().confirm_dialog, platform::KeyF(1));
  TapIn(*program().confirm_dialog, platform::kVkEscape);
  Pump();
  EXPECT_EQ(HelpContexts(), (std::vector<int>{2, 1003}));
}

// The cursor's cell carries exactly the pointer's preview there, and its frame; the pointer
// takes the preview back, and the next arrow brings the cursor back where it was.
TEST_F(MainWindowTest, TheCursorShowsThePointersPreviewWithItsFrame) {
  Start();
  SetBoardWithAPush();
  TapAll({platform::kVkLeft, platform::kVkLeft, platform::kVkUp, platform::kVkUp});
  Pump();
  ASSERT_TRUE(form().cursor_shown());
  ASSERT_EQ(form().cursor_cell(), (engine::Pos{7, 1}));
  const engine::Board by_keys = game().board();
  const assets::Image keys_shot = Shot();
  // The field of column 7 is free down to the block: three blocks are marked.
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(by_keys.at(7, j).direction, engine::Direction::kDown);
  EXPECT_TRUE(FrameShownAt(keys_shot, 7, 1));
  EXPECT_FALSE(FrameShownAt(keys_shot, 8, 3));  // where it came up first

  // The pointer over the board hides it and gives the same preview on the same cell.
  Move(CellX(7), CellY(1));
  Pump();
  EXPECT_FALSE(form().cursor_shown());
  EXPECT_EQ(game().board(), by_keys);
  const assets::Image mouse_shot = Shot();
  int differing = 0;
  for (int y = 0; y < mouse_shot.height; ++y) {
    for (int x = 0; x < mouse_shot.width; ++x) {
      if (mouse_shot.At(x, y) == keys_shot.At(x, y)) continue;
      ++differing;
      const int cx = x - BoardView::kLeft - 32 * 6, cy = y - BoardView::kTop;
      EXPECT_TRUE(assets::CursorFrameCovers(cx, cy)) << "at " << x << ", " << y;
    }
  }
  EXPECT_GT(differing, 0);

  // Off the board the pointer clears the marks; the next arrow brings the cursor back, unmoved,
  // with its preview.
  Move(2, 2);
  Tap(platform::kVkRight);
  Pump();
  EXPECT_TRUE(form().cursor_shown());
  EXPECT_EQ(form().cursor_cell(), (engine::Pos{7, 1}));
  EXPECT_EQ(game().board(), by_keys);
  EXPECT_EQ(Shot().pixels, keys_shot.pixels);
}

// Enter pushes at the cursor as a left click on its cell does: the same board, score, sounds,
// next block and undo step.
TEST_F(MainWindowTest, EnterPushesAtTheCursorAsAClickThere) {
  Start();
  SetBoardWithAPush();
  ForgetSounds();
  QueueClickCell(7, 3);
  Pump();
  const std::vector<int> by_click = PushOutcome(game().board());
  const std::vector<SoundId> click_sounds = PlayedSounds();
  ASSERT_EQ(click_sounds, (std::vector<SoundId>{SoundId::kGo}));
  // Taken back, the same next block comes up again.
  Tap(platform::kVkBack);
  Move(2, 2);
  Pump();
  ForgetSounds();
  TapAll({platform::kVkLeft, platform::kVkLeft});
  Tap(platform::kVkReturn);
  Pump();
  EXPECT_EQ(PushOutcome(game().board()), by_click);
  EXPECT_EQ(PlayedSounds(), click_sounds);
  EXPECT_TRUE(DrawnEnabled(Command::kUndo));
  const engine::Colour before_three = game().board().at(7, 1).colour;  // the outermost goes in
  // After a push the cursor shows its cell's new preview at once, though the settling took the
  // marks off the outer cells: here three blocks go in and slide down onto the one pushed first.
  TapAll({platform::kVkUp, platform::kVkUp, platform::kVkReturn});
  Pump();
  ASSERT_EQ(game().board().at(7, 6).colour, before_three);
  // Two cells are free in front of the lane now: two blocks are marked.
  EXPECT_EQ(game().board().at(7, 1).direction, engine::Direction::kNone);
  for (int j = 2; j <= 3; ++j) {
    EXPECT_EQ(game().board().at(7, j).direction, engine::Direction::kDown);
  }
  // Backspace takes the push back, and the cursor's preview comes with it, as Enter would
  // push there again.
  Tap(platform::kVkBack);
  Pump();
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(game().board().at(7, j).direction, engine::Direction::kDown);
  }
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));
  // A push refused at the cursor is the click's refusal too.
  ForgetSounds();
  TapAll({platform::kVkRight, platform::kVkReturn});  // column 8 holds no block
  Pump();
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kNoMove});
}

TEST_F(MainWindowTest, TheCursorActsOnlyWhileTheBoardTakesAPush) {
  Start();
  SetBoardWithAPush();
  const engine::Board before = game().board();
  ForgetSounds();
  // Enter with the cursor away only brings it up; nothing is pushed at a cell not seen.
  Tap(platform::kVkReturn);
  Pump();
  EXPECT_TRUE(form().cursor_shown());
  EXPECT_EQ(form().cursor_cell(), kCursorStart);
  EXPECT_EQ(game().board(), before);
  // The records table sends it away, and neither arrows nor Enter act meanwhile.
  TapAll({platform::kVkLeft, platform::KeyF(4), platform::kVkLeft, platform::kVkReturn});
  Pump();
  ASSERT_TRUE(RecordsShown());
  EXPECT_FALSE(form().cursor_shown());
  EXPECT_EQ(game().board(), before);
  EXPECT_FALSE(FrameShownAt(Shot(), 7, 3));
  // Back where it was once the table is hidden.
  TapAll({platform::kVkEscape, platform::kVkDown});
  Pump();
  EXPECT_TRUE(form().cursor_shown());
  EXPECT_EQ(form().cursor_cell(), (engine::Pos{7, 3}));
  EXPECT_TRUE(PlayedSounds().empty());
}

// An Enter whose press ended a dialog is released over the main window, where it pushes nothing.
TEST_F(MainWindowTest, AnEnterThatEndedADialogPushesNothing) {
  Start();
  SetBoardWithAPush();
  TapAll({platform::kVkLeft, platform::kVkLeft});
  Pump();
  const engine::Board before = game().board();
  ASSERT_EQ(before.at(7, 3).direction, engine::Direction::kDown);
  ForgetSounds();
  Tap(platform::KeyF(2));
  TapIn(*program().file_dialog, platform::kVkReturn);  // OK with no name: nothing is saved
  Pump();
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});  // the dialog's Enter
}

// F10 opens the about box, as a click on the maker's logo does, whatever panel is shown.
TEST_F(MainWindowTest, TheAboutKeyOpensTheAboutBox) {
  Start();
  Tap(MainWindow::kAboutKey);
  TapIn(*program().about_box, platform::kVkReturn);
  Tap(platform::KeyF(4));
  Tap(MainWindow::kAboutKey);
  TapIn(*program().about_box, platform::kVkReturn);
  Pump();
  EXPECT_EQ(about_boxes_, 2);
  EXPECT_TRUE(RecordsShown());
}

TEST_F(MainWindowTest, LanguageSwitchRedrawsThePanelInTheOtherLanguage) {
  Start();
  const int x = StatusPanel::kLeft, y = StatusPanel::kTop;
  EXPECT_TRUE(ShowsFrame(Shot(), x, y + 430, List(ListId::kEnglish), assets::kFrameLanguage));
  Tap(platform::KeyF(9));
  Pump();
  EXPECT_EQ(program().language, Language::kEnglish);
  const assets::Image shot = Shot();
  EXPECT_TRUE(ShowsFrame(shot, x, y + 430, List(ListId::kRussian), assets::kFrameLanguage));
  EXPECT_TRUE(ShowsFrame(shot, x, y, List(ListId::kEnglish), assets::kFrameLevelLabel));
  EXPECT_TRUE(ShowsFrame(shot, BoardView::kLeft + 425, BoardView::kTop + 1, List(ListId::kEnglish),
                         assets::kFrameNextLabel));
}

}  // namespace
}  // namespace vantora::ui::testing
