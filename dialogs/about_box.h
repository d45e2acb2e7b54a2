// TAb: the game's title and version, the credits and the maker's address, in the language in
// force, closed with its OK button or Enter. Shown from the maker's logo and before the game ends.
#pragma once

#include "dialogs/dialog_frame.h"
#include "ui/image_button.h"

namespace vantora::dialogs {

class TAb : public DialogFrame {
 public:
  static constexpr int kWidth = 327;
  static constexpr int kHeight = 250;

  explicit TAb(ui::UiContext& context);

  int Tag = 0;  // the language, for the help key

  // StaticText1Click: draws the OK faces, shows the pictures of `language` and the box modally.
  // Whichever way it ends, the caller goes on.
  void Open(int language);

  ui::ImageButton& okb() { return okb_; }

 private:
  platform::ImageControl image1_;
  platform::ImageControl ab_e_, ab_r_;
  platform::ImageControl cre_, crr_;
  platform::ImageControl eme_, emr_;
  platform::ImageControl image3_;
  ui::ImageButton okb_;
};

}  // namespace vantora::dialogs
