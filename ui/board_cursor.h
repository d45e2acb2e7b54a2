// The board cursor's way round the lanes: the cell a push without the mouse acts on, and where
// each arrow takes it. Lane cells only, as every cell a click could push from is one.
#pragma once

#include "engine/board.h"

namespace vantora::ui {

// The four screen directions, as the arrow keys (or a gamepad's pad) give them.
enum class CursorMove { kLeft, kRight, kUp, kDown };

// Where the cursor stands before any arrow has moved it: the top lane's cell next to the field,
// in the middle of the board.
inline constexpr engine::Pos kCursorStart{8, 3};

// The lane cell a move takes the cursor to from lane cell `from`. The cursor goes to the next
// cell in the move's direction, with two turns where that cell is no lane cell:
//   - a field cell: across the field, to the opposite lane's cell next to the field on the same
//     line (toward the field from the inner ring crosses over);
//   - a corner cell: round the corner into the neighbouring lane, at the same depth, on that
//     lane's line next to the corner (along a lane past its end turns the corner);
// and off the board's edge it stays where it is. So along a lane moves along it, out toward the
// edge goes deeper and back in comes out, and holding one arrow goes round a ring of one depth.
// A `from` that is no lane cell gives kCursorStart.
engine::Pos CursorStep(engine::Pos from, CursorMove move);

}  // namespace vantora::ui
