#include "dialogs/about_box.h"

#include "assets/catalogue.h"
#include "ui/picture.h"

namespace vantora::dialogs {

using assets::PictureId;
using platform::Rect;

TAb::TAb(ui::UiContext& context)
    : DialogFrame(context, kWidth, kHeight),
      image1_(&panel(), Rect{}),
      ab_e_(&panel(), Rect{}),
      ab_r_(&panel(), Rect{}),
      cre_(&panel(), Rect{}),
      crr_(&panel(), Rect{}),
      eme_(&panel(), Rect{}),
      emr_(&panel(), Rect{}),
      image3_(&panel(), Rect{}),
      okb_(&panel(), 236, 210, platform::kModalOk, context.effects) {
  const assets::AssetSet& a = context.assets;
  ui::PlacePicture(image1_, a, PictureId::kAboutIcon);
  ui::PlacePicture(ab_e_, a, PictureId::kAboutTitleE);
  ui::PlacePicture(ab_r_, a, PictureId::kAboutTitleR);
  ui::PlacePicture(cre_, a, PictureId::kAboutCreditsE);
  ui::PlacePicture(crr_, a, PictureId::kAboutCreditsR);
  ui::PlacePicture(eme_, a, PictureId::kAboutMailE);
  ui::PlacePicture(emr_, a, PictureId::kAboutMailR);
  ui::PlacePicture(image3_, a, PictureId::kAboutAddress);
  on_key_press = [this](std::uint8_t c) {
    if (c == 13) SetModalResult(platform::kModalOk);
  };
  on_key_up = [this](platform::Key key) {
    if (key == platform::KeyF(1)) this->context().help.Request(ui::HelpContext(8, Tag));
  };
}

void TAb::Open(int language) {
  ui::DrawOkFaces(okb_, context().assets);
  Tag = language;
  const bool english = language != 0;
  ab_e_.SetVisible(english);
  eme_.SetVisible(english);
  cre_.SetVisible(english);
  ab_r_.SetVisible(!english);
  emr_.SetVisible(!english);
  crr_.SetVisible(!english);
  okb_.ShowFace();
  ShowModal();
}

}  // namespace vantora::dialogs
