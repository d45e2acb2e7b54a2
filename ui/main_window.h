// The main window: the board, the status panel, the maker's logo, the records and game-over
// panels, composed; the eight commands and their keys. It owns the game, shows what the engine
// reports through its parts, and hands every flow that needs a dialog or a file to the game's
// flows.
#pragma once

#include <array>

#include "engine/game.h"
#include "engine/rng.h"
#include "platform/control.h"
#include "platform/window.h"
#include "ui/board_view.h"
#include "ui/flow_ports.h"
#include "ui/game_over_panel.h"
#include "ui/records_panel.h"
#include "ui/status_panel.h"
#include "widgets/context.h"

namespace vantora::ui {

class GameFlows;

class MainWindow : public platform::Window, public Screen, private engine::GameView {
 public:
  static constexpr int kWidth = 609;
  static constexpr int kHeight = 526;
  // The product's English name and its Russian name.
  static constexpr char kCaption[] = "Vantora - Вантора";
  static constexpr int kNormalStepDelay = 20;
  static constexpr int kSlowStepDelay = 500;  // switch "T"

  // The game draws from `rng`; both it and `context` must outlive the window.
  MainWindow(widgets::Context& context, engine::Rng& rng);
  ~MainWindow() override;

  // The flows the commands run; set once, before the window is first shown.
  void SetFlows(GameFlows& flows) { flows_ = &flows; }

  engine::Game& game() { return game_; }

  // The pause after each step of a slide, in milliseconds.
  int step_delay() const { return step_delay_; }
  void SetStepDelay(int ms) { step_delay_ = ms; }

  // The first activation's drawing surfaces: the records panel, the board with every cell of an
  // empty board in the colour count of the options, the status panel.
  void PrepareSurfaces();

  // Runs a command, enabled or not.
  void Run(Command c);
  // What a click on the maker's logo does.
  void ShowAbout();
  // The game-over panel as the sequence shows it, without its wait: for the screenshot tool.
  void ShowGameOverPanel();

  // Screen
  void ToggleRecords(const store::HighScoreTable& table) override;
  bool ShowGameOverAndWait() override;
  void RedrawGame() override;
  void RedrawNextBlock() override;

 private:
  bool enabled(Command c) const;
  void SetEnabled(Command c, bool on) { enabled_[static_cast<int>(c)] = on; }
  void KeyUp(platform::Key key);
  void BoardPress(engine::Pos cell);
  void SwitchLanguage();

  // engine::GameView
  void DrawCell(int i, int j, const engine::CellLook& look) override;
  void RepaintBoard() override;
  void SlideStepShown() override;
  void PlayEffect(engine::Effect effect) override;
  void DrawStatusPanel() override;
  void DrawStatusDigits() override;

  widgets::Context& context_;
  GameFlows* flows_ = nullptr;
  engine::Game game_;

  BoardView board_view_;               // i1
  StatusPanel status_panel_;           // Status
  platform::ImageControl maker_logo_;  // Image1
  RecordsPanel records_panel_;         // HSP
  GameOverPanel game_over_panel_;      // GOP

  // Undo's entry is unused: Undo is enabled when the game can undo and the records are hidden.
  std::array<bool, kCommandCount> enabled_;
  int step_delay_ = kNormalStepDelay;
  bool in_game_over_wait_ = false;
  bool game_over_acknowledged_ = false;
  platform::Key last_key_down_ = 0;  // LastKeyDown
};

}  // namespace vantora::ui
