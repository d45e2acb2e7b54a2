// Everything the rules read and change, owned by the game for the whole run.
#pragma once

#include "engine/board.h"
#include "engine/decimal_count.h"

namespace vantora::engine {

struct GameState {
  Board board;  // the next block is its cell (15, 2)
  DecimalCount level{1, 1};
  DecimalCount score{0, 0};
  // Base colours of the game: set from "Colors" for a new game, or from a loaded game, which
  // may hold any number. Every rule that draws colours brings it into 1 to 10 first.
  int ColourCount = 5;

  // The one undo step: the board and score when the last push was accepted.
  Board UndoBoard;
  DecimalCount UndoScore{0, 0};
  bool undo_available = false;  // the enabled flag of the Undo command
  Colour ReplayNext = Colour::kEmpty;  // the next block drawn after an undo takes it, if any

  bool MarksShown = false;  // a hover call has marked a lane cell since marks were last cleared
};

}  // namespace vantora::engine
