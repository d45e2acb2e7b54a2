// What every window of the game shares for the whole run. The program entry owns all of it.
#pragma once

#include "assets/asset_set.h"
#include "platform/app.h"
#include "widgets/help.h"
#include "engine/options.h"
#include "widgets/sound_effects.h"

namespace vantora::widgets {

struct Context {
  platform::App& app;
  const assets::AssetSet& assets;
  engine::Options& options;
  SoundEffects& effects;
  Help& help;
};

}  // namespace vantora::widgets
