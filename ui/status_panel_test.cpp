// The status panel alone: its digits, and its buttons' hit-testing from the commands' enabled
// flags.
#include "ui/status_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "ui/main_window.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using assets::SoundId;
using platform::MouseButton;

constexpr int kX = StatusPanel::kLeft;
constexpr int kY = StatusPanel::kTop;

class StatusPanelTest : public PartFixture {
 protected:
  const assets::ImageList& List(ListId id) { return assets().List(id); }
  // A panel drawn with every command enabled but Undo, as right after a new game, recording the
  // commands it runs.
  void Build() {
    panel_ = std::make_unique<StatusPanel>(&host(), context(), MainWindow::kCommands);
    panel_->enabled = [](Command c) { return c != Command::kUndo; };
    panel_->on_command = [this](Command c) { commands_.push_back(c); };
    panel_->Prepare();
    panel_->Draw();
  }
  // A left press at a panel point, the pointer moved and released elsewhere.
  void Click(int x, int y, int release_x, int release_y) {
    Press(MouseButton::kLeft, kX + x, kY + y);
    Move(kX + release_x, kY + release_y);
    Release(MouseButton::kLeft, kX + release_x, kY + release_y);
    Pump();
  }
  bool ShowsButton(int top, int frame) {
    return ShowsFrame(Shot(), kX, kY + top, List(ListId::kRussian), frame);
  }

  std::unique_ptr<StatusPanel> panel_;
  std::vector<Command> commands_;
};

TEST_F(StatusPanelTest, ScoreDigitsNarrowFromSixDigits) {
  Build();
  struct Case {
    const char* score;
    int first_x;  // where the first digit starts
  };
  for (const Case& c : {Case{"12345", 0}, Case{"123456", 14}, Case{"1234567", 4}}) {
    SCOPED_TRACE(c.score);
    panel_->DrawDigits("1", c.score);
    const bool narrow = std::string(c.score).size() >= 6;
    const assets::ImageList& digits = List(narrow ? ListId::kN2 : ListId::kNumbers);
    const assets::Image shot = Shot();
    EXPECT_EQ(ReadDigits(shot, kX, kY + 90, digits), c.score);
    EXPECT_EQ(ReadDigits(shot, kX, kY + 30, List(ListId::kNumbers)), "1");
    EXPECT_TRUE(ShowsFrame(shot, kX + c.first_x, kY + 90, digits, 1));
  }
}

TEST_F(StatusPanelTest, ButtonsActOnlyOnAPressAndReleaseWithinOneEnabledButton) {
  Build();
  // New game pressed, dragged off the panel and released: the face comes back, nothing runs.
  Click(40, 130, -50, 130);
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(ShowsButton(120, assets::kFrameNew));
  // The press is over: a release alone on New game runs nothing.
  Release(MouseButton::kLeft, kX + 40, kY + 130);
  Pump();
  EXPECT_TRUE(commands_.empty());

  // Exit pressed and released over Options: nothing runs.
  Click(40, 310, 40, 360);
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(ShowsButton(300, assets::kFrameQuit));

  // Undo is disabled: no pressed look, no click, nothing on release.
  ForgetSounds();
  Press(MouseButton::kLeft, kX + 40, kY + 260);
  Pump();
  EXPECT_TRUE(ShowsButton(250, assets::kFrameUndo + 2));
  Release(MouseButton::kLeft, kX + 40, kY + 260);
  Pump();
  EXPECT_TRUE(PlayedSounds().empty());
  EXPECT_TRUE(commands_.empty());

  // A right press on New game does nothing at all.
  Press(MouseButton::kRight, kX + 40, kY + 130);
  Pump();
  EXPECT_TRUE(ShowsButton(120, assets::kFrameNew));
  EXPECT_TRUE(PlayedSounds().empty());
  Release(MouseButton::kRight, kX + 40, kY + 130);
  Pump();
  EXPECT_TRUE(commands_.empty());

  // Pressed and released on New game: the click sounds on the press and the command runs.
  Press(MouseButton::kLeft, kX + 40, kY + 130);
  Pump();
  EXPECT_TRUE(ShowsButton(120, assets::kFrameNew + 1));
  Move(kX + 40, kY + 140);
  Release(MouseButton::kLeft, kX + 40, kY + 140);
  Pump();
  EXPECT_EQ(commands_, std::vector<Command>{Command::kNewGame});
  EXPECT_EQ(PlayedSounds(), std::vector<SoundId>{SoundId::kButtonClick});
  EXPECT_TRUE(ShowsButton(120, assets::kFrameNew));
}

}  // namespace
}  // namespace vantora::ui::testing
