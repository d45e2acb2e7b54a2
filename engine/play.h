// One game in play as the rules' steps see it: its state and what they report to and read.
#pragma once

#include "engine/game_state.h"
#include "engine/game_view.h"
#include "engine/options.h"
#include "engine/rng.h"

namespace vantora::engine {

// References only: every member must outlive the Play. Game holds one over its own state; the
// engine's tests build one over any state they like.
struct Play {
  GameState& state;
  GameView& view;
  Rng& rng;
  const Options& options;
};

}  // namespace vantora::engine
