// The headless game fixture: a whole program started in a scratch folder.
#include "ui/ui_test_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/test_board.h"

namespace vantora::ui::testing {

// Runs a whole program in a scratch folder and queues mouse input for it, or puts a chosen board
// or score into its game. SetUp enters the folder, Start builds the program and pumps its first
// messages, and TearDown destroys the program before leaving and deleting the folder. Hooks set by
// Start collect effects, help requests and dialog counts in the fixture's members. Queued clicks
// take effect when the test next calls Pump.
void GameFixture::SetUp() {
  old_dir_ = std::filesystem::current_path();
  // The process id and the test's name keep tests that run at the same time in separate folders.
  dir_ = std::filesystem::temp_directory_path() /
         ("vantora-ui-test-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_);
  // The game never writes to the folder it was started from; starting it from a scratch folder
  // shows that.
  std::filesystem::current_path(dir_);
}

void GameFixture::TearDown() {
  program_.reset();
  std::filesystem::current_path(old_dir_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void GameFixture::Start(std::vector<std::string> args) {
  Program::Setup setup;
  setup.app.headless = true;
  setup.app.scale = 1;
  setup.args = std::move(args);
  setup.data_dir = VANTORA_TEST_DATA_DIR;
  setup.env.seed = 20261215;
  setup.env.player_dirs = {config_dir(), data_dir()};
  program_ = std::make_unique<Program>(setup);
  ASSERT_TRUE(program_->ok()) << program_->error();
  program_->effects.on_play = [this](engine::Effect e) { effects_.push_back(e); };
  program_->help->on_request = [this](int context) { help_.push_back(context); };
  // The dialog's own handler is kept and called after the count, since assigning on_show replaces
  // it.
  auto conf_show = program_->confirm_dialog->on_show;
  program_->confirm_dialog->on_show = [this, conf_show] {
    ++confirmations_;
    conf_show();
  };
  program_->about_box->on_show = [this] { ++about_boxes_; };
  program_->flows->on_high_score_check = [this] { ++high_score_checks_; };
  app().SetMainWindow(form());
  form().Show();
  Pump();
}

void GameFixture::QueueClickCell(int i, int j) {
  form().InjectMouseMove(CellX(i), CellY(j));
  form().InjectMouseDown(platform::MouseButton::kLeft, CellX(i), CellY(j));
  form().InjectMouseUp(platform::MouseButton::kLeft, CellX(i), CellY(j));
}

void GameFixture::QueueStatusClick(int x, int y, int release_x, int release_y) {
  // The panel's top-left corner in client coordinates: panel point (10, 20) is injected at (534,
  // 28).
  constexpr int kLeft = 524, kTop = 8;
  form().InjectMouseDown(platform::MouseButton::kLeft, kLeft + x, kTop + y);
  form().InjectMouseMove(kLeft + release_x, kTop + release_y);
  form().InjectMouseUp(platform::MouseButton::kLeft, kLeft + release_x, kTop + release_y);
}

void GameFixture::SetBoard(const engine::Board& board) {
  // Starting from the current position changes the board alone; the score carries over.
  engine::Position position = engine::testing::PositionOf(game().state());
  position.board = board;
  game().Restore(position);
  game().DrawAllCells();
  form().board_view().Repaint();
}

void GameFixture::SetScore(std::int64_t score) {
  engine::Position position = engine::testing::PositionOf(game().state());
  position.score = score;
  game().Restore(position);
}

}  // namespace vantora::ui::testing
