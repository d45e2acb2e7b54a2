// The OK and Cancel buttons of the dialogs: a face and a pressed face at one place. A left press
// shows the pressed face and clicks; the left release (wherever it happens) shows the face
// again and, inside the button, ends the dialog with the button's result.
#pragma once

#include "assets/asset_set.h"
#include "base/language.h"
#include "platform/control.h"
#include "widgets/sound_effects.h"

namespace vantora::widgets {

class ImageButton {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 30;

  // `result` is the modal result the button ends its window with (kModalOk or kModalCancel).
  ImageButton(platform::Control* parent, int x, int y, int result, SoundEffects& effects);

  // Makes both bitmaps 80 x 30 and draws the two frames of `list` into them.
  void SetFaces(const assets::ImageList& list, int face_frame, int pressed_frame);
  // The look of a freshly shown dialog: face visible, pressed face hidden.
  void ShowFace();

  platform::ImageControl& face() { return face_; }
  platform::ImageControl& pressed() { return pressed_; }

 private:
  platform::ImageControl face_;
  platform::ImageControl pressed_;
  int result_;
};

// Faces by the openers' table: OK from English 25/26 in both languages; Cancel from English 28/29
// in English and from Russian 9/10 (the Undo picture) in Russian.
void DrawOkFaces(ImageButton& ok, const assets::AssetSet& assets);
void DrawCancelFaces(ImageButton& cancel, const assets::AssetSet& assets, Language language);

}  // namespace vantora::widgets
