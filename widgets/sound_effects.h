// PlayEffect: the one way the game makes a sound. Plays only while "SoundEffects" is on, never
// waits, and lets copies of one sound overlap.
#pragma once

#include "assets/catalogue.h"
#include "engine/game_view.h"
#include "engine/options.h"

namespace vantora::platform {
class SoundDevice;
}

namespace vantora::widgets {

// The catalogue's sound that an effect plays.
assets::SoundId SoundOf(engine::Effect effect);

class SoundEffects {
 public:
  // `device` may be null (no sound at all); both must outlive this object.
  SoundEffects(platform::SoundDevice* device, const engine::Options& options)
      : device_(device), options_(options) {}

  void PlayEffect(engine::Effect effect);

 private:
  platform::SoundDevice* device_;
  const engine::Options& options_;
};

}  // namespace vantora::widgets
