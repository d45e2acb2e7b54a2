// The hover preview: marks on the lane cells that a click under the pointer would push. A mark is
// the lane's push direction written into the cell, and the push accepts only a marked cell.
#include <algorithm>
#include <optional>

#include "engine/game.h"

namespace vantora::engine {
namespace {

struct Reach {
  Lane lane;
  int line;
  int positions;  // how many lane positions, from the field outward, the pointer stands for
};

// The lane line under the pointer cell (i, j), which may lie off the board: a pointer beyond the
// board's edge on a lane's own side (the board keeps the mouse while a button is held) counts as
// that lane's outermost cell.
std::optional<Reach> ReachUnder(int i, int j) {
  auto in_lines = [](int k) { return k >= kFieldFirst && k <= kFieldLast; };
  if (j < kFieldFirst && in_lines(i)) return Reach{Lane::kTop, i, std::min(3, kFieldFirst - j)};
  if (j > kFieldLast && in_lines(i)) return Reach{Lane::kBottom, i, std::min(3, j - kFieldLast)};
  if (i < kFieldFirst && in_lines(j)) return Reach{Lane::kLeft, j, std::min(3, kFieldFirst - i)};
  if (i > kFieldLast && in_lines(j)) return Reach{Lane::kRight, j, std::min(3, i - kFieldLast)};
  return std::nullopt;  // the field, a corner block, or off the board past a corner
}

}  // namespace

void Game::ClearLaneMarks() {
  for (int line = kFieldFirst; line <= kFieldLast; ++line) {
    for (int position = 1; position <= kLaneDepth; ++position) {
      for (Lane lane : {Lane::kLeft, Lane::kRight, Lane::kTop, Lane::kBottom}) {
        const Pos p = LaneCell(lane, line, position);
        state_.board.at(p).SetDirection(Direction::kNone);
        DrawCell(p.i, p.j);
      }
    }
  }
}

void Game::HoverAt(Pos cell) {
  if (state_.MarksShown) ClearLaneMarks();
  state_.MarksShown = false;
  if (const std::optional<Reach> reach = ReachUnder(cell.i, cell.j)) {
    const int marked = PushReach(state_.board, reach->lane, reach->line, reach->positions);
    for (int position = 1; position <= marked; ++position) {
      const Pos p = LaneCell(reach->lane, reach->line, position);
      state_.board.at(p).SetDirection(PushDirection(reach->lane));
      DrawCell(p.i, p.j);
    }
    if (marked > 0) state_.MarksShown = true;
  }
  view_.RepaintBoard();
}

void Game::ClearHover() {
  ClearLaneMarks();
  view_.RepaintBoard();
}

}  // namespace vantora::engine
