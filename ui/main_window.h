// The main window: the board, the status panel, the maker's logo, the records and game-over
// panels, composed; the eight commands and their keys, and the board cursor that plays without
// the mouse. It owns the game, shows what the engine reports through its parts, and hands every
// flow that needs a dialog or a file to the game's flows.
#pragma once

#include <array>

#include "engine/game.h"
#include "engine/rng.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/window.h"
#include "ui/board_cursor.h"
#include "ui/board_view.h"
#include "ui/commands.h"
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
  // The key that opens the about box, as a click on the maker's logo does.
  static constexpr platform::Key kAboutKey = platform::KeyF(10);
  // The key that puts the game in full screen and back, in every window; a controller's guide
  // button is this key too.
  static constexpr platform::Key kFullScreenKey = platform::KeyF(11);
  // The eight commands, one row each, in the order of their buttons on the status panel.
  static const std::array<CommandEntry, kCommandCount> kCommands;

  // The game draws from `rng`; both it and `context` must outlive the window.
  MainWindow(widgets::Context& context, engine::Rng& rng);
  ~MainWindow() override;

  // The flows the commands run; set once, before the window is first shown.
  void SetFlows(GameFlows& flows) { flows_ = &flows; }

  engine::Game& game() { return game_; }

  // The pause after each step of a slide, in milliseconds.
  int step_delay() const { return step_delay_; }
  void SetStepDelay(int ms) { step_delay_ = ms; }

  // The first activation's drawing surfaces: the board with every cell of an empty board in the
  // colour count of the options, the status panel. The records panel draws its own when first
  // shown.
  void PrepareSurfaces();

  // Runs a command, enabled or not.
  void Run(Command c);
  // What a click on the maker's logo does.
  void ShowAbout();
  // The game-over panel as the sequence shows it, without its wait: for the screenshot tool.
  void ShowGameOverPanel();

  // The board cursor, for every input that plays without the mouse: the arrow keys and Enter
  // here, a gamepad's pad and buttons alike. The cursor stands on a lane cell and carries the
  // hover preview of that cell, exactly as the pointer there would. It acts only while the board
  // takes a push: not while the records table or the game-over panel is shown, which hide it.
  // The pointer moving over the window hides it too and takes the preview back.
  //
  // Shows the cursor where it was when hidden; else moves it by the way round of CursorStep.
  void MoveCursor(CursorMove move);
  // Enter: the game-over panel's OK while the panel waits; else, with the cursor shown, a push
  // at its cell as a left click there would make it (rules, sounds, undo step, automatic save,
  // game over), after which the cursor shows its cell's new preview; with the cursor hidden, it
  // only shows the cursor, as nothing is pushed at a cell the player cannot see.
  void Accept();
  // Hides the cursor and clears its preview; the next move or Accept brings it back where it was.
  void HideCursor();
  bool cursor_shown() const { return board_view_.cursor().has_value(); }
  engine::Pos cursor_cell() const { return cursor_cell_; }

  // Screen
  void ToggleRecords(const store::HighScoreTable& table) override;
  bool ShowGameOverAndWait() override;
  void RedrawGame() override;
  void RedrawNextBlock() override;
  bool SetFullScreen(bool full) override;
  bool RunEnding() const override;

 private:
  static const CommandEntry& EntryOf(Command c);
  bool enabled(Command c) const;
  void SetEnabled(Command c, bool on) { enabled_[static_cast<int>(c)] = on; }
  void KeyDown(platform::Key key);
  void KeyUp(platform::Key key);
  void BoardPress(engine::Pos cell);
  // The board takes a push from the cursor: neither panel is shown over it.
  bool CursorActs() const;
  void ShowCursor();
  // After a key's command: the cursor's preview again, as the board may have changed under it,
  // or no cursor when the board no longer takes a push.
  void RefreshCursor();
  // The pointer moved over the window: it takes the preview over from the cursor.
  void PointerMoved();
  void AcknowledgeGameOver();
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
  platform::StepPacer step_pacer_;
  bool in_game_over_wait_ = false;
  bool game_over_acknowledged_ = false;
  platform::Key last_key_down_ = 0;         // LastKeyDown
  engine::Pos cursor_cell_ = kCursorStart;  // also while hidden, to come back there
};

}  // namespace vantora::ui
