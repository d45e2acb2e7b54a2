// The game-over panel's caption by language and its OK button.
#include "ui/game_over_panel.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::PictureId;
using platform::Rect;

// Both captions are placed once on a panel that starts hidden; after that, a language change or a
// show only flips which one is visible, and OK is passed on to the owner through on_ok.
GameOverPanel::GameOverPanel(platform::Control* parent, widgets::Context& context)
    : context_(context),
      panel_(parent, Rect{kLeft, kTop, kWidth, kHeight}, platform::Bevel::kRaised, 2),
      icon_(&panel_, Rect{}),
      caption_e_(&panel_, Rect{}),
      caption_r_(&panel_, Rect{}),
      ok_(&panel_, 75, 70, context) {
  widgets::PlacePictures(context.assets, {
                                             {&icon_, PictureId::kGameOverIcon},
                                             {&caption_e_, PictureId::kGameOverE},
                                             {&caption_r_, PictureId::kGameOverR},
                                         });
  // on_ok is read at the click, so the owner may set it after construction; while it is empty, a
  // click does nothing.
  ok_.on_click = [this] {
    if (on_ok) on_ok();
  };
  panel_.Hide();
}

void GameOverPanel::ShowLanguage() {
  // Any language but English gets caption_r_, so exactly one caption is ever left visible.
  const bool english = context_.language == Language::kEnglish;
  caption_e_.SetVisible(english);
  caption_r_.SetVisible(!english);
}

void GameOverPanel::Show() {
  // Face and caption are set before the panel appears, so it never opens with the old ones.
  ok_.DrawFace();
  ShowLanguage();
  panel_.Show();
}

}  // namespace vantora::ui
