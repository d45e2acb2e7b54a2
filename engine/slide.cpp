// Sliding: every block in the field that carries a direction moves one cell per step until the
// cell ahead is taken; a block that stops at the field's edge facing outward leaves into the lane.
#include "engine/game.h"

namespace vantora::engine {

void Game::PushOut(Pos edge, Lane lane, int line) {
  Board& board = state_.board;
  const Pos p1 = LaneCell(lane, line, 1);
  const Pos p2 = LaneCell(lane, line, 2);
  const Pos p3 = LaneCell(lane, line, 3);
  // The block on the board edge is lost; the pushed-out block keeps its direction at position 1,
  // so it shows its arrow there until marks are next cleared.
  board.at(p3) = board.at(p2);
  board.at(p2) = board.at(p1);
  board.at(p1) = board.at(edge);
  board.at(edge) = Cell{};
  PaintCells({p3, p2, p1, edge});
}

void Game::SlideBlocks() {
  Board& board = state_.board;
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
        DrawCell(i, j);
        DrawCell(target.i, target.j);
        view_.SlideStepShown();
        moved = true;
      }
    }
    for (int i = kFieldFirst; i <= kFieldLast; ++i) {
      for (int j = kFieldFirst; j <= kFieldLast; ++j) board.at(i, j).moved = false;
    }
    // A block facing outward on the field's edge has stopped against the full lane; it pushes
    // the lane line out by one. Push-outs are neither shown at once nor count as moves.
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
        if (cell.HoldsBlock() && cell.direction == e.direction) PushOut(e.edge, e.lane, k);
      }
    }
  }
}

}  // namespace vantora::engine
