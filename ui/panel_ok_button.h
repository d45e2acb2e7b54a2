// The OK button of a panel over the board (the records and the game-over panel): one 80 x 30
// image holding its current face. Unlike the dialogs' buttons, any mouse button presses it.
#pragma once

#include <functional>

#include "platform/control.h"
#include "widgets/context.h"

namespace vantora::ui {

class PanelOkButton {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 30;

  // At (x, y) of `parent`; `context` must outlive the button.
  PanelOkButton(platform::Control* parent, int x, int y, widgets::Context& context);

  // Makes the image 80 x 30 with the OK face, the same in both languages.
  void DrawFace();

  // A press shows the pressed face and clicks; its release shows the face again and, inside the
  // button, runs this.
  std::function<void()> on_click;

 private:
  void Draw(int frame);

  widgets::Context& context_;
  platform::ImageControl image_;
};

}  // namespace vantora::ui
