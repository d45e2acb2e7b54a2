// The main window: its parts put together, the commands, the records and game-over panels' turns,
// and the engine's view over the parts. Its keys and the board cursor are main_window_keys.cpp.
#include "ui/main_window.h"

#include "assets/catalogue.h"
#include "platform/app.h"
#include "ui/game_flows.h"
#include "widgets/picture.h"

namespace vantora::ui {

namespace {

// The commands the records panel blocks while it shows, and the game-over panel with Records.
constexpr Command kBlockedByRecords[] = {Command::kNewGame, Command::kSave, Command::kLoad,
                                         Command::kExit, Command::kOptions};
constexpr Command kBlockedByGameOver[] = {Command::kNewGame, Command::kSave, Command::kLoad,
                                          Command::kRecords, Command::kExit, Command::kOptions};

}  // namespace

MainWindow::MainWindow(widgets::Context& context, engine::Rng& rng)
    : platform::Window(context.app, kWidth, kHeight, platform::BorderStyle::kSingle, kCaption),
      context_(context),
      game_(*this, rng, context.options),
      board_view_(this, context),
      status_panel_(this, context),
      maker_logo_(this, platform::Rect{}),
      records_panel_(this, context),
      game_over_panel_(this, context) {
  enabled_.fill(true);
  widgets::PlacePicture(maker_logo_, context.assets, assets::PictureId::kMakerLogo);
  maker_logo_.SetCursor(platform::Cursor::kHand);

  board_view_.on_press = [this](engine::Pos cell) { BoardPress(cell); };
  board_view_.on_hover = [this](engine::Pos cell) {
    PointerMoved();
    game_.HoverAt(cell);
  };
  auto off_board = [this] {
    PointerMoved();
    game_.ClearHover();
  };
  on_mouse_move = [off_board](const platform::MouseEvent&) { off_board(); };
  maker_logo_.on_mouse_move = on_mouse_move;
  status_panel_.on_mouse_move = off_board;
  status_panel_.enabled = [this](Command c) { return enabled(c); };
  status_panel_.on_command = [this](Command c) { Run(c); };
  maker_logo_.on_click = [this] { ShowAbout(); };
  records_panel_.on_ok = [this] { flows_->ToggleRecords(); };
  game_over_panel_.on_ok = [this] { AcknowledgeGameOver(); };

  // A controller plays as the keys do: A pushes at the cursor, B takes the push back, X saves,
  // Y loads, Start asks for a new game and Back asks the quit question.
  pad_keys = {.a = platform::kVkReturn,
              .b = platform::kVkBack,
              .x = platform::KeyF(2),
              .y = platform::KeyF(3),
              .start = platform::kVkSpace,
              .back = platform::kVkEscape};
  on_key_down = [this](platform::Key key) { KeyDown(key); };
  on_key_up = [this](platform::Key key) { KeyUp(key); };
  on_close_query = [this] { return flows_->Close(); };
}

MainWindow::~MainWindow() = default;

void MainWindow::PrepareSurfaces() {
  board_view_.Prepare();
  // The first game is dealt over an empty board, with the colour count of the settings.
  engine::Position empty;
  empty.colours = context_.options.colour_count();
  game_.Restore(empty);
  game_.DrawAllCells();
  status_panel_.Prepare();
}

bool MainWindow::enabled(Command c) const {
  if (c == Command::kUndo) return game_.CanUndo() && !records_panel_.shown();
  return enabled_[static_cast<int>(c)];
}

void MainWindow::Run(Command c) {
  switch (c) {
    case Command::kNewGame:
      flows_->NewGame(/*asked=*/true);
      break;
    case Command::kSave:
      flows_->Save();
      break;
    case Command::kLoad:
      flows_->Load();
      break;
    case Command::kRecords:
      flows_->ToggleRecords();
      break;
    case Command::kExit:
      Close();
      break;
    case Command::kLanguage:
      SwitchLanguage();
      break;
    case Command::kOptions:
      flows_->EditOptions();
      break;
    case Command::kUndo:
      game_.Undo();
      break;
  }
}

void MainWindow::AcknowledgeGameOver() {
  game_over_acknowledged_ = true;
  game_over_panel_.Hide();
}

void MainWindow::ToggleRecords(const store::HighScoreTable& table) {
  // The table covers the lanes' inner rings: the cursor goes while it shows.
  if (!records_panel_.shown()) HideCursor();
  for (Command c : kBlockedByRecords) SetEnabled(c, !enabled(c));
  records_panel_.DrawTable(table);
  records_panel_.SetShown(!records_panel_.shown());
  DrawStatusPanel();
}

void MainWindow::SwitchLanguage() {
  context_.language = Other(context_.language);
  records_panel_.ShowLanguage();
  game_over_panel_.ShowLanguage();
  DrawStatusPanel();
}

void MainWindow::ShowAbout() { flows_->ShowAbout(); }

void MainWindow::RedrawGame() {
  DrawStatusDigits();
  DrawStatusPanel();
  game_.DrawAllCells();
  board_view_.Repaint();
}

void MainWindow::RedrawNextBlock() {
  // A hidden next block paints nothing, so the cell goes back to the black it had at start.
  if (!context_.options.show_next()) board_view_.ClearCell(engine::kNextBlockCell);
  game_.DrawCell(engine::kNextBlockCell.i, engine::kNextBlockCell.j);
  board_view_.Repaint();
}

bool MainWindow::RunEnding() const { return app().terminated(); }

void MainWindow::BoardPress(engine::Pos cell) {
  if (records_panel_.shown()) return;
  const engine::PushResult result = game_.PushAt(cell);
  if (in_game_over_wait_) {
    // A click on a moved block takes an undo snapshot even when it pushes nothing; the game is
    // over, so there is nothing to undo until the next game.
    game_.DisableUndo();
    return;
  }
  flows_->AfterPush(result);
}

void MainWindow::ShowGameOverPanel() {
  // No push is left, and Enter belongs to the panel's OK until it is acknowledged.
  HideCursor();
  for (Command c : kBlockedByGameOver) SetEnabled(c, false);
  game_.DisableUndo();
  DrawStatusPanel();
  game_over_panel_.Show();
}

bool MainWindow::ShowGameOverAndWait() {
  PlayEffect(engine::Effect::kGameOver);
  ShowGameOverPanel();
  game_over_acknowledged_ = false;
  in_game_over_wait_ = true;
  app().WaitUntil([this] { return game_over_acknowledged_; });
  in_game_over_wait_ = false;
  if (app().terminated()) return false;
  for (Command c : kBlockedByGameOver) SetEnabled(c, true);
  DrawStatusPanel();
  return true;
}

// engine::GameView

void MainWindow::DrawCell(int i, int j, const engine::CellLook& look) {
  board_view_.DrawCell(i, j, look);
}

void MainWindow::RepaintBoard() { board_view_.Repaint(); }

void MainWindow::SlideStepShown() {
  // A quit signal ends the run within one step; the rest of the slide is computed unseen.
  if (app().CheckForQuit()) return;
  board_view_.Repaint();
  platform::SleepMs(step_delay_);
}

void MainWindow::PlayEffect(engine::Effect effect) { context_.effects.PlayEffect(effect); }

void MainWindow::DrawStatusPanel() {
  board_view_.DrawNextLabel();
  status_panel_.Draw();
  board_view_.Repaint();
}

void MainWindow::DrawStatusDigits() {
  status_panel_.DrawDigits(game_.LevelText(), game_.ScoreText());
}

}  // namespace vantora::ui
