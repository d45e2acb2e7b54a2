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
    {Effect::kLevelOk, assets::SoundId::kLevelOk},
    {Effect::kGo, assets::SoundId::kGo},
    {Effect::kGameOver, assets::SoundId::kGameOver},
    {Effect::kNoMove, assets::SoundId::kNoMove},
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
  if (device_ == nullptr) return;
  const assets::SoundId id = SoundOf(effect);
  bool& given = given_[static_cast<int>(id)];
  if (sounds_ != nullptr && !given && device_->is_open()) {
    given = true;
    device_->Add(id, sounds_->SoundBytes(id)).IgnoreError();
  }
  device_->Play(id).IgnoreError();
}

void SoundEffects::Wake() {
  if (options_.sound_effects() && device_ != nullptr) device_->Wake();
}

}  // namespace vantora::widgets
