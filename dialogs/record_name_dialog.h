// RecordNameDialog: asks a player whose result ranks for a name.
#pragma once

#include "dialogs/dialog_frame.h"

namespace vantora::dialogs {

class RecordNameDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 238;
  static constexpr int kHeight = 142;
  explicit RecordNameDialog(widgets::Context& context) : DialogFrame(context, kWidth, kHeight) {}
};

}  // namespace vantora::dialogs
