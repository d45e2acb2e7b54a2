// The game's rules over one GameState: hover preview, pushing, sliding, group removal, levels and
// undo, all in board cells. The program turns pointer positions into cells and runs the flows that
// need dialogs or files (confirmations, the high-score check, the game-over wait, the automatic
// save) in the order the results below ask for.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/board.h"
#include "engine/game_state.h"
#include "engine/game_view.h"
#include "engine/options.h"
#include "engine/rng.h"

namespace vantora::engine {

struct PushResult {
  enum class Outcome {
    kIgnored,   // off the board: nothing happened, nothing was played
    kRefused,   // "NoMove" was played; nothing changed
    kAccepted,  // blocks went in and the board has settled
  };
  Outcome outcome = Outcome::kIgnored;
  // The push cleared the field: "LevelOK" was played, the level bonus added and the next level
  // set up (Undo is disabled again).
  bool level_cleared = false;
  // With level_cleared: the new level's text is not "1", so the main window saves the game
  // automatically now if "Autosave" is on, before anything else.
  bool autosave_due = false;
  // No block can enter the field any more: the main window runs the game-over sequence, after
  // the automatic save. Tested after every accepted push, on the new level if one was set up.
  bool no_push_left = false;

  bool accepted() const { return outcome == Outcome::kAccepted; }
};

class Game {
 public:
  // The view, the generator and the options must outlive the game.
  Game(GameView& view, Rng& rng, const Options& options);

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The state, for the main window and the saved-game code to read and set. A loaded board may
  // hold anything; the rules stay within the board whatever its cells hold.
  GameState& state() { return state_; }
  const GameState& state() const { return state_; }
  const Board& board() const { return state_.board; }

  std::string LevelText() const { return state_.level.Text(); }
  std::string ScoreText() const { return state_.score.Text(); }
  // Digits only; anything else (or level 0) is refused and changes nothing.
  bool SetLevelText(std::string_view text) { return state_.level.SetText(text); }
  bool SetScoreText(std::string_view text) { return state_.score.SetText(text); }

  // Paints one cell by LookOfCell; a cell that paints nothing is not passed to the view.
  void DrawCell(int i, int j);
  // Paints every cell, column by column; corner cells other than the next block paint nothing.
  void DrawAllCells();

  // Hover preview: the pointer is over `cell`, which may lie off the board. Clears the lane marks
  // if some are showing, then marks the lane cells that a push at `cell` would move, and repaints.
  void HoverAt(Pos cell);
  // The pointer left the board: clears every lane mark and repaints. MarksShown is left as it
  // is.
  void ClearHover();

  // The player pushes at `cell`: the push, its settling, the level test and the game-over test.
  // The caller does not call it while the records panel is shown.
  PushResult PushAt(Pos cell);
  // Gives the next-block cell a new colour after its block went into a lane.
  void DrawNextBlock();

  // Moves every block that can move, one cell per step, until none can; pushes blocks that
  // reach the field's edge out into the lane beyond.
  void SlideBlocks();
  // Slides, clears the marks of lane positions 2 and 3 and removes groups until nothing is
  // removed, then repaints the board.
  void SettleBoard();
  // Removes every group of three or more touching blocks of one colour in the field and scores
  // it; true when at least one was removed.
  bool RemoveGroups();

  // n new colours from 1 to n (brought into 1 to 10) in every cell outside the field, corners and
  // next block included; field cells become empty but keep their directions.
  void DealBoard(int n);
  bool FieldCleared() const { return engine::FieldCleared(state_.board); }
  bool NoPushLeft() const { return engine::NoPushLeft(state_.board); }
  // Prepares the field for the level in the level text and disables Undo. Returns true when the
  // level text is not "1": the main window then saves automatically if "Autosave" is on.
  bool SetUpLevel();
  // The deal of a new game, after the main window has asked its question and offered the old
  // score to the records: new lanes, score "0", level "1", the first level set up. Never asks
  // for an automatic save.
  void NewGameDeal();
  // Empties all 256 cells without painting; the game-over sequence does this just before it
  // deals the next game.
  void ClearBoard();

  // Takes back the last accepted push: board and score as they were, Undo disabled, no lane
  // marks. Does nothing and returns false while Undo is not available.
  bool Undo();

 private:
  void PaintCells(std::initializer_list<Pos> cells);
  void ClearLaneMarks();
  // Moves a lane line one cell toward the field: the field cell at `depth` takes position 1,
  // positions 1 and 2 take the cells behind them, the edge cell takes the next block.
  void UnitShift(Lane lane, int line, int depth, bool final_shift);
  void PushOut(Pos edge, Lane lane, int line);
  void ClearOuterMarks();

  GameState state_;
  GameView& view_;
  Rng& rng_;
  const Options& options_;
};

}  // namespace vantora::engine
