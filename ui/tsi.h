// TSi: the hidden holder of the sounds and the bitmap font. Never shown; it exists so that the
// sounds and the glyph lists have one owner for the run.
#pragma once

#include "platform/sound.h"
#include "platform/window.h"
#include "ui/ui_context.h"

namespace vantora::ui {

class TSi : public platform::Window {
 public:
  // Registers the six sounds with `sounds`, which stays closed until InitSound.
  TSi(UiContext& context, platform::SoundDevice& sounds);

  // Opens the sound device, or opens it anew. A device that cannot open is reported in the
  // application's error box, and the game goes on silent.
  void InitSound();

  const assets::ImageList& FFont() const;
  const assets::ImageList& Numbers() const;
  const assets::ImageList& N2() const;

 private:
  UiContext& context_;
  platform::SoundDevice& sounds_;
};

}  // namespace vantora::ui
