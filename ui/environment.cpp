// Reading the environment once at start-up.
#include "ui/environment.h"

#include <chrono>
#include <cstdlib>

#include "engine/rng.h"
#include "platform/scale.h"

namespace vantora::ui {

Environment Environment::Read() {
  Environment env;
  if (const char* text = std::getenv("VANTORA_SEED")) env.seed = engine::ParseSeed(text);
  if (const auto scale = platform::ParseScaleOverride(std::getenv("VANTORA_SCALE"))) {
    env.scale = *scale;
  }
  if (const char* data = std::getenv("VANTORA_DATA")) env.data_dir = data;
  // A missing or relative HOME would leave the game nowhere to keep anything.
  const std::string home = store::HomeFolder(std::getenv("HOME"));
  env.player_dirs = store::PlayerDirsFrom(std::getenv("XDG_CONFIG_HOME"),
                                          std::getenv("XDG_DATA_HOME"), home.c_str());
  return env;
}

std::uint64_t SeedOf(const Environment& env) {
  if (env.seed) return *env.seed;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace vantora::ui
