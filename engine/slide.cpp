// Sliding: every block in the field that carries a direction moves one cell per step until the
// cell ahead is taken; a block that stops at the field's edge facing outward leaves into the lane.
#include "engine/rules.h"

namespace vantora::engine {

void SlideBlocks(Play& play) {
  Board& board = play.state.board;
  bool moved = true;
  while (moved) {
    moved = false;
    // Column by column, top to bottom: blocks moving down or right are met rear first and so
    // spread out, blocks moving up or left are met leading first and move as a whole.
    for (int i = kFieldFirst; i <= kFieldLast; ++i) {
      for (int j = kFieldFirst; j <= kFieldLast; ++j) {
        Cell& cell = board.at(i, j);
        if (!cell.HoldsBlock() || !CanStep(board, i, j)) continue;
        const Pos target = Step({i, j}, cell.direction);
        // In play the lanes are full, so only a loaded board could offer a step out of the
        // field; leaving is the push-out's job.
        if (!IsInField(target)) continue;
        // The moved mark makes CanStep false, so no block moves twice in a pass.
        board.at(target) = Cell{cell.colour, cell.direction, /*moved=*/true};
        cell = Cell{};
        DrawCell(play, i, j);
        DrawCell(play, target.i, target.j);
        play.view.SlideStepShown();
        moved = true;
      }
    }
    for (int i = kFieldFirst; i <= kFieldLast; ++i) {
      for (int j = kFieldFirst; j <= kFieldLast; ++j) board.at(i, j).moved = false;
    }
    // A block facing outward on the field's edge has stopped against the full lane; it pushes
    // the lane line out by one, and the block on the board edge is lost. The pushed-out block
    // keeps its direction at position 1, so it shows its arrow there until marks are next
    // cleared. Push-outs are neither shown at once nor count as moves.
    for (int k = kFieldFirst; k <= kFieldLast; ++k) {
      const struct {
        Pos edge;
        Direction direction;
        Lane lane;
      } edges[] = {{{k, kFieldLast}, Direction::kDown, Lane::kBottom},
                   {{k, kFieldFirst}, Direction::kUp, Lane::kTop},
                   {{kFieldLast, k}, Direction::kRight, Lane::kRight},
                   {{kFieldFirst, k}, Direction::kLeft, Lane::kLeft}};
      for (const auto& e : edges) {
        const Cell& cell = board.at(e.edge);
        if (cell.HoldsBlock() && cell.direction == e.direction) {
          ShiftLaneLine(play, e.edge, e.lane, k, Along::kOutward, Cell{});
        }
      }
    }
  }
}

}  // namespace vantora::engine
