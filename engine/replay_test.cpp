// Long random games: a seed, then pushes picked as a player would (hover, then click a marked
// cell), with undos and new games. After every push the board must be a board of the game.
// Set VANTORA_SEED to replay a failing run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "engine/game.h"
#include "engine/level_plan.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

// Every cell the engine paints is a cell of the board, with a look it can show.
void CheckPaint(int i, int j, const CellLook& look) {
  ASSERT_TRUE(Board::Contains(i, j)) << i << "," << j;
  ASSERT_NE(look.kind, CellLook::Kind::kNothing);
  if (look.kind == CellLook::Kind::kBlock) {
    ASSERT_GE(look.frame, 0);
    ASSERT_LT(look.frame, kBlockFrameCount);
  }
}

std::uint64_t ChooseSeed() {
  if (const char* text = std::getenv("VANTORA_SEED")) {
    if (std::optional<std::uint64_t> seed = ParseSeed(text)) return *seed;
  }
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

void CheckInvariants(const Board& board) {
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) {
      SCOPED_TRACE(::testing::Message() << "cell " << i << "," << j);
      const Cell& cell = board.at(i, j);
      ASSERT_FALSE(cell.moved) << "no moved mark survives a settling";
      if (const std::optional<LaneSpot> spot = LaneSpotOf(i, j)) {
        ASSERT_TRUE(cell.HoldsBlock()) << "lanes stay full";
        if (spot->position > 1) {
          ASSERT_EQ(cell.direction, Direction::kNone);
        } else if (cell.direction != Direction::kNone) {
          // Only the arrow of a block pushed out, which points away from the field.
          ASSERT_NE(cell.direction, PushDirection(spot->lane));
        }
      } else if (IsInField(i, j)) {
        if (cell.HoldsBlock()) {
          ASSERT_FALSE(CanStep(board, i, j)) << "every block has stopped";
        }
      } else if (Pos{i, j} == kNextBlockCell) {
        ASSERT_TRUE(cell.HoldsBlock());
        ASSERT_EQ(cell.direction, Direction::kNone);
      }
    }
  }
}

// Hover over every position-1 cell: a push is possible exactly when one of them gets a mark.
bool SomeLaneTakesAPush(Play& play) {
  bool any = false;
  for (Lane lane : kLanes) {
    for (int line = kFieldFirst; line <= kFieldLast; ++line) {
      const Pos p = LaneCell(lane, line, 1);
      HoverAt(play, p);
      any = any || play.state.board.at(p).direction != Direction::kNone;
    }
  }
  return any;
}

TEST(Replay, RandomGamesKeepTheBoardWhole) {
  const std::uint64_t seed = ChooseSeed();
  std::cout << "Random seed = " << seed << " (set VANTORA_SEED to replay)\n";
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE(::testing::Message() << "VANTORA_SEED=" << seed);

  SplitMix64 game_rng(seed);
  SplitMix64 player(seed ^ 0x5DEECE66Dull);
  testing::RecordingView view(testing::RecordingView::Keeps::kCountsOnly);
  view.on_cell = CheckPaint;
  Options options;
  options.set_colour_count(5 + player.Below(6));
  options.set_contact_rule(ContactRuleFromCode(player.Below(3)));
  options.set_show_next(player.Below(2) == 1);
  GameState state;
  Play play{state, view, game_rng, options};
  state.colour_count = options.colour_count();
  DealNewGame(play);

  int pushes = 0;
  int games = 1;
  int levels = 0;
  while (pushes < 3000) {
    // A player's pointer wanders over the lanes until it stands on a marked cell.
    const int lane = player.Below(4);
    const Pos cell = LaneCell(kLanes[lane], kFieldFirst + player.Below(10), 1 + player.Below(3));
    HoverAt(play, cell);
    if (state.board.at(cell).direction == Direction::kNone) {
      if (player.Below(20) == 0) ClearHover(play);
      continue;
    }
    const std::int64_t score_before = state.score.value();
    const std::string level_before = state.level.Text();
    const PushResult result = PushAt(play, cell);
    ASSERT_TRUE(result.accepted()) << "a marked cell always takes the push";
    ++pushes;
    ASSERT_GE(state.score.value(), score_before);
    ASSERT_EQ(result.level_cleared, state.level.Text() != level_before);
    if (result.level_cleared) ++levels;
    ASSERT_EQ(result.no_push_left, NoPushLeft(state.board));
    ASSERT_NO_FATAL_FAILURE(CheckInvariants(state.board));
    ASSERT_EQ(!result.no_push_left, SomeLaneTakesAPush(play)) << "after " << pushes << " pushes";
    // A level set up with many random blocks may leave no push at all; deal again then.
    while (NoPushLeft(state.board)) {
      state.board = Board{};
      DealNewGame(play);
      ++games;
      // Half the games go on from a later level, as if the player had cleared the ones before.
      if (player.Below(2) == 0) {
        for (int i = kFieldFirst; i <= kFieldLast; ++i) {
          for (int j = kFieldFirst; j <= kFieldLast; ++j) state.board.at(i, j) = Cell{};
        }
        state.level.Set(1 + player.Below(700));
        SetUpLevel(play);
      }
      ASSERT_NO_FATAL_FAILURE(CheckInvariants(state.board));
    }
    if (result.no_push_left) continue;
    if (state.undo_available && player.Below(10) == 0) {
      ASSERT_TRUE(Undo(play));
      ASSERT_EQ(state.score.value(), score_before);
      ASSERT_NO_FATAL_FAILURE(CheckInvariants(state.board));
    }
  }
  std::cout << pushes << " pushes over " << games << " games, " << levels
            << " levels cleared (colours " << options.colour_count() << ", contact rule "
            << ContactRuleCode(options.contact_rule()) << ")\n";
}

}  // namespace
}  // namespace vantora::engine
