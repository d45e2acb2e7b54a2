// Levels: dealing the lanes, setting up the field of a level, and the deal of a new game.
#include <algorithm>
#include <array>

#include "engine/level_plan.h"
#include "engine/rules.h"

namespace vantora::engine {
namespace {

// Every level starts with one block of each colour in play on these cells, colour 1 first:
// colours 1 to 8 ring the four centre cells, 9 and 10 take two of them on a diagonal.
constexpr std::array<Pos, kMaxColour> kPatternCells = {
    {{10, 9}, {9, 10}, {8, 10}, {7, 9}, {7, 8}, {8, 7}, {9, 7}, {10, 8}, {9, 8}, {8, 9}}};
// Colours 1 to 5 are placed whatever the number of colours.
constexpr int kAlwaysPlaced = 5;

constexpr int kFieldWidth = kFieldLast - kFieldFirst + 1;

}  // namespace

void DealBoard(Play& play, int n) {
  n = std::clamp(n, 1, kMaxColour);
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      Cell& cell = play.state.board.at(i, j);
      if (IsInField(i, j)) {
        cell.colour = Colour::kEmpty;  // the direction stays; an empty cell never acts on it
      } else {
        cell = Cell{BlockColour(1 + play.rng.Below(n))};
      }
      DrawCell(play, i, j);
    }
  }
}

bool SetUpLevel(Play& play) {
  GameState& state = play.state;
  Board& board = state.board;
  const LevelPlan plan = PlanLevel(state.colour_count, state.level.value());
  if (plan.deals_lanes) DealBoard(play, plan.colours);

  for (int c = 1; c <= kMaxColour; ++c) {
    if (c > kAlwaysPlaced && c > plan.colours) break;
    const Pos p = kPatternCells[c - 1];
    board.at(p) = Cell{BlockColour(c)};
    DrawCell(play, p.i, p.j);
  }

  for (int n = 0; n < plan.random_blocks; ++n) {
    int a = kFieldFirst + play.rng.Below(kFieldWidth);
    int b = kFieldFirst + play.rng.Below(kFieldWidth);
    // Step on from the drawn cell, column first and wrapping, so the drawn cell is tried last.
    // The field has room: the pattern takes at most 10 cells and a level adds at most 89.
    bool found = false;
    for (int tries = 0; tries < kFieldWidth * kFieldWidth && !found; ++tries) {
      if (++a > kFieldLast) {
        a = kFieldFirst;
        if (++b > kFieldLast) b = kFieldFirst;
      }
      found = !board.at(a, b).HoldsBlock();
    }
    if (!found) break;
    board.at(a, b) = Cell{BlockColour(1 + play.rng.Below(plan.colours))};
    DrawCell(play, a, b);
  }

  // Groups the random blocks happen to form go at once and score. Nothing slides: every block
  // of a new level stands still.
  RemoveGroups(play);
  state.undo_available = false;
  play.view.DrawStatusPanel();
  return state.level.value() != 1;
}

void DealNewGame(Play& play) {
  GameState& state = play.state;
  DealBoard(play, state.colour_count);
  state.score.Set(0);
  state.level.Set(1);
  play.view.DrawStatusDigits();
  SetUpLevel(play);
}

}  // namespace vantora::engine
