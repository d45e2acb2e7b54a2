// The main window's keys through its real windows: a key acts on its matching release, and the
// board cursor plays without the mouse.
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
    if (RecordsShown()) main_window().Run(Command::kRecords);
  }
  // A release that did not match forgets the press it did not match as well.
  KeyDown(f4);
  KeyDown(platform::KeyF(9));
  KeyUp(f4);
  KeyUp(platform::KeyF(9));
  Pump();
  EXPECT_EQ(program().language(), Language::kRussian);
}

// The cursor's cell carries exactly the pointer's preview there, and its frame; the pointer
// takes the preview back, and the next arrow brings the cursor back where it was.
TEST_F(MainWindowTest, TheCursorShowsThePointersPreviewWithItsFrame) {
  Start();
  SetBoardWithAPush();
  TapAll({platform::kVkLeft, platform::kVkLeft, platform::kVkUp, platform::kVkUp});
  Pump();
  ASSERT_TRUE(main_window().cursor_shown());
  ASSERT_EQ(main_window().cursor_cell(), (engine::Pos{7, 1}));
  const engine::Board by_keys = game().board();
  const assets::Image keys_shot = Shot();
  // The field of column 7 is free down to the block: three blocks are marked.
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(by_keys.at(7, j).direction, engine::Direction::kDown);
  EXPECT_TRUE(FrameShownAt(keys_shot, 7, 1));
  EXPECT_FALSE(FrameShownAt(keys_shot, 8, 3));  // where it came up first

  // The pointer over the board hides it and gives the same preview on the same cell.
  Move(CellX(7), CellY(1));
  Pump();
  EXPECT_FALSE(main_window().cursor_shown());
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
  EXPECT_TRUE(main_window().cursor_shown());
  EXPECT_EQ(main_window().cursor_cell(), (engine::Pos{7, 1}));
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
  EXPECT_TRUE(main_window().cursor_shown());
  EXPECT_EQ(main_window().cursor_cell(), kCursorStart);
  EXPECT_EQ(game().board(), before);
  // The records table sends it away, and neither arrows nor Enter act meanwhile.
  TapAll({platform::kVkLeft, platform::KeyF(4), platform::kVkLeft, platform::kVkReturn});
  Pump();
  ASSERT_TRUE(RecordsShown());
  EXPECT_FALSE(main_window().cursor_shown());
  EXPECT_EQ(game().board(), before);
  EXPECT_FALSE(FrameShownAt(Shot(), 7, 3));
  // Back where it was once the table is hidden.
  TapAll({platform::kVkEscape, platform::kVkDown});
  Pump();
  EXPECT_TRUE(main_window().cursor_shown());
  EXPECT_EQ(main_window().cursor_cell(), (engine::Pos{7, 3}));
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
  TapIn(program().file_dialog(), platform::kVkReturn);  // OK with no name: nothing is saved
  Pump();
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});  // the dialog's Enter
}

// F10 opens the about box, as a click on the maker's logo does, whatever panel is shown.
TEST_F(MainWindowTest, TheAboutKeyOpensTheAboutBox) {
  Start();
  Tap(MainWindow::kAboutKey);
  TapIn(program().about_box(), platform::kVkReturn);
  Tap(platform::KeyF(4));
  Tap(MainWindow::kAboutKey);
  TapIn(program().about_box(), platform::kVkReturn);
  Pump();
  EXPECT_EQ(about_boxes_, 2);
  EXPECT_TRUE(RecordsShown());
}

}  // namespace
}  // namespace vantora::ui::testing
