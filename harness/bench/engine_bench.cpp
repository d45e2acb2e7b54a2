// Headless play with no pause between slide steps and a view that draws nothing: how many pushes
// a second the rules take, settling included, and what one hover call costs.
#include <benchmark/benchmark.h>

#include "engine/game.h"
#include "engine/testing/views.h"

namespace vantora::engine {
namespace {

struct Table {
  testing::RecordingView view{testing::RecordingView::Keeps::kCountsOnly};
  SplitMix64 rng{20240601};
  SplitMix64 player{7};
  Options options;
  Game game{view, rng, options};

  Table() { game.NewGame(); }

  Pos RandomLaneCell() {
    const Lane lane = kLanes[player.Below(4)];
    return LaneCell(lane, kFieldFirst + player.Below(10), 1 + player.Below(3));
  }

  // As a player: move over lane cells until one is marked, click it. A finished game is
  // followed by a new one, as the main window does.
  void OnePush() {
    for (;;) {
      const Pos cell = RandomLaneCell();
      game.HoverAt({cell.i, cell.j});
      if (game.board().at(cell).direction == Direction::kNone) continue;
      const PushResult result = game.PushAt({cell.i, cell.j});
      if (result.no_push_left) {
        game.ClearBoard();
        game.NewGame();
      }
      return;
    }
  }
};

void BM_AcceptedPush(benchmark::State& state) {
  Table table;
  for (auto _ : state) table.OnePush();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("hovers until a marked cell, click, settle");
}
BENCHMARK(BM_AcceptedPush);

void BM_HoverWithMarksShowing(benchmark::State& state) {
  Table table;
  Position position{table.game.board(), 1, 0, table.game.state().colour_count};
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (int j = kFieldFirst; j <= kFieldLast; ++j) position.board.at(i, j) = Cell{};
  }
  position.board.at(8, 12) = Cell{Colour::kGreen};
  table.game.Restore(position);
  // The pointer rests on the outermost cell of a lane line: each call clears all 120 lane marks
  // and marks the three cells again.
  for (auto _ : state) table.game.HoverAt({8, 1});
  if (!table.game.state().marks_shown) state.SkipWithError("no marks showing");
}
BENCHMARK(BM_HoverWithMarksShowing);

void BM_HoverOverTheField(benchmark::State& state) {
  Table table;
  for (auto _ : state) table.game.HoverAt({8, 8});
}
BENCHMARK(BM_HoverOverTheField);

}  // namespace
}  // namespace vantora::engine

BENCHMARK_MAIN();
