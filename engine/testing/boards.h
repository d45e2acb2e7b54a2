// The named boards that tests and rigs play on, each built once here. Boards drawn for one test
// alone are text pictures in that test (test_board.h).
#pragma once

#include "engine/board.h"

namespace vantora::engine::testing {

// A board as in play with an empty field: every lane cell holds a block, three cells of a lane
// line always of different colours (1 to 5), so lane blocks pushed in never form a group by
// themselves; the next block is colour 6; the other corner cells are empty.
Board LanesBoard();
inline constexpr int kLanesBoardNextColour = 6;

// LanesBoard with a still block at (13, 8), the far end of row 8: a click on kSlideCell, the left
// lane's board-edge cell of row 8, pushes three blocks in, which run right up to it, six cells
// each, 18 steps in all, and form no group there.
Board SlideBoard();
inline constexpr Pos kSlideCell{1, 8};

// A full field with one free entry cell at (4, 5), none of whose neighbours matches the block the
// left lane pushes in there from kLastPushCell: after that push no block can enter, and the game
// is over.
Board LastPushBoard();
inline constexpr Pos kLastPushCell{3, 5};

}  // namespace vantora::engine::testing
