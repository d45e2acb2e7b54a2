// What a level brings: how many colours are in play, how many random blocks it starts with, and
// whether the lanes are dealt again. Every 90 levels add one colour, up to five and to ten in all.
#pragma once

#include <cstdint>

namespace vantora::engine {

inline constexpr int kLevelsPerBand = 90;
inline constexpr int kMaxExtraColours = 5;

struct LevelPlan {
  int colours = 0;           // N: the level's blocks are drawn from colours 1 to N
  int random_blocks = 0;     // m: blocks at random cells on top of the fixed pattern
  bool deals_lanes = false;  // the first level of a band (91, 181, ... 541) deals new lanes
};

// `colour_count` is GameState::colour_count, which a loaded game may set to anything: the result
// always has 1 <= colours <= 10. A level below 1 plans like level 1.
LevelPlan PlanLevel(int colour_count, std::int64_t level);

}  // namespace vantora::engine
