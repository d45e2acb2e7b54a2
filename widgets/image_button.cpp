// The dialogs' image buttons: pressed face, click sound, release inside acts.
#include "widgets/image_button.h"

#include "assets/catalogue.h"
#include "platform/window.h"

namespace vantora::widgets {

using platform::MouseButton;
using platform::MouseEvent;

// Both handlers capture this, and the press handler also keeps a reference to effects, so the
// button must stay at one address and effects must outlive the last press.
ImageButton::ImageButton(platform::Control* parent, int x, int y, int result,
                         SoundEffects& effects)
    : face_(parent, platform::Rect{x, y, kWidth, kHeight}),
      pressed_(parent, platform::Rect{x, y, kWidth, kHeight}),
      result_(result) {
  pressed_.Hide();
  face_.on_mouse_down = [this, &effects](const MouseEvent& e) {
    if (e.button != MouseButton::kLeft) return;
    // The new face is shown before the old one is hidden, here and in ShowFace, so one of the two
    // is visible at each step.
    pressed_.Show();
    face_.Hide();
    effects.PlayEffect(engine::Effect::kButtonClick);
  };
  // The face keeps the mouse from its press, so the release arrives here even off the button.
  face_.on_mouse_up = [this](const MouseEvent& e) {
    if (e.button != MouseButton::kLeft) return;
    // Runs before the bounds test, so a release off the button still restores the face but sets no
    // result.
    ShowFace();
    // The far edges are exclusive: with an 80 by 30 button, x = 79 counts as inside and x = 80 as
    // outside.
    if (e.x >= 0 && e.x < kWidth && e.y >= 0 && e.y < kHeight && face_.window() != nullptr) {
      face_.window()->SetModalResult(result_);
    }
  };
}

void ImageButton::SetFaces(const assets::ImageList& list, int face_frame, int pressed_frame) {
  face_.bitmap().SetSize(kWidth, kHeight);
  face_.bitmap().Draw(list, face_frame, 0, 0);
  pressed_.bitmap().SetSize(kWidth, kHeight);
  pressed_.bitmap().Draw(list, pressed_frame, 0, 0);
}

void ImageButton::ShowFace() {
  face_.Show();
  pressed_.Hide();
}

void DrawOkFaces(ImageButton& ok, const assets::AssetSet& assets) {
  ok.SetFaces(assets.List(assets::ListId::kEnglish), assets::kFrameOkFace,
              assets::kFrameOkPressed);
}

void DrawCancelFaces(ImageButton& cancel, const assets::AssetSet& assets, Language language) {
  // List and frame constants switch together, since a frame number indexes its own list.
  if (language == Language::kEnglish) {
    cancel.SetFaces(assets.List(assets::ListId::kEnglish), assets::kFrameCancelFace,
                    assets::kFrameCancelPressed);
  } else {
    cancel.SetFaces(assets.List(assets::ListId::kRussian), assets::kFrameRussianCancelFace,
                    assets::kFrameRussianCancelPressed);
  }
}

}  // namespace vantora::widgets
