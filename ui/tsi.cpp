/*
 * Registers each entry of the sound catalogue with the sound device under its name, opens that
 * device only when asked, and looks up three image lists in the shared assets.
 */
#include "ui/tsi.h"

#include "assets/catalogue.h"

namespace vantora::ui {

using assets::ListId;

TSi::TSi(UiContext& context, platform::SoundDevice& sounds)
    : platform::Window(context.app, 1, 1, platform::BorderStyle::kNone),
      context_(context),
      sounds_(sounds) {
  for (const assets::SoundEntry& entry : assets::kSounds) {
    sounds_.AddSound(std::string(entry.name), context.assets.SoundBytes(entry.id));
  }
}

void TSi::InitSound() {
  const Status status = sounds_.Init();
  // A failed Init ends here: the caller gets no status and carries on.
  if (!status.ok()) context_.app.ShowErrorBox("Vantora", status.message());
}

const assets::ImageList& TSi::FFont() const { return context_.assets.List(ListId::kFFont); }
const assets::ImageList& TSi::Numbers() const { return context_.assets.List(ListId::kNumbers); }
const assets::ImageList& TSi::N2() const { return context_.assets.List(ListId::kN2); }

}  // namespace vantora::ui
