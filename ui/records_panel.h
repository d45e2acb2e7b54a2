// The records panel of the main window ("HSP"): the high-score table drawn in the bitmap font over
// the board, with its title and column headers in the language in force and an OK button.
// Hidden until the records command shows it.
#pragma once

#include <functional>

#include "platform/control.h"
#include "store/high_scores.h"
#include "ui/panel_ok_button.h"
#include "widgets/context.h"

namespace vantora::ui {

class RecordsPanel {
 public:
  static constexpr int kLeft = 39;  // in the main window
  static constexpr int kTop = 39;
  static constexpr int kSize = 448;

  // `context` must outlive the panel.
  RecordsPanel(platform::Control* parent, widgets::Context& context);

  // Title and headers in the language in force, shown at once where the panel is showing.
  void ShowLanguage();
  // The ten entries' names, scores and levels, over what the last table left.
  void DrawTable(const store::HighScoreTable& table);

  bool shown() const { return panel_.visible(); }
  void SetShown(bool shown);

  // The OK button pressed and released within itself, by any mouse button.
  std::function<void()> on_ok;

 private:
  // The drawing the panel starts from, done when it is first shown or its table first drawn,
  // since many runs never show it: the OK face, the table's black surface with the headers of
  // the language in force and the rank numbers, the title of that language.
  void Prepare();
  void ShowTitle();
  void DrawHeaders();

  widgets::Context& context_;
  platform::Panel panel_;                     // HSP
  platform::ImageControl title_r_, title_e_;  // HSCr, HSCe
  platform::ImageControl table_;              // HS
  PanelOkButton ok_;                          // OKb
  bool prepared_ = false;
};

}  // namespace vantora::ui
