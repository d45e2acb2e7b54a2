// The closing sequence through the real windows: the question, the records, the settings, the
// automatic save and the about box, also when the game-over panel waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/testing/boards.h"
#include "store/high_scores.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

class ClosingTest : public GameFixture {};

TEST_F(ClosingTest, ClosingAsksAndCanBeRefused) {
  // Left by a game killed before its exit.
  const std::filesystem::path autosave = data_dir() / "autosave.sav";
  std::filesystem::create_directories(data_dir());
  { std::ofstream(autosave) << "x"; }
  Start();
  // Someone else's file of that name in the folder the game was started from is not the game's.
  { std::ofstream("autosave.sav") << "x"; }
  CloseRequest();
  TapIn(program().confirm_dialog(), platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(program().confirm_dialog().question_frame(), 2);
  EXPECT_FALSE(app().terminated());
  EXPECT_TRUE(std::filesystem::exists(autosave));
  EXPECT_EQ(about_boxes_, 0);
  EXPECT_FALSE(TableRead());

  // F1 after Escape shows which window has the keys: the about box's topic is 8.
  std::vector<bool> about_shown_at_help;
  desktop().on_open_url = [&](const std::string&) {
    about_shown_at_help.push_back(program().about_box().visible());
  };
  Tap(platform::kVkEscape);  // the Exit command asks the same question
  TapIn(program().confirm_dialog(), platform::kVkReturn);
  TapIn(program().about_box(), platform::kVkEscape);  // the about box has no Cancel
  TapIn(program().about_box(), platform::KeyF(1));
  TapIn(program().about_box(), platform::kVkReturn);
  Pump();
  EXPECT_EQ(HelpContexts(), std::vector<int>{8});
  EXPECT_EQ(about_shown_at_help, std::vector<bool>{true});
  EXPECT_TRUE(app().terminated());
  EXPECT_FALSE(std::filesystem::exists(autosave));
  EXPECT_TRUE(std::filesystem::exists("autosave.sav"));
  EXPECT_EQ(about_boxes_, 1);
  EXPECT_TRUE(TableRead());
}

TEST_F(ClosingTest, ClosingDuringTheGameOverWaitOffersTheGameOnce) {
  Start();
  SetBoard(engine::testing::LastPushBoard());
  SetScore(42);  // ranks seventh in the default table
  NameIs("Ann");
  // The about box's Enter waits until it shows, behind the name typed before it.
  WhenShown(program().about_box(), [this] { TapIn(program().about_box(), platform::kVkReturn); });
  QueueClickCell(engine::testing::kLastPushCell);
  CloseRequest();
  TapIn(program().confirm_dialog(), platform::kVkReturn);
  Pump();
  EXPECT_TRUE(app().terminated());
  EXPECT_EQ(names_asked_, 1);
  EXPECT_EQ(about_boxes_, 1);
  const store::HighScoreTable table = store::HighScoreFile(data_dir() / "scores.dat").Load();
  EXPECT_EQ(table[6], (store::HighScoreEntry{"Ann", "42", "1"}));
  EXPECT_NE(table[7].name, "Ann");
}

}  // namespace
}  // namespace vantora::ui::testing
