#include "ui/sound_effects.h"

#include "platform/sound.h"

namespace vantora::ui {

std::string_view EffectName(engine::Effect effect) {
  switch (effect) {
    case engine::Effect::kDestroy: return "Destroy";
    case engine::Effect::kLevelOK: return "LevelOK";
    case engine::Effect::kGo: return "Go";
    case engine::Effect::kNoMove: return "NoMove";
    case engine::Effect::kGameOver: return "GameOver";
    case engine::Effect::kButtonClick: return "ButtonClick";
  }
  return "";
}

void SoundEffects::PlayEffect(engine::Effect effect) {
  if (options_.sound_effects() != 1) return;
  if (on_play) on_play(effect);
  // A closed device plays silently; a missing sound is an asset fault the loader already caught.
  if (device_ != nullptr) device_->Play(EffectName(effect));
}

}  // namespace vantora::ui
