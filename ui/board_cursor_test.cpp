// The board cursor's way round the lanes, as a table of moves, and the promises it keeps on
// every lane cell: it stays on the lanes, reaches all of them, and every step can be retraced.
#include "ui/board_cursor.h"

#include <gtest/gtest.h>

#include <array>
#include <queue>
#include <set>
#include <utility>

namespace vantora::ui {
namespace {

using engine::Pos;

constexpr std::array<CursorMove, 4> kMoves = {CursorMove::kLeft, CursorMove::kRight,
                                              CursorMove::kUp, CursorMove::kDown};

bool IsLaneCell(Pos p) { return engine::LaneSpotOf(p.i, p.j).has_value(); }

TEST(BoardCursor, TheWayRound) {
  struct Case {
    const char* what;
    Pos from;
    CursorMove move;
    Pos to;
  };
  const Case kCases[] = {
      // Along a lane.
      {"top lane, left", {8, 3}, CursorMove::kLeft, {7, 3}},
      {"top lane, right", {8, 3}, CursorMove::kRight, {9, 3}},
      {"top lane's outer ring, right", {12, 1}, CursorMove::kRight, {13, 1}},
      {"left lane, up", {2, 7}, CursorMove::kUp, {2, 6}},
      {"left lane, down", {2, 7}, CursorMove::kDown, {2, 8}},
      {"bottom lane, left", {9, 15}, CursorMove::kLeft, {8, 15}},
      {"right lane, down", {16, 12}, CursorMove::kDown, {16, 13}},
      // Deeper toward the edge, and back out.
      {"top lane, deeper", {8, 3}, CursorMove::kUp, {8, 2}},
      {"top lane, deepest", {8, 2}, CursorMove::kUp, {8, 1}},
      {"top lane, back out", {8, 1}, CursorMove::kDown, {8, 2}},
      {"bottom lane, deeper", {5, 14}, CursorMove::kDown, {5, 15}},
      {"left lane, deeper", {3, 9}, CursorMove::kLeft, {2, 9}},
      {"right lane, back out", {16, 9}, CursorMove::kLeft, {15, 9}},
      // The board's edge stops it.
      {"top edge", {8, 1}, CursorMove::kUp, {8, 1}},
      {"bottom edge", {13, 16}, CursorMove::kDown, {13, 16}},
      {"left edge", {1, 4}, CursorMove::kLeft, {1, 4}},
      {"right edge", {16, 13}, CursorMove::kRight, {16, 13}},
      // Out of the lane toward the field crosses to the opposite lane, next to the field.
      {"top to bottom", {8, 3}, CursorMove::kDown, {8, 14}},
      {"bottom to top", {8, 14}, CursorMove::kUp, {8, 3}},
      {"left to right", {3, 13}, CursorMove::kRight, {14, 13}},
      {"right to left", {14, 4}, CursorMove::kLeft, {3, 4}},
      // Past a lane's end, round the corner into the next lane at the same depth.
      {"top's left end, inner ring", {4, 3}, CursorMove::kLeft, {3, 4}},
      {"top's left end, middle ring", {4, 2}, CursorMove::kLeft, {2, 4}},
      {"top's left end, outer ring", {4, 1}, CursorMove::kLeft, {1, 4}},
      {"top's right end", {13, 2}, CursorMove::kRight, {15, 4}},
      {"left's top end", {3, 4}, CursorMove::kUp, {4, 3}},
      {"left's bottom end", {2, 13}, CursorMove::kDown, {4, 15}},
      {"bottom's left end", {4, 16}, CursorMove::kLeft, {1, 13}},
      {"bottom's right end", {13, 14}, CursorMove::kRight, {14, 13}},
      {"right's top end", {14, 4}, CursorMove::kUp, {13, 3}},
      {"right's bottom end", {16, 13}, CursorMove::kDown, {13, 16}},
      // Anything but a lane cell starts it afresh.
      {"a field cell", {8, 8}, CursorMove::kUp, kCursorStart},
      {"the next-block cell", engine::kNextBlockCell, CursorMove::kLeft, kCursorStart},
      {"off the board", {0, 0}, CursorMove::kDown, kCursorStart},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CursorStep(c.from, c.move), c.to);
  }
  EXPECT_TRUE(IsLaneCell(kCursorStart));
}

// Every lane cell is a cell a click could push from, so the cursor must reach them all, never
// leave the lanes, and never strand the player: each step has a key that goes back.
TEST(BoardCursor, StaysOnTheLanesReachesEveryLaneCellAndRetracesEveryStep) {
  std::set<std::pair<int, int>> lane_cells;
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) {
      if (IsLaneCell({i, j})) lane_cells.insert({i, j});
    }
  }
  ASSERT_EQ(lane_cells.size(), 120u);
  for (const auto& [i, j] : lane_cells) {
    for (CursorMove move : kMoves) {
      const Pos to = CursorStep({i, j}, move);
      SCOPED_TRACE(::testing::Message() << "(" << i << ", " << j << ") move "
                                        << static_cast<int>(move));
      ASSERT_TRUE(IsLaneCell(to));
      if (to == Pos{i, j}) continue;
      bool back = false;
      for (CursorMove m : kMoves) back = back || CursorStep(to, m) == Pos{i, j};
      EXPECT_TRUE(back) << "to (" << to.i << ", " << to.j << ")";
    }
  }
  std::set<std::pair<int, int>> reached = {{kCursorStart.i, kCursorStart.j}};
  std::queue<Pos> next;
  next.push(kCursorStart);
  while (!next.empty()) {
    const Pos p = next.front();
    next.pop();
    for (CursorMove move : kMoves) {
      const Pos to = CursorStep(p, move);
      if (reached.insert({to.i, to.j}).second) next.push(to);
    }
  }
  EXPECT_EQ(reached, lane_cells);
}

}  // namespace
}  // namespace vantora::ui
