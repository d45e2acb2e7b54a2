// TConf: the game's one yes/no question, a ready-made picture chosen by number, answered with the
// OK or Cancel image button, Enter or Escape.
#pragma once

#include "assets/catalogue.h"
#include "dialogs/dialog_frame.h"
#include "ui/image_button.h"

namespace vantora::dialogs {

class TConf : public DialogFrame {
 public:
  static constexpr int kWidth = 377;
  static constexpr int kHeight = 108;

  explicit TConf(ui::UiContext& context);

  // The question number: language (0 Russian, 1 English) + 2 x kind (0 new game, 1 quit,
  // 2 overwrite a saved game). Set by the opener before showing.
  int Tag = 0;

  // What every opener does before showing: sets Tag and draws the button faces of `language`.
  // Some openers prepare the dialog even when they end up not asking.
  void Prepare(assets::Question question, int language);
  // Shows the prepared question modally: kModalOk or kModalCancel.
  int Ask() { return ShowModal(); }
  int Ask(assets::Question question, int language) {
    Prepare(question, language);
    return Ask();
  }

  // The help topic of the question on show; -1 for a Tag outside 0 to 5.
  int HelpContextOfTag() const;

  ui::ImageButton& OKb() { return ok_; }
  ui::ImageButton& CancelB() { return cancel_; }

 private:
  void FormShow();

  platform::ImageControl image1_;
  platform::ImageControl q_;
  ui::ImageButton ok_;
  ui::ImageButton cancel_;
};

}  // namespace vantora::dialogs
