// The main window: its parts put together, the commands, the records and game-over panels' turns,
// and the engine's view over the parts. Its keys and the board cursor are main_window_keys.cpp.
#include "ui/main_window.h"

#include "assets/catalogue.h"
#include "platform/app.h"
#include "ui/game_flows.h"
#include "widgets/picture.h"

namespace vantora::ui {

using platform::PadKeys;

// Undo is never blocked by a panel here: it is enabled while the game can undo and the records
// are hidden.
const std::array<CommandEntry, kCommandCount> MainWindow::kCommands = {{
    {.command = Command::kNewGame,
     .key = platform::kVkSpace,
     .pad = &PadKeys::start,
     .top = 120,
     .first_frame = assets::kFrameNew,
     .run = [](MainWindow& w) { w.flows_->NewGame(/*asked=*/true); },
     .records_block = true,
     .game_over_blocks = true},
    {.command = Command::kLoad,
     .key = platform::KeyF(3),
     .pad = &PadKeys::y,
     .top = 170,
     .first_frame = assets::kFrameLoad,
     .run = [](MainWindow& w) { w.flows_->Load(); },
     .records_block = true,
     .game_over_blocks = true},
    {.command = Command::kSave,
     .key = platform::KeyF(2),
     .pad = &PadKeys::x,
     .top = 200,
     .first_frame = assets::kFrameSave,
     .run = [](MainWindow& w) { w.flows_->Save(); },
     .records_block = true,
     .game_over_blocks = true},
    {.command = Command::kUndo,
     .key = platform::kVkBack,
     .pad = &PadKeys::b,
     .top = 250,
     .first_frame = assets::kFrameUndo,
     .run = [](MainWindow& w) { w.game_.Undo(); },
     .records_block = false,
     .game_over_blocks = false},
    {.command = Command::kExit,
     .key = platform::kVkEscape,
     .pad = &PadKeys::back,
     .top = 300,
     .first_frame = assets::kFrameQuit,
     .run = [](MainWindow& w) { w.Close(); },
     .records_block = true,
     .game_over_blocks = true},
    {.command = Command::kOptions,
     .key = platform::KeyF(5),
     .pad = nullptr,
     .top = 350,
     .first_frame = assets::kFrameOptions,
     .run = [](MainWindow& w) { w.flows_->EditOptions(); },
     .records_block = true,
     .game_over_blocks = true},
    {.command = Command::kRecords,
     .key = platform::KeyF(4),
     .pad = nullptr,
     .top = 380,
     .first_frame = assets::kFrameRecords,
     .run = [](MainWindow& w) { w.flows_->ToggleRecords(); },
     .records_block = false,
     .game_over_blocks = true},
    {.command = Command::kLanguage,
     .key = platform::KeyF(9),
     .pad = nullptr,
     .top = 430,
     .first_frame = assets::kFrameLanguage,
     .run = [](MainWindow& w) { w.SwitchLanguage(); },
     .records_block = false,
     .game_over_blocks = false},
}};

MainWindow::MainWindow(widgets::Context& context, engine::Rng& rng)
    : platform::Window(context.app, kWidth, kHeight, platform::BorderStyle::kSingle, kCaption),
      context_(context),
      game_(*this, rng, context.options),
      board_view_(this, context),
      status_panel_(this, context, kCommands),
      maker_logo_(this, platform::Rect{}),
      records_panel_(this, context),
      game_over_panel_(this, context),
      step_pacer_(context.app.clock()) {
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

  // A controller plays as the keys do: A pushes at the cursor as Enter does, and the other
  // buttons are their commands' keys.
  pad_keys = {.a = platform::kVkReturn};
  for (const CommandEntry& entry : kCommands) {
    if (entry.pad != nullptr) pad_keys.*entry.pad = entry.key;
  }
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

const CommandEntry& MainWindow::EntryOf(Command c) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == c) return entry;
  }
  return kCommands.front();  // not reached: every command has its row
}

bool MainWindow::enabled(Command c) const {
  if (c == Command::kUndo) return game_.CanUndo() && !records_panel_.shown();
  return enabled_[static_cast<int>(c)];
}

void MainWindow::Run(Command c) { EntryOf(c).run(*this); }

void MainWindow::AcknowledgeGameOver() {
  game_over_acknowledged_ = true;
  game_over_panel_.Hide();
}

void MainWindow::ToggleRecords(const store::HighScoreTable& table) {
  // The table covers the lanes' inner rings: the cursor goes while it shows.
  if (!records_panel_.shown()) HideCursor();
  for (const CommandEntry& entry : kCommands) {
    if (entry.records_block) SetEnabled(entry.command, !enabled(entry.command));
  }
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

bool MainWindow::SetFullScreen(bool full) { return app().SetFullScreen(full); }

bool MainWindow::RunEnding() const { return app().terminated(); }

void MainWindow::BoardPress(engine::Pos cell) {
  if (records_panel_.shown()) return;
  step_pacer_.StartRun();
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
  for (const CommandEntry& entry : kCommands) {
    if (entry.game_over_blocks) SetEnabled(entry.command, false);
  }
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
  for (const CommandEntry& entry : kCommands) {
    if (entry.game_over_blocks) SetEnabled(entry.command, true);
  }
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
  step_pacer_.Pause(std::chrono::milliseconds(step_delay_));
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
