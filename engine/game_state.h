// Everything the rules read and change, owned by the game for the whole run. Only the engine
// writes it; the program reads it through Game::state().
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
  int colour_count = 5;

  // The one undo step: the board and score when the last push was accepted.
  Board undo_board;
  DecimalCount undo_score{0, 0};
  bool undo_available = false;
  Colour replay_next = Colour::kEmpty;  // the next block drawn after an undo takes it, if any

  bool marks_shown = false;  // a hover call has marked a lane cell since marks were last cleared
};

}  // namespace vantora::engine
