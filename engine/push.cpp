// The player's move: a click on a marked lane cell pushes that cell's block and the blocks between
// it and the field into the field, the lane refilling from the board edge with next blocks.
#include <optional>

#include "engine/level_plan.h"
#include "engine/rules.h"

namespace vantora::engine {

void DrawNextBlock(Play& play) {
  GameState& state = play.state;
  Cell& next = state.board.at(kNextBlockCell);
  // An empty next block can only come from a loaded game; it stays empty.
  if (next.HoldsBlock()) {
    if (state.replay_next != Colour::kEmpty) {
      next.colour = state.replay_next;
    } else {
      // The level is read at every draw, so the push that clears a level has drawn its next
      // blocks with the old level's colours.
      next.colour = BlockColour(
          1 + play.rng.Below(PlanLevel(state.colour_count, state.level.value()).colours));
    }
  }
  state.replay_next = Colour::kEmpty;
}

namespace {

// Moves a lane line one cell toward the field: the field cell at `depth` takes position 1 and the
// edge cell takes the next block, which is drawn anew.
void UnitShift(Play& play, Lane lane, int line, int depth, bool final_shift) {
  const Board& board = play.state.board;
  Cell incoming = board.at(kNextBlockCell);
  if (final_shift) {
    // The edge cell keeps its direction, none once its mark has moved inward.
    incoming = board.at(LaneCell(lane, line, 3));
    incoming.colour = board.at(kNextBlockCell).colour;
  }
  ShiftLaneLine(play, FieldCell(lane, line, depth), lane, line, Along::kInward, incoming);
  DrawNextBlock(play);
  DrawCell(play, kNextBlockCell.i, kNextBlockCell.j);
}

}  // namespace

PushResult PushAt(Play& play, Pos cell) {
  GameState& state = play.state;
  PushResult result;
  if (!Board::Contains(cell.i, cell.j)) return result;
  const int i = cell.i;
  const int j = cell.j;

  // Any cell carrying a direction takes the undo step, even when the push is then refused: the
  // step then holds the board as it is, so a click on a moved block forgoes the last undo.
  const Cell clicked = state.board.at(i, j);
  if (clicked.direction == Direction::kNone) {
    play.view.PlayEffect(Effect::kNoMove);
    result.outcome = PushResult::Outcome::kRefused;
    return result;
  }
  state.undo_board = state.board;
  state.undo_score = state.score;
  state.undo_available = true;

  // Only a cell the hover preview could have marked is pushed: a lane cell carrying its lane's
  // direction, with the field cells its blocks will take empty and a block further down the
  // line. The check comes before anything moves, so a board from a file with stray marks can
  // never shift a lane over a field block.
  const std::optional<LaneSpot> spot = LaneSpotOf(i, j);
  if (!spot || clicked.direction != PushDirection(spot->lane) || clicked.moved ||
      PushReach(state.board, spot->lane, spot->line, spot->position) < spot->position) {
    play.view.PlayEffect(Effect::kNoMove);
    result.outcome = PushResult::Outcome::kRefused;
    return result;
  }

  // A click two or three cells out first moves the blocks nearer the field in, one per shift.
  for (int depth = spot->position; depth >= 2; --depth) {
    UnitShift(play, spot->lane, spot->line, depth, /*final_shift=*/false);
  }
  play.view.DrawStatusPanel();
  play.view.PlayEffect(Effect::kGo);
  UnitShift(play, spot->lane, spot->line, 1, /*final_shift=*/true);

  SettleBoard(play);
  result.outcome = PushResult::Outcome::kAccepted;
  if (FieldCleared(state.board)) {
    play.view.PlayEffect(Effect::kLevelOk);
    state.level.Add(1);
    state.score.Add(static_cast<std::int64_t>(play.options.colour_count() - 4) * 150);
    play.view.DrawStatusDigits();
    result.level_cleared = true;
    result.autosave_due = SetUpLevel(play);
  }
  result.no_push_left = NoPushLeft(state.board);
  return result;
}

}  // namespace vantora::engine
