// PlayEffect and the one table that says which sound each effect plays.
#include "widgets/sound_effects.h"

#include <array>
#include <utility>

#include "platform/sound.h"

namespace vantora::widgets {
namespace {

using engine::Effect;

constexpr std::array<std::pair<Effect, assets::SoundId>, 6> kEffectSounds = {{
    {Effect::kDestroy, assets::SoundId::kDestroy},
    {Effect::kLevelOK, assets::SoundId::kLevelOk},
    {Effect::kGo, assets::SoundId::kGo},
    {Effect::kNoMove, assets::SoundId::kNoMove},
    {Effect::kGameOver, assets::SoundId::kGameOver},
    {Effect::kButtonClick, assets::SoundId::kButtonClick},
}};

}  // namespace

assets::SoundId SoundOf(Effect effect) {
  for (const auto& [e, sound] : kEffectSounds) {
    if (e == effect) return sound;
  }
  return assets::SoundId::kButtonClick;  // not reached: every effect has its row
}

void SoundEffects::PlayEffect(Effect effect) {
  if (!options_.sound_effects()) return;
  // A closed device plays silently; a missing sound is an asset fault the loader already caught.
  if (device_ != nullptr) device_->Play(SoundOf(effect)).IgnoreError();
}

}  // namespace vantora::widgets
