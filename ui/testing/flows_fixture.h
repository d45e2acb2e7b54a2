// The game's flows over a fake screen and fake dialogs that log what they are asked, with real
// files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/test_board.h"
#include "ui/game_flows.h"

namespace vantora::ui::testing {

class FakeScreen : public Screen {
 public:
  explicit FakeScreen(std::vector<std::string>& log) : log_(log) {}
  void ToggleRecords(const store::HighScoreTable& table) override;
  bool ShowGameOverAndWait() override;
  void RedrawGame() override { log_.push_back("redraw"); }
  void RedrawNextBlock() override { log_.push_back("next"); }
  bool SetFullScreen(bool full) override {
    log_.push_back(full ? "full screen" : "window");
    if (full_screen_works) full_screen = full;
    return full_screen_works;
  }
  bool RunEnding() const override { return ending; }

  bool records = false;
  bool full_screen = false;
  bool full_screen_works = true;
  // The desktop asked the game to end.
  bool ending = false;
  store::HighScoreTable shown_table;

 private:
  std::vector<std::string>& log_;
};

// Every dialog the flows ask through, answering from queues and logging what was asked.
class FakeDialogs : public DialogPorts {
 public:
  explicit FakeDialogs(std::vector<std::string>& log) : log_(log) {}
  void Prepare(assets::Question q) override;
  bool Ask(assets::Question q) override;
  std::string AskName() override;
  std::optional<store::SavedGameFile> ChooseFile(assets::FileMode mode) override;
  bool OpenSound() override;
  std::optional<engine::Options> EditOptions(const engine::Options&) override;
  void ShowAbout() override { log_.push_back("about"); }
  void SaveFailed(const std::filesystem::path& file, const Status& why) override;
  void WriteFailed(std::string_view what, const Status& why) override;

  std::deque<bool> answers;
  std::string typed_name;
  // The name typed in the dialog, or `listed` when set: a file taken from the list.
  std::optional<std::string> file;
  std::optional<store::SavedGameFile> listed;
  bool sound_opens = true;
  std::optional<engine::Options> edited;
  std::vector<Status> save_failures;
  std::vector<Status> quiet_failures;
  // What happens elsewhere while the player types a name.
  std::function<void()> while_asking;

 private:
  std::vector<std::string>& log_;
};

class GameFlowsTest : public ::testing::Test {
 protected:
  GameFlowsTest();
  ~GameFlowsTest() override;

  // The game in play changed as a loaded game would change it.
  void Change(const std::function<void(engine::Position&)>& change);
  void SetScore(std::int64_t score);
  void SetLevel(std::int64_t level);
  void SetColours(int colours);

  std::vector<std::uint8_t> Bytes(const std::filesystem::path& file);

  // How long the files wait for another game holding their folder: short, to keep the tests
  // quick, and long enough for one write of a game that is not stopped.
  static inline const LockWait kWait{.limit = std::chrono::milliseconds(300)};

  std::filesystem::path dir_;
  std::vector<std::string> log_;
  engine::testing::RecordingView view_;
  engine::SplitMix64 rng_{99};
  engine::Options options_;
  Language language_ = Language::kRussian;
  engine::Game game_{view_, rng_, options_};
  store::HighScoreFile scores_;
  store::SettingsStore settings_;
  store::SavedGamesFolder saves_;
  FakeScreen screen_;
  FakeDialogs dialogs_;
  GameFlows flows_;
};

}  // namespace vantora::ui::testing
