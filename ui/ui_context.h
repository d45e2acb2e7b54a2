// What every window of the game shares for the whole run. The program entry owns all of it.
#pragma once

#include "assets/asset_set.h"
#include "platform/app.h"
#include "ui/help.h"
#include "engine/options.h"
#include "ui/sound_effects.h"

namespace vantora::ui {

struct UiContext {
  platform::App& app;
  const assets::AssetSet& assets;
  engine::Options& options;
  SoundEffects& effects;
  Help& help;
};

}  // namespace vantora::ui
