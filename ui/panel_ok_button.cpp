// A panel's OK button: its two faces and its press and release.
#include "ui/panel_ok_button.h"

#include "assets/catalogue.h"

namespace vantora::ui {

// Wires the mouse events to the two faces and on_click. Both handlers capture this, so the button
// must not move in memory. DrawFace comes before any press, as it alone sizes the bitmap.
PanelOkButton::PanelOkButton(platform::Control* parent, int x, int y, widgets::Context& context)
    : context_(context), image_(parent, platform::Rect{x, y, kWidth, kHeight}) {
  image_.on_mouse_down = [this](const platform::MouseEvent&) {
    Draw(assets::kFrameOkPressed);
    context_.effects.PlayEffect(engine::Effect::kButtonClick);
  };
  image_.on_mouse_up = [this](const platform::MouseEvent& e) {
    Draw(assets::kFrameOkFace);
    // The far edges are outside: x 79 counts as a hit, x 80 does not.
    const bool inside = e.x >= 0 && e.x < kWidth && e.y >= 0 && e.y < kHeight;
    if (inside && on_click) on_click();
  };
}

void PanelOkButton::DrawFace() {
  image_.bitmap().SetSize(kWidth, kHeight);
  image_.bitmap().Draw(context_.assets.List(assets::ListId::kEnglish), assets::kFrameOkFace, 0, 0);
}

void PanelOkButton::Draw(int frame) {
  image_.bitmap().Draw(context_.assets.List(assets::ListId::kEnglish), frame, 0, 0);
  image_.Repaint();
}

}  // namespace vantora::ui
