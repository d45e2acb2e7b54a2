// The game as the program plays it: one GameState that only the verbs below change (hover
// preview, push, undo, new game, a loaded game, game over), all in board cells. The rules' steps
// behind them are in engine/rules.h. The program turns pointer positions into cells and runs the
// flows that need dialogs or files (confirmations, the high-score check, the game-over wait, the
// automatic save) in the order the results below ask for.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/game_state.h"
#include "engine/game_view.h"
#include "engine/options.h"
#include "engine/play.h"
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

// A game as a saved game holds it: what Restore puts in play.
struct Position {
  Board board;
  std::int64_t level = 1;
  std::int64_t score = 0;
  int colours = 5;  // the colour count in play, taken as it is
};

class Game {
 public:
  // The view, the generator and the options must outlive the game.
  Game(GameView& view, Rng& rng, const Options& options);
  // A game that goes on from a copy of `start`, such as another game's state(): a dry run.
  Game(GameView& view, Rng& rng, const Options& options, const GameState& start);

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The state, for the program to read; only the verbs below change it. A loaded board may hold
  // any cells of the game; the rules stay within the board whatever they are.
  const GameState& state() const { return state_; }
  const Board& board() const { return state_.board; }
  std::string LevelText() const { return state_.level.Text(); }
  std::string ScoreText() const { return state_.score.Text(); }
  // The last accepted push can be taken back. The main window shows Undo enabled only when this
  // holds and nothing of its own (the records table) blocks it.
  bool CanUndo() const { return state_.undo_available; }

  // Paints one cell by LookOfCell; a cell that paints nothing is not passed to the view.
  void DrawCell(int i, int j);
  // Paints every cell, column by column; corner cells other than the next block paint nothing.
  void DrawAllCells();

  // Hover preview: the pointer is over `cell`, which may lie off the board. Clears the lane marks
  // if some are showing, then marks the lane cells that a push at `cell` would move, and repaints.
  void HoverAt(Pos cell);
  // The pointer left the board: clears every lane mark and repaints. Whether marks are showing
  // is left as it was.
  void ClearHover();

  // The player pushes at `cell`: the push, its settling, the level test and the game-over test.
  // The caller does not call it while the records panel is shown.
  PushResult PushAt(Pos cell);

  // Takes back the last accepted push: board and score as they were, Undo disabled, no lane
  // marks. Does nothing and returns false while Undo is not available.
  bool Undo();

  // The deal of a new game, after the main window has asked its question and offered the old
  // score to the records: new lanes from the colour count in play, score "0", level "1", the
  // first level set up. Never asks for an automatic save.
  void NewGame();
  // The same with a new colour count in play, from the options.
  void NewGame(int colours);
  // Puts a loaded game in play, without painting: its board, level, score and colour count. The
  // undo step of the game it replaces goes with it, so an undo can never bring that game back.
  void Restore(const Position& position);
  // Empties all 256 cells without painting; the game-over sequence does this just before it
  // deals the next game.
  void ClearBoard();
  // The game is over: Undo is disabled until the next accepted push. The game-over sequence
  // calls it when its panel shows and after each click on the board while the panel waits.
  void DisableUndo();

 private:
  GameState state_;
  Play play_;
};

}  // namespace vantora::engine
