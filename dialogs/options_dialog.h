// OptionsDialog: the options dialog, which also holds the five option holders for the run.
#pragma once

#include "dialogs/dialog_frame.h"

namespace vantora::dialogs {

class OptionsDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 404;
  static constexpr int kHeight = 357;
  explicit OptionsDialog(widgets::Context& context) : DialogFrame(context, kWidth, kHeight) {}

  // The five option holders live here for the run.
  engine::Options& holders() { return context().options; }
};

}  // namespace vantora::dialogs
