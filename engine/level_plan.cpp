// Bands of 90 levels and the cap at ten colours.
#include "engine/level_plan.h"

#include "engine/board.h"

namespace vantora::engine {

LevelPlan PlanLevel(int colour_count, std::int64_t level) {
  const std::int64_t m = level < 1 ? 0 : level - 1;
  const std::int64_t last_band_start = std::int64_t{kMaxExtraColours} * kLevelsPerBand;  // 450
  LevelPlan plan;
  int extra = kMaxExtraColours;
  plan.random_blocks = kLevelsPerBand - 1;
  if (m < last_band_start + kLevelsPerBand) {  // levels 1 to 540
    extra = static_cast<int>(m / kLevelsPerBand);
    plan.random_blocks = static_cast<int>(m % kLevelsPerBand);
  }
  // Level 541 starts a band of its own, though it adds no colour.
  plan.deals_lanes = m > 0 && m % kLevelsPerBand == 0 && m <= last_band_start + kLevelsPerBand;
  if (colour_count > kMaxColour - extra) {
    plan.colours = kMaxColour;
  } else {
    plan.colours = colour_count + extra < 1 ? 1 : colour_count + extra;
  }
  return plan;
}

}  // namespace vantora::engine
