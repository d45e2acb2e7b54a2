// The game-over panel alone (its caption by language, its OK button), and the game-over sequence
// through the real windows, ended with the mouse or the keys.
#include "ui/game_over_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/catalogue.h"
#include "engine/testing/boards.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::PictureId;
using assets::SoundId;
using platform::MouseButton;

// The middle of the OK button, in the main window.
constexpr int kOkX = GameOverPanel::kLeft + 75 + 10;
constexpr int kOkY = GameOverPanel::kTop + 70 + 10;

class GameOverPanelTest : public PartFixture {
 protected:
  bool ShowsPicture(const assets::Image& shot, PictureId id) {
    const assets::PictureEntry& e = assets::EntryOf(id);
    return Shows(shot, GameOverPanel::kLeft + e.x, GameOverPanel::kTop + e.y, assets().Picture(id));
  }
  bool ShowsOk(const assets::Image& shot, int frame) {
    return ShowsFrame(shot, GameOverPanel::kLeft + 75, GameOverPanel::kTop + 70,
                      assets().List(assets::ListId::kEnglish), frame);
  }
};

// The caption switches with the language while the panel is hidden, and at once while it shows.
TEST_F(GameOverPanelTest, TheCaptionFollowsTheLanguage) {
  GameOverPanel panel(&host(), context());
  EXPECT_FALSE(ShowsPicture(Shot(), PictureId::kGameOverIcon));
  context().language = Language::kEnglish;
  panel.ShowLanguage();
  panel.Show();
  assets::Image shot = Shot();
  EXPECT_TRUE(ShowsPicture(shot, PictureId::kGameOverIcon));
  EXPECT_TRUE(ShowsPicture(shot, PictureId::kGameOverE));
  EXPECT_TRUE(ShowsOk(shot, assets::kFrameOkFace));
  context().language = Language::kRussian;
  panel.ShowLanguage();
  shot = Shot();
  EXPECT_TRUE(ShowsPicture(shot, PictureId::kGameOverR));
  EXPECT_FALSE(ShowsPicture(shot, PictureId::kGameOverE));
}

TEST_F(GameOverPanelTest, OkTakesAnyButtonAndActsOnAReleaseWithinItself) {
  GameOverPanel panel(&host(), context());
  int oks = 0;
  panel.on_ok = [&oks] { ++oks; };
  panel.Show();
  Press(MouseButton::kRight, kOkX, kOkY);
  Pump();
  EXPECT_TRUE(ShowsOk(Shot(), assets::kFrameOkPressed));
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});
  Release(MouseButton::kRight, kOkX + 200, kOkY);
  Pump();
  EXPECT_TRUE(ShowsOk(Shot(), assets::kFrameOkFace));
  EXPECT_EQ(oks, 0);
  Press(MouseButton::kLeft, kOkX, kOkY);
  Release(MouseButton::kLeft, kOkX, kOkY);
  Pump();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(PlayedSounds().size(), 2u);
}

class GameOverTest : public GameFixture {};

TEST_F(GameOverTest, GameOverWaitsForThePanelsOkThenDealsANewGame) {
  Start();
  SetBoard(engine::testing::LastPushBoard());
  SetScore(7);  // below every default record, so no name is asked
  ASSERT_FALSE(TableRead());
  ForgetSounds();
  // Each F1 during the wait records whether Undo showed usable at that moment.
  std::vector<bool> undo_at_help;
  desktop().on_open_url = [&](const std::string&) {
    undo_at_help.push_back(DrawnEnabled(Command::kUndo));
  };
  QueueClickCell(engine::testing::kLastPushCell);
  // While the panel waits: help for the panel, disabled commands, a click on a moved block
  // (which takes an undo step in play) and Backspace.
  Tap(platform::KeyF(1));
  Tap(platform::KeyF(2));
  Press(MouseButton::kLeft, CellX(4), CellY(5));
  Release(MouseButton::kLeft, CellX(4), CellY(5));
  Tap(platform::KeyF(1));
  Tap(platform::kVkBack);
  // OK released off the button keeps the panel; released on it ends the wait.
  Press(MouseButton::kRight, kOkX, kOkY);
  Release(MouseButton::kRight, kOkX + 200, kOkY);
  Tap(platform::KeyF(1));
  Press(MouseButton::kRight, kOkX, kOkY);
  Release(MouseButton::kRight, kOkX, kOkY);
  Pump();  // back: the wait has ended

  EXPECT_EQ(HelpContexts(), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(undo_at_help, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(confirmations_, 0);
  EXPECT_TRUE(TableRead());
  EXPECT_FALSE(GameOverShown());
  EXPECT_EQ(game().ScoreText(), "0");
  EXPECT_EQ(game().LevelText(), "1");
  EXPECT_TRUE(DrawnEnabled(Command::kNewGame) && DrawnEnabled(Command::kExit) &&
              DrawnEnabled(Command::kRecords));
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));
  const std::vector<SoundId> expected = {SoundId::kGo, SoundId::kGameOver, SoundId::kNoMove,
                                         SoundId::kButtonClick, SoundId::kButtonClick};
  EXPECT_EQ(PlayedSounds(), expected);
}

// Enter (the keypad's too, which the toolkit gives as Enter) and Space are the panel's OK; the
// board cursor stays away meanwhile, as no push is left and Enter is the panel's.
class GameOverKeysTest : public GameOverTest {
 protected:
  void EndTheGameFromTheKeysThenPress(platform::Key ok) {
    using platform::kVkDown, platform::kVkLeft;
    Start();
    SetBoard(engine::testing::LastPushBoard());
    SetScore(7);
    ASSERT_FALSE(TableRead());
    // The cursor comes up at its first cell, goes left along the top lane and round the corner
    // to the left lane's row 5, where the last push is.
    for (platform::Key key : {kVkLeft, kVkLeft, kVkLeft, kVkLeft, kVkLeft, kVkLeft, kVkDown}) {
      Tap(key);
    }
    Tap(platform::kVkReturn);
    std::vector<bool> during;  // at each F1 in the wait: the panel, then the cursor, shown
    desktop().on_open_url = [&](const std::string&) {
      during.push_back(GameOverShown());
      during.push_back(main_window().cursor_shown());
    };
    Tap(platform::KeyF(1));
    Tap(platform::kVkUp);
    Tap(platform::KeyF(1));
    Tap(ok);
    Pump();  // back: the wait has ended
    EXPECT_EQ(during, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(GameOverShown());
    EXPECT_TRUE(TableRead());
    EXPECT_EQ(confirmations_, 0);  // Space asked for no new game of its own
    EXPECT_EQ(game().LevelText(), "1");
    // Keys play no click.
    EXPECT_EQ(PlayedSounds(), (std::vector<SoundId>{SoundId::kGo, SoundId::kGameOver}));
    // In the next game the cursor comes back where it was.
    EXPECT_FALSE(main_window().cursor_shown());
    Tap(platform::kVkRight);
    Pump();
    EXPECT_TRUE(main_window().cursor_shown());
    EXPECT_EQ(main_window().cursor_cell(), (engine::Pos{3, 5}));
  }
};

TEST_F(GameOverKeysTest, EnterIsThePanelsOk) {
  EndTheGameFromTheKeysThenPress(platform::kVkReturn);
}

TEST_F(GameOverKeysTest, SpaceIsThePanelsOk) { EndTheGameFromTheKeysThenPress(platform::kVkSpace); }

}  // namespace
}  // namespace vantora::ui::testing
