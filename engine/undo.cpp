// Undo: the board and score as they were when the last push was accepted. The next block on show
// at the undo comes back as the first next block drawn afterwards, so a push undone and made again
// brings the same blocks.
#include "engine/game.h"

namespace vantora::engine {

bool Game::Undo() {
  if (!state_.undo_available) return false;
  state_.ReplayNext = state_.board.at(kNextBlockCell).colour;
  state_.board = state_.UndoBoard;
  state_.score = state_.UndoScore;  // the level is not part of the step
  view_.DrawStatusDigits();
  state_.undo_available = false;
  view_.DrawStatusPanel();
  DrawAllCells();
  // The snapshot holds the marks showing at the click.
  ClearLaneMarks();
  state_.MarksShown = false;
  view_.RepaintBoard();
  return true;
}

}  // namespace vantora::engine
