// Moving a lane line one place along itself: the push brings its blocks in, the push-out at the
// field's edge sends one out.
#include <algorithm>
#include <array>

#include "engine/rules.h"

namespace vantora::engine {

void ShiftLaneLine(const Play& play, Pos inner, Lane lane, int line, Along way, Cell incoming) {
  Board& board = play.state.board;
  std::array<Pos, 4> run = {inner, LaneCell(lane, line, 1), LaneCell(lane, line, 2),
                            LaneCell(lane, line, 3)};
  // Each cell takes the one behind it, so the run is walked from its receiving end.
  if (way == Along::kOutward) std::reverse(run.begin(), run.end());
  for (std::size_t k = 0; k + 1 < run.size(); ++k) board.at(run[k]) = board.at(run[k + 1]);
  board.at(run.back()) = incoming;
  for (Pos p : run) DrawCell(play, p.i, p.j);
}

}  // namespace vantora::engine
