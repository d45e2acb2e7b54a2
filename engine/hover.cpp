// The hover preview: marks on the lane cells that a click under the pointer would push. A mark is
// the lane's push direction written into the cell, and the push accepts only a marked cell.
#include <algorithm>
#include <optional>

#include "engine/rules.h"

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

void ClearLaneMarks(Play& play) {
  Board& board = play.state.board;
  for (int line = kFieldFirst; line <= kFieldLast; ++line) {
    for (int position = 1; position <= kLaneDepth; ++position) {
      for (Lane lane : {Lane::kLeft, Lane::kRight, Lane::kTop, Lane::kBottom}) {
        const Pos p = LaneCell(lane, line, position);
        board.at(p).SetDirection(Direction::kNone);
        DrawCell(play, p.i, p.j);
      }
    }
  }
}

void HoverAt(Play& play, Pos cell) {
  GameState& state = play.state;
  if (state.marks_shown) ClearLaneMarks(play);
  state.marks_shown = false;
  if (const std::optional<Reach> reach = ReachUnder(cell.i, cell.j)) {
    const int marked = PushReach(state.board, reach->lane, reach->line, reach->positions);
    for (int position = 1; position <= marked; ++position) {
      const Pos p = LaneCell(reach->lane, reach->line, position);
      state.board.at(p).SetDirection(PushDirection(reach->lane));
      DrawCell(play, p.i, p.j);
    }
    if (marked > 0) state.marks_shown = true;
  }
  play.view.RepaintBoard();
}

void ClearHover(Play& play) {
  ClearLaneMarks(play);
  play.view.RepaintBoard();
}

}  // namespace vantora::engine
