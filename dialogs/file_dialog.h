// FileDialog: picks or names a saved game, for saving or loading.
#pragma once

#include "dialogs/dialog_frame.h"

namespace vantora::dialogs {

class FileDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 331;
  static constexpr int kHeight = 429;
  explicit FileDialog(widgets::Context& context) : DialogFrame(context, kWidth, kHeight) {}
};

}  // namespace vantora::dialogs
