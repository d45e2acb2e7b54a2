// Undo: the board and score as they were when the last push was accepted. The next block on show
// at the undo comes back as the first next block drawn afterwards, so a push undone and made again
// brings the same blocks.
#include "engine/rules.h"

namespace vantora::engine {

bool Undo(Play& play) {
  GameState& state = play.state;
  if (!state.undo_available) return false;
  state.replay_next = state.board.at(kNextBlockCell).colour;
  state.board = state.undo_board;
  state.score = state.undo_score;  // the level is not part of the step
  play.view.DrawStatusDigits();
  state.undo_available = false;
  play.view.DrawStatusPanel();
  DrawAllCells(play);
  // The snapshot holds the marks showing at the click.
  ClearLaneMarks(play);
  state.marks_shown = false;
  play.view.RepaintBoard();
  return true;
}

}  // namespace vantora::engine
