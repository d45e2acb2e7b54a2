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

  // What every opener does before showing: picks the question picture and draws the button
  // faces of `language`. Some openers prepare the dialog even when they end up not asking.
  void Prepare(assets::Question question, Language language);
  // Shows the prepared question modally: kModalOk or kModalCancel.
  int Ask() { return ShowModal(); }
  int Ask(assets::Question question, Language language) {
    Prepare(question, language);
    return Ask();
  }

  // The question picture's frame: language + 2 x kind (0 new game, 1 quit, 2 overwrite a saved
  // game); the dialog's Tag.
  int question_frame() const { return question_frame_; }
  void set_question_frame(int frame) { question_frame_ = frame; }
  // The help topic of the question on show; -1 for a frame outside 0 to 5.
  int HelpContextOfQuestion() const;

  widgets::ImageButton& ok() { return ok_; }
  widgets::ImageButton& cancel() { return cancel_; }

 private:
  void FormShow();

  int question_frame_ = 0;
  platform::ImageControl icon_;      // Image1
  platform::ImageControl question_;  // Q
  widgets::ImageButton ok_;
  widgets::ImageButton cancel_;
};

}  // namespace vantora::dialogs
