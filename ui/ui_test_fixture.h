// A whole game built headless, for driving the real windows with injected input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_view.h"
#include "ui/program.h"

namespace vantora::ui::testing {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the program with `args` and activates the main window, which deals the first game.
  void Start(std::vector<std::string> args = {});

  Program& program() { return *program_; }
  MainWindow& form() { return *program_->main_window; }
  engine::Game& game() { return program_->main_window->game(); }
  platform::App& app() { return program_->app; }
  void Pump() { app().ProcessMessages(); }

  // Board cell (i, j) in the main window's client coordinates: its centre.
  static int CellX(int i) { return 8 + 32 * (i - 1) + 16; }
  static int CellY(int j) { return 8 + 32 * (j - 1) + 16; }
  // Queues a pointer move onto cell (i, j) and a left click there.
  void QueueClickCell(int i, int j);
  // Queues a left press and release at a status panel point (panel coordinates).
  void QueueStatusClick(int x, int y, int release_x, int release_y);

  // Replaces the board and repaints it, as a loaded game would.
  void SetBoard(const engine::Board& board);
  // Replaces the score as a loaded game would, without drawing it.
  void SetScore(std::int64_t score);

  std::vector<engine::Effect> effects_;
  std::vector<int> help_;
  int confirmations_ = 0;
  int about_boxes_ = 0;
  int high_score_checks_ = 0;

 private:
  std::unique_ptr<Program> program_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;

 protected:
  // The player's folders of this test's game, inside its scratch folder.
  std::filesystem::path config_dir() const { return dir_ / "config" / "vantora"; }
  std::filesystem::path data_dir() const { return dir_ / "data" / "vantora"; }
};

}  // namespace vantora::ui::testing
