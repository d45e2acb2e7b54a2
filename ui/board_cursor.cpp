// The board cursor's moves.
#include "ui/board_cursor.h"

#include <optional>

namespace vantora::ui {

using engine::Lane;
using engine::LaneSpot;
using engine::Pos;

namespace {

constexpr Pos Delta(CursorMove move) {
  switch (move) {
    case CursorMove::kLeft:
      return {-1, 0};
    case CursorMove::kRight:
      return {1, 0};
    case CursorMove::kUp:
      return {0, -1};
    case CursorMove::kDown:
      return {0, 1};
  }
  return {};
}

// The lane on the side the move heads for.
constexpr Lane LaneToward(CursorMove move) {
  switch (move) {
    case CursorMove::kLeft:
      return Lane::kLeft;
    case CursorMove::kRight:
      return Lane::kRight;
    case CursorMove::kUp:
      return Lane::kTop;
    case CursorMove::kDown:
      return Lane::kBottom;
  }
  return Lane::kTop;
}

}  // namespace

Pos CursorStep(Pos from, CursorMove move) {
  const std::optional<LaneSpot> spot = engine::LaneSpotOf(from.i, from.j);
  if (!spot) return kCursorStart;
  const Pos d = Delta(move);
  const Pos next{from.i + d.i, from.j + d.j};
  if (engine::LaneSpotOf(next.i, next.j)) return next;
  if (engine::IsInField(next)) return engine::LaneCell(engine::Opposite(spot->lane), spot->line, 1);
  if (engine::IsCorner(next.i, next.j)) {
    // The top and left lanes meet the corners at their first line, the others at their last.
    const bool low_end = spot->lane == Lane::kTop || spot->lane == Lane::kLeft;
    return engine::LaneCell(LaneToward(move), low_end ? engine::kFieldFirst : engine::kFieldLast,
                            spot->position);
  }
  return from;
}

}  // namespace vantora::ui
