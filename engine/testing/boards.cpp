// The named boards.
#include "engine/testing/boards.h"

#include "engine/rules.h"

namespace vantora::engine::testing {

Board LanesBoard() {
  Board board;
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      // One step in i changes the sum by 1 and one in j by 2, so three cells in line differ modulo
      // 5: (1, 4), (2, 4), (3, 4) get 5, 1, 2.
      if (LaneSpotOf(i, j)) board.at(i, j) = Cell{BlockColour((i + 2 * j) % 5 + 1)};
    }
  }
  board.at(kNextBlockCell) = Cell{BlockColour(kLanesBoardNextColour)};
  return board;
}

Board SlideBoard() {
  Board board = LanesBoard();
  // The left lane of row 8 holds 3, 4, 5 from the edge, so its leading 5 stops beside this 5 as a
  // pair only.
  board.at(kFieldLast, kSlideCell.j) = Cell{BlockColour(5)};
  return board;
}

Board LastPushBoard() {
  Board board = LanesBoard();
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (int j = kFieldFirst; j <= kFieldLast; ++j) {
      board.at(i, j) = Cell{BlockColour((i + 2 * j) % 5 + 1)};
    }
  }
  board.at(4, 5) = Cell{};
  board.at(kLastPushCell).colour = BlockColour(4);  // differs from every neighbour of (4, 5)
  return board;
}

}  // namespace vantora::engine::testing
