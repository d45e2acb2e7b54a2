// PlayEffect: the one way the game makes a sound. Plays only while "SoundEffects" is on, never
// waits, and lets copies of one sound overlap.
#pragma once

#include <array>

#include "assets/asset_set.h"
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
  // `device` may be null (no sound at all); both must outlive this object. With `sounds`, each
  // sound is read from there and given to the device just before it first plays on it, so a run
  // keeps only the sounds it has played; `sounds` must then outlive the device.
  SoundEffects(platform::SoundDevice* device, const engine::Options& options,
               const assets::AssetSet* sounds = nullptr)
      : device_(device), options_(options), sounds_(sounds) {}

  void PlayEffect(engine::Effect effect);
  // Input came that may soon ask for a sound: a device that let its sound card go while idle
  // takes it back now. Nothing while the option is off.
  void Wake();

 private:
  platform::SoundDevice* device_;
  const engine::Options& options_;
  const assets::AssetSet* sounds_;
  std::array<bool, assets::kSoundCount> given_{};
};

}  // namespace vantora::widgets
