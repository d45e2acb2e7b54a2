#include "dialogs/confirm_dialog.h"

namespace vantora::dialogs {

using platform::Rect;

TConf::TConf(ui::UiContext& context)
    : DialogFrame(context, kWidth, kHeight),
      image1_(&panel(), Rect{5, 5, 60, 60}),
      q_(&panel(), Rect{70, 5, 300, 60}),
      ok_(&panel(), 205, 70, platform::kModalOk, context.effects),
      cancel_(&panel(), 290, 70, platform::kModalCancel, context.effects) {
  image1_.SetPicture(context.assets.Picture(assets::PictureId::kConfirmIcon));
  on_show = [this] { FormShow(); };
  on_key_press = [this](std::uint8_t c) {
    if (c == 13) SetModalResult(platform::kModalOk);
    if (c == 27) SetModalResult(platform::kModalCancel);
  };
  on_key_up = [this](platform::Key key) {
    if (key != platform::KeyF(1)) return;
    const int help = HelpContextOfTag();
    if (help >= 0) this->context().help.Request(help);
  };
}

void TConf::Prepare(assets::Question question, int language) {
  Tag = assets::QuestionFrame(question, language != 0 ? 1 : 0);
  ui::DrawOkFaces(ok_, context().assets);
  ui::DrawCancelFaces(cancel_, context().assets, language);
}

int TConf::HelpContextOfTag() const {
  if (Tag < 0 || Tag > 5) return -1;
  return ui::HelpContext(2 + Tag / 2, Tag % 2);
}

void TConf::FormShow() {
  q_.bitmap().SetSize(300, 60);
  q_.bitmap().Clear(assets::Rgb(0, 0, 0));
  q_.bitmap().Draw(context().assets.List(assets::ListId::kConfQuestions), Tag, 0, 0);
  ok_.ShowFace();
  cancel_.ShowFace();
}

}  // namespace vantora::dialogs
