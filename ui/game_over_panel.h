// The game-over panel of the main window ("GOP"): an icon, "Game over" in the language in force
// and an OK button, over the middle of the board while the game-over sequence waits.
#pragma once

#include <functional>

#include "platform/control.h"
#include "ui/panel_ok_button.h"
#include "widgets/context.h"

namespace vantora::ui {

class GameOverPanel {
 public:
  static constexpr int kLeft = 148;  // in the main window
  static constexpr int kTop = 208;
  static constexpr int kWidth = 230;
  static constexpr int kHeight = 110;

  // `context` must outlive the panel.
  GameOverPanel(platform::Control* parent, widgets::Context& context);

  // The caption of the language in force; at once while the panel shows, else when it next does.
  void ShowLanguage();
  // Draws the OK face and shows the panel with the caption of the language in force.
  void Show();
  void Hide() { panel_.Hide(); }
  bool shown() const { return panel_.visible(); }

  // The OK button pressed and released within itself, by any mouse button.
  std::function<void()> on_ok;

 private:
  widgets::Context& context_;
  platform::Panel panel_;             // GOP
  platform::ImageControl icon_;       // Image2
  platform::ImageControl caption_e_;  // GOe
  platform::ImageControl caption_r_;  // GOr
  PanelOkButton ok_;                  // GOOKb
};

}  // namespace vantora::ui
