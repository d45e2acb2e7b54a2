// The player's move: a click on a marked lane cell pushes that cell's block and the blocks between
// it and the field into the field, the lane refilling from the board edge with next blocks.
#include <optional>

#include "engine/game.h"
#include "engine/level_plan.h"

namespace vantora::engine {

void Game::DrawNextBlock() {
  Cell& next = state_.board.at(kNextBlockCell);
  // An empty next block can only come from a loaded game; it stays empty.
  if (next.HoldsBlock()) {
    if (state_.ReplayNext != Colour::kEmpty) {
      next.colour = state_.ReplayNext;
    } else {
      // The level is read at every draw, so the push that clears a level has drawn its next
      // blocks with the old level's colours.
      next.colour =
          BlockColour(1 + rng_.Below(PlanLevel(state_.ColourCount, state_.level.value()).colours));
    }
  }
  state_.ReplayNext = Colour::kEmpty;
}

void Game::UnitShift(Lane lane, int line, int depth, bool final_shift) {
  Board& board = state_.board;
  const Pos target = FieldCell(lane, line, depth);
  const Pos p1 = LaneCell(lane, line, 1);
  const Pos p2 = LaneCell(lane, line, 2);
  const Pos p3 = LaneCell(lane, line, 3);
  board.at(target) = board.at(p1);
  board.at(p1) = board.at(p2);
  board.at(p2) = board.at(p3);
  if (final_shift) {
    // The edge cell keeps its direction, which is 0 once its mark moved inward.
    board.at(p3).colour = board.at(kNextBlockCell).colour;
  } else {
    board.at(p3) = board.at(kNextBlockCell);
  }
  PaintCells({target, p1, p2, p3});
  DrawNextBlock();
  DrawCell(kNextBlockCell.i, kNextBlockCell.j);
}

PushResult Game::PushAt(Pos cell) {
  PushResult result;
  if (!Board::Contains(cell.i, cell.j)) return result;
  const int i = cell.i;
  const int j = cell.j;

  // Any cell carrying a direction takes the undo step, even when the push is then refused: the
  // step then holds the board as it is, so a click on a moved block forgoes the last undo.
  const Cell clicked = state_.board.at(i, j);
  if (clicked.direction == Direction::kNone) {
    view_.PlayEffect(Effect::kNoMove);
    result.outcome = PushResult::Outcome::kRefused;
    return result;
  }
  state_.UndoBoard = state_.board;
  state_.UndoScore = state_.score;
  state_.undo_available = true;

  // Only a cell the hover preview could have marked is pushed: a lane cell carrying its lane's
  // direction, with the field cells its blocks will take empty and a block further down the
  // line. The check comes before anything moves, so a board from a file with stray marks can
  // never shift a lane over a field block.
  const std::optional<LaneSpot> spot = LaneSpotOf(i, j);
  if (!spot || clicked.direction != PushDirection(spot->lane) || clicked.moved ||
      PushReach(state_.board, spot->lane, spot->line, spot->position) < spot->position) {
    view_.PlayEffect(Effect::kNoMove);
    result.outcome = PushResult::Outcome::kRefused;
    return result;
  }

  // A click two or three cells out first moves the blocks nearer the field in, one per shift.
  for (int depth = spot->position; depth >= 2; --depth) {
    UnitShift(spot->lane, spot->line, depth, /*final_shift=*/false);
  }
  view_.DrawStatusPanel();
  view_.PlayEffect(Effect::kGo);
  UnitShift(spot->lane, spot->line, 1, /*final_shift=*/true);

  SettleBoard();
  result.outcome = PushResult::Outcome::kAccepted;
  if (FieldCleared()) {
    view_.PlayEffect(Effect::kLevelOK);
    state_.level.Add(1);
    state_.score.Add(static_cast<std::int64_t>(options_.colour_count() - 4) * 150);
    view_.DrawStatusDigits();
    result.level_cleared = true;
    result.autosave_due = SetUpLevel();
  }
  result.no_push_left = NoPushLeft();
  return result;
}

}  // namespace vantora::engine
