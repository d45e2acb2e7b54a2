// The confirmation dialog: the game's one yes/no question, a ready-made picture chosen by number,
// answered with the OK or Cancel image button, Enter or Escape.
#pragma once

#include "assets/catalogue.h"
#include "base/language.h"
#include "dialogs/dialog_frame.h"
#include "widgets/image_button.h"

namespace vantora::dialogs {

class ConfirmDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 377;
  static constexpr int kHeight = 108;

  explicit ConfirmDialog(widgets::Context& context);

  // What every opener does before showing: picks the question and the button faces of the
  // language in force. Some openers prepare the dialog even when they end up not asking, so the
  // faces are drawn only when it shows, as they were chosen here.
  void Prepare(assets::Question question);
  // Shows the prepared question modally: kModalOk or kModalCancel.
  int Ask() { return ShowModal(); }
  int Ask(assets::Question question) {
    Prepare(question);
    return Ask();
  }

  // The question picture's frame, by the question and the language in force: the dialog's Tag.
  int question_frame() const;

  widgets::ImageButton& ok() { return ok_; }
  widgets::ImageButton& cancel() { return cancel_; }

 private:
  // At each showing: the question prepared, and the faces of its buttons.
  void DrawAfresh();

  assets::Question question_ = assets::Question::kNewGame;
  Language faces_language_ = Language::kRussian;
  bool faces_drawn_ = false;
  platform::ImageControl icon_;      // Image1
  platform::ImageControl question_picture_;  // Q
  widgets::ImageButton ok_;
  widgets::ImageButton cancel_;
};

}  // namespace vantora::dialogs
