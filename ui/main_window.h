// TForm1, the main window: the board, the status panel with its buttons, the maker's logo, the
// records and game-over panels, the eight commands and their keys, start-up and the closing
// sequence. It owns the game and shows what the engine reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rng.h"
#include "platform/control.h"
#include "platform/window.h"
#include "ui/ui_context.h"

namespace vantora::dialogs {
class TAb;
class TConf;
class TFD;
class TOpt;
class TRe;
}  // namespace vantora::dialogs

namespace vantora::ui {

class TSi;

// A command of the window: an enabled flag and a handler, with no control of its own.
struct Command {
  bool enabled = true;
  int Tag = 0;
};

// The other windows, created after this one; the main window reaches them only from its first
// activation on.
struct Siblings {
  TSi* si = nullptr;
  dialogs::TOpt* opt = nullptr;
  dialogs::TConf* conf = nullptr;
  dialogs::TRe* re = nullptr;
  dialogs::TAb* ab = nullptr;
  dialogs::TFD* fd = nullptr;
};

class TForm1 : public platform::Window, private engine::GameView {
 public:
  static constexpr int kWidth = 609;
  static constexpr int kHeight = 526;
  static constexpr char kCaption[] = "Vantora - Vantora";
  static constexpr int kNormalStepDelay = 20;
  static constexpr int kSlowStepDelay = 500;  // switch "T"

  // `args` are the command-line arguments after the program name; `seed` is asked once, when
  // the first activation seeds the generator.
  TForm1(UiContext& context, engine::SplitMix64& rng, std::function<std::uint64_t()> seed,
         std::vector<std::string> args);
  ~TForm1() override;

  void SetSiblings(const Siblings& siblings) { siblings_ = siblings; }

  engine::Game& game() { return game_; }
  const engine::Game& game() const { return game_; }
  int Language() const { return b6.Tag; }

  // The eight commands.
  Command b1, b2, b3, b4, b5, b6, b7;  // bUndo's flag is the game's undo_available
  bool UndoEnabled() const { return game_.state().undo_available; }

  void FormActivate();
  void FormKeyDown(platform::Key key);
  void FormKeyUp(platform::Key key);
  // The closing sequence; false refuses the close.
  bool FormCloseQuery();

  // `with_sender`: the player asked (status panel, Space), so the new game is confirmed first.
  void b1Click(bool with_sender);
  void b2Click() {}  // saving a game: not yet
  void b3Click() {}  // loading a game: not yet
  void b4Click();
  void b5Click() { Close(); }
  void b6Click();
  void b7Click() {}  // the options dialog: not yet
  void bUndoClick();
  void StaticText1Click();

  // Offers a finished game to the high-score table; true when it entered a record. Calls
  // high_scores, which the records table provides; until then nothing ranks.
  bool CheckHighScore(const std::string& score, const std::string& level);
  std::function<bool(const std::string& score, const std::string& level)> high_scores;

  void DrawStatusPanel() override;
  void DrawStatusDigits() override;
  void StatusMouseDown(const platform::MouseEvent& e);
  void StatusMouseUp(const platform::MouseEvent& e);

  bool records_shown() const { return HSP.visible(); }
  bool game_over_shown() const { return GOP.visible(); }
  bool in_game_over_wait() const { return in_game_over_wait_; }
  int PressedButton() const { return pressed_button_; }
  platform::Key LastKeyDown() const { return last_key_down_; }

  // The parts of the window, by their names, for the tests and the screenshot tools.
  platform::ImageControl i1;
  platform::ImageControl Status;
  platform::ImageControl Image1;
  platform::Panel HSP;
  platform::ImageControl HSCr, HSCe, HS, OKb;
  platform::Panel GOP;
  platform::ImageControl Image2, GOe, GOr, GOOKb;

 private:
  // engine::GameView
  void DrawCell(int i, int j, const engine::CellLook& look) override;
  void RepaintBoard() override;
  void SlideStepShown(int step_delay_ms) override;
  void PlayEffect(engine::Effect effect) override;

  void i1MouseDown(const platform::MouseEvent& e);
  void GameOverSequence();
  void DrawRecordsHeaders();
  void ShowLanguagePictures();
  void PanelOkDown(platform::ImageControl& button);
  // Restores the face; true when the release fell inside the button.
  bool PanelOkUp(platform::ImageControl& button, const platform::MouseEvent& e);
  const assets::ImageList& ListInUse() const;
  const assets::ImageList& OtherList() const;
  bool ButtonEnabled(int number) const;
  void RunButton(int number);
  void DrawButton(int number, int look);

  UiContext& context_;
  engine::SplitMix64& rng_;
  std::function<std::uint64_t()> seed_;
  std::vector<std::string> args_;
  Siblings siblings_;
  engine::Game game_;

  bool activated_ = false;
  bool in_game_over_wait_ = false;
  bool undo_before_records_ = false;
  int pressed_button_ = 0;
  platform::Key last_key_down_ = 0;
};

// Whole-argument, ASCII-case-insensitive match of the single switch `letter`: "t" and "T" are
// the switch T; "-T", "TS" and two arguments are no switch.
bool IsSwitch(const std::vector<std::string>& args, char letter);

}  // namespace vantora::ui
