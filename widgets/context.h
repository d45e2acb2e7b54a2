// What every window of the game shares for the whole run. The program entry owns all of it.
#pragma once

#include "assets/asset_set.h"
#include "base/language.h"
#include "engine/options.h"
#include "platform/app.h"
#include "widgets/help.h"
#include "widgets/messages.h"
#include "widgets/sound_effects.h"

namespace vantora::widgets {

struct Context {
  platform::App& app;
  const assets::AssetSet& assets;
  // The settings: the options and the language in force. Every window and dialog reads the
  // language here when it draws or asks for help; only the language command and the settings
  // store change it.
  engine::Options& options;
  Language& language;
  SoundEffects& effects;
  Help& help;
  Messages& messages;
};

}  // namespace vantora::widgets
