// The about box: the game's title and version, the credits and the maker's address, in the
// language in force, closed with its OK button or Enter. Shown from the maker's logo and before
// the game ends.
#pragma once

#include "dialogs/dialog_frame.h"
#include "widgets/image_button.h"

namespace vantora::dialogs {

class AboutBox : public DialogFrame {
 public:
  static constexpr int kWidth = 327;
  static constexpr int kHeight = 250;

  explicit AboutBox(widgets::Context& context);

  // Draws the OK faces, shows the pictures of the language in force and the box modally.
  // Whichever way it ends, the caller goes on.
  void Open();

  widgets::ImageButton& ok() { return ok_; }

 private:
  platform::ImageControl icon_;             // Image1
  platform::ImageControl title_e_, title_r_;
  platform::ImageControl credits_e_, credits_r_;
  platform::ImageControl mail_e_, mail_r_;
  platform::ImageControl address_;  // Image3
  widgets::ImageButton ok_;
};

}  // namespace vantora::dialogs
