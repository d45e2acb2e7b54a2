// The main window: the board, the status panel with its buttons, the maker's logo, the records
// and game-over panels, the eight commands and their keys. It owns the game, shows what the
// engine reports, and hands every flow that needs a dialog or a file to the game's flows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rng.h"
#include "platform/control.h"
#include "platform/window.h"
#include "ui/flow_ports.h"
#include "widgets/context.h"

namespace vantora::ui {

class GameFlows;

enum class Command { kNewGame, kSave, kLoad, kRecords, kExit, kLanguage, kOptions, kUndo };
inline constexpr int kCommandCount = 8;

class MainWindow : public platform::Window, public Screen, private engine::GameView {
 public:
  static constexpr int kWidth = 609;
  static constexpr int kHeight = 526;
  // The product's English name and its Russian name.
  static constexpr char kCaption[] = "Vantora - Вантора";
  static constexpr int kNormalStepDelay = 20;
  static constexpr int kSlowStepDelay = 500;  // switch "T"

  // `args` are the command-line arguments after the program name; `seed` is asked once, when
  // the first activation seeds the generator.
  MainWindow(widgets::Context& context, engine::SplitMix64& rng, std::uint64_t seed,
             std::vector<std::string> args);
  ~MainWindow() override;

  // The flows the commands run; set once, before the window is first shown.
  void SetFlows(GameFlows& flows) { flows_ = &flows; }

  engine::Game& game() { return game_; }
  const engine::Game& game() const { return game_; }
  int step_delay() const { return step_delay_; }

  bool enabled(Command c) const;
  void Run(Command c);
  bool UndoEnabled() const { return enabled(Command::kUndo); }

  // The closing sequence; false refuses the close.
  bool CloseQuery();

  // Screen
  void ToggleRecords(const store::HighScoreTable& table) override;
  bool records_shown() const { return records_panel_.visible(); }
  bool ShowGameOverAndWait() override;
  // What a click on the maker's logo does.
  void ShowAbout();
  void RedrawGame() override;
  void RedrawNextBlock() override;

  bool game_over_shown() const { return game_over_panel_.visible(); }
  bool in_game_over_wait() const { return in_game_over_wait_; }
  // The status panel's button under a press, by its place from the top (1 to 8); 0 for none.
  int PressedButton() const { return pressed_button_; }
  platform::Key LastKeyDown() const { return last_key_down_; }

  // Board cell under a point of the board picture; a point up to 31 pixels left of or above the
  // picture still counts as its first column or row, as integer division truncates.
  static engine::Pos CellAt(int x, int y);

  // The parts of the window, for the tests and the screenshot tool.
  platform::ImageControl& board_view() { return board_view_; }
  platform::ImageControl& status_panel() { return status_panel_; }
  platform::ImageControl& maker_logo() { return maker_logo_; }
  platform::Panel& records_panel() { return records_panel_; }
  platform::ImageControl& records_table() { return records_table_; }
  platform::ImageControl& records_title_english() { return records_title_e_; }
  platform::ImageControl& records_title_russian() { return records_title_r_; }
  platform::Panel& game_over_panel() { return game_over_panel_; }
  platform::ImageControl& game_over_ok() { return game_over_ok_; }
  platform::ImageControl& game_over_english() { return game_over_e_; }
  platform::ImageControl& game_over_russian() { return game_over_r_; }

  // The game-over panel as the sequence shows it, without its wait: for the screenshot tool.
  void ShowGameOverPanel();

  // engine::GameView, public for the flows that redraw after changing the state.
  void DrawStatusPanel() override;
  void DrawStatusDigits() override;

 private:
  struct CommandEntry;
  static const std::array<CommandEntry, kCommandCount> kCommands;

  void FormActivate();
  void FormKeyDown(platform::Key key);
  void FormKeyUp(platform::Key key);

  void NewGameCommand();
  void SaveCommand();
  void LoadCommand();
  void RecordsCommand();
  void ExitCommand() { Close(); }
  void LanguageCommand();
  void OptionsCommand();
  void UndoCommand();

  // engine::GameView
  void DrawCell(int i, int j, const engine::CellLook& look) override;
  void RepaintBoard() override;
  void SlideStepShown() override;
  void PlayEffect(engine::Effect effect) override;

  void BoardMouseDown(const platform::MouseEvent& e);
  void StatusMouseDown(const platform::MouseEvent& e);
  void StatusMouseUp(const platform::MouseEvent& e);
  void DrawHighScores(const store::HighScoreTable& table);
  void DrawRecordsHeaders();
  void ShowLanguagePictures();
  void PanelOkDown(platform::ImageControl& button);
  // Restores the face; true when the release fell inside the button.
  bool PanelOkUp(platform::ImageControl& button, const platform::MouseEvent& e);
  const assets::ImageList& ListInUse() const;
  const assets::ImageList& OtherList() const;
  void DrawButton(int slot, int look);
  const CommandEntry* EntryAtSlot(int slot) const;
  // The command a key runs, if any.
  std::optional<Command> CommandForKey(platform::Key key) const;
  void SetEnabled(Command c, bool on) { enabled_[static_cast<int>(c)] = on; }

  widgets::Context& context_;
  engine::SplitMix64& rng_;
  std::uint64_t seed_;
  std::vector<std::string> args_;
  GameFlows* flows_ = nullptr;
  engine::Game game_;

  platform::ImageControl board_view_;    // i1
  platform::ImageControl status_panel_;  // Status
  platform::ImageControl maker_logo_;    // Image1
  platform::Panel records_panel_;        // HSP
  platform::ImageControl records_title_r_, records_title_e_;  // HSCr, HSCe
  platform::ImageControl records_table_;                      // HS
  platform::ImageControl records_ok_;                         // OKb
  platform::Panel game_over_panel_;                           // GOP
  platform::ImageControl game_over_icon_;                     // Image2
  platform::ImageControl game_over_e_, game_over_r_;          // GOe, GOr
  platform::ImageControl game_over_ok_;                       // GOOKb

  // Undo's entry is unused: Undo is enabled when the game can undo and the records are hidden.
  std::array<bool, kCommandCount> enabled_;
  int step_delay_ = kNormalStepDelay;
  bool activated_ = false;
  bool in_game_over_wait_ = false;
  bool game_over_acknowledged_ = false;
  int pressed_button_ = 0;
  platform::Key last_key_down_ = 0;
};

// Whole-argument, ASCII-case-insensitive match of the single switch `letter`: "t" and "T" are
// the switch T; "-T", "TS" and two arguments are no switch.
bool IsSwitch(const std::vector<std::string>& args, char letter);

}  // namespace vantora::ui
