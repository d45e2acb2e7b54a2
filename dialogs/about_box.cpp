// The about box's pictures by language, its OK button, Enter and the help key.
#include "dialogs/about_box.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::dialogs {

using assets::PictureId;
using platform::Rect;

// Holds both language versions of the title, credits and mail pictures at once and chooses between
// them by visibility. The constructor hands the pictures to their controls and sets the key
// handlers, once; Open does what depends on the language, then runs the box modally. The handlers
// use the box through this.
AboutBox::AboutBox(widgets::Context& context)
    : DialogFrame(context, kWidth, kHeight),
      icon_(&panel(), Rect{}),
      title_e_(&panel(), Rect{}),
      title_r_(&panel(), Rect{}),
      credits_e_(&panel(), Rect{}),
      credits_r_(&panel(), Rect{}),
      mail_e_(&panel(), Rect{}),
      mail_r_(&panel(), Rect{}),
      address_(&panel(), Rect{}),
      ok_(&panel(), 236, 210, platform::kModalOk, context.effects) {
  widgets::PlacePictures(context.assets, {
                                             {&icon_, PictureId::kAboutIcon},
                                             {&title_e_, PictureId::kAboutTitleE},
                                             {&title_r_, PictureId::kAboutTitleR},
                                             {&credits_e_, PictureId::kAboutCreditsE},
                                             {&credits_r_, PictureId::kAboutCreditsR},
                                             {&mail_e_, PictureId::kAboutMailE},
                                             {&mail_r_, PictureId::kAboutMailR},
                                             {&address_, PictureId::kAboutAddress},
                                         });
  // Enter sets the same modal result that the OK button was built with, so both ways of closing
  // look alike to the modal loop.
  on_key_press = [this](std::uint8_t c) {
    if (c == platform::kCharEnter) SetModalResult(platform::kModalOk);
  };
  on_key_up = [this](platform::Key key) {
    if (key == platform::KeyF(1)) {
      // The accessor needs this-> here, because the constructor's parameter of the same name hides
      // it and is not captured. The language is read when the key is released, not when the box is
      // built.
      this->context().help.Request(widgets::HelpTopic::kAbout, this->context().language);
    }
  };
}

void AboutBox::Open() {
  widgets::DrawOkFaces(ok_, context().assets);
  // Read on each opening, so a box built under one language shows the other's pictures after a
  // switch. The icon and address have a single version and are left alone.
  const bool english = context().language == Language::kEnglish;
  title_e_.SetVisible(english);
  mail_e_.SetVisible(english);
  credits_e_.SetVisible(english);
  title_r_.SetVisible(!english);
  mail_r_.SetVisible(!english);
  credits_r_.SetVisible(!english);
  ok_.ShowFace();
  // Comes last, so that the faces and visibility are settled before the box is shown.
  ShowModal();
}

}  // namespace vantora::dialogs
