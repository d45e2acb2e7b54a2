// The language in force through the real windows: every dialog opened after the switch, and the
// game-over caption switched while its panel waits.
#include <gtest/gtest.h>

#include <vector>

#include "assets/catalogue.h"
#include "engine/testing/boards.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

class LanguageTest : public GameFixture {};

// Every dialog takes the language in force: after F9, each one opened from the main window asks
// for its English help topic and shows its English pictures.
TEST_F(LanguageTest, EveryDialogFollowsTheLanguageInForce) {
  Start();
  Tap(platform::KeyF(9));
  Pump();
  ASSERT_EQ(program().language(), Language::kEnglish);
  const assets::ImageList& english = List(assets::ListId::kEnglish);

  // Each dialog: F1 while it shows, then Escape (or Enter where there is no Cancel); the key for
  // the next dialog reaches the main window only once this one has closed, so it is queued
  // behind them.
  auto f1_then = [&](platform::Window& dialog, platform::Key close, platform::Key next) {
    auto show = dialog.on_show;
    dialog.on_show = [this, &dialog, show, close, next] {
      if (show) show();
      TapIn(dialog, platform::KeyF(1));
      TapIn(dialog, close);
      if (next != 0) Tap(next);
    };
  };
  f1_then(program().confirm_dialog(), platform::kVkEscape, platform::KeyF(5));
  f1_then(program().options_dialog(), platform::kVkEscape, platform::KeyF(2));
  int file_dialog_shows = 0;
  auto& files = program().file_dialog();
  files.on_show = [&, file_show = files.on_show] {
    file_show();
    TapIn(files, platform::KeyF(1));
    TapIn(files, platform::kVkEscape);
    if (++file_dialog_shows == 1) Tap(platform::KeyF(3));
  };
  f1_then(program().about_box(), platform::kVkReturn, 0);
  Tap(platform::kVkSpace);  // new game: question 1, then options, save, load
  Pump();
  main_window().ShowAbout();
  EXPECT_EQ(HelpContexts(), (std::vector<int>{1002, 1001, 1009, 1010, 1008}));
  EXPECT_EQ(program().confirm_dialog().question_frame(), 1);
  EXPECT_EQ(program().file_dialog().title_frame(), 3);
  // The confirmation's Cancel face is the English one.
  const assets::Image shot = ShotOf(program().confirm_dialog());
  EXPECT_EQ(shot.At(290 + 40, 70 + 15), english.frames[assets::kFrameCancelFace].At(40, 15));
}

TEST_F(LanguageTest, TheGameOverCaptionSwitchesWhileItsPanelWaits) {
  Start();
  const assets::PictureEntry& caption = assets::EntryOf(assets::PictureId::kGameOverE);
  std::vector<bool> english_shown;
  desktop().on_open_url = [&](const std::string&) {
    english_shown.push_back(Shows(Shot(), GameOverPanel::kLeft + caption.x,
                                  GameOverPanel::kTop + caption.y,
                                  program().assets().Picture(assets::PictureId::kGameOverE)));
  };
  SetBoard(engine::testing::LastPushBoard());
  SetScore(0);
  QueueClickCell(engine::testing::kLastPushCell);
  Tap(platform::KeyF(1));
  Tap(platform::KeyF(9));
  Tap(platform::KeyF(1));
  Press(platform::MouseButton::kLeft, GameOverPanel::kLeft + 75 + 10, GameOverPanel::kTop + 80);
  Release(platform::MouseButton::kLeft, GameOverPanel::kLeft + 75 + 10, GameOverPanel::kTop + 80);
  Pump();
  EXPECT_EQ(HelpContexts(), (std::vector<int>{7, 1007}));
  EXPECT_EQ(english_shown, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vantora::ui::testing
