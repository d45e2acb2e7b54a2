// The confirmation dialog's question picture, buttons, keys and help topics.
#include "dialogs/confirm_dialog.h"

namespace vantora::dialogs {

using platform::Rect;

ConfirmDialog::ConfirmDialog(widgets::Context& context)
    : DialogFrame(context, kWidth, kHeight),
      icon_(&panel(), Rect{5, 5, 60, 60}),
      question_(&panel(), Rect{70, 5, 300, 60}),
      ok_(&panel(), 205, 70, platform::kModalOk, context.effects),
      cancel_(&panel(), 290, 70, platform::kModalCancel, context.effects) {
  icon_.SetPicture(context.assets.Picture(assets::PictureId::kConfirmIcon));
  on_show = [this] { FormShow(); };
  on_key_press = [this](std::uint8_t c) {
    if (c == 13) SetModalResult(platform::kModalOk);
    if (c == 27) SetModalResult(platform::kModalCancel);
  };
  on_key_up = [this](platform::Key key) {
    if (key != platform::KeyF(1)) return;
    const int help = HelpContextOfQuestion();
    if (help >= 0) this->context().help.Request(help);
  };
}

void ConfirmDialog::Prepare(assets::Question question, Language language) {
  question_frame_ = assets::QuestionFrame(question, ToInt(language));
  widgets::DrawOkFaces(ok_, context().assets);
  widgets::DrawCancelFaces(cancel_, context().assets, language);
}

int ConfirmDialog::HelpContextOfQuestion() const {
  if (question_frame_ < 0 || question_frame_ > 5) return -1;
  return widgets::HelpContext(2 + question_frame_ / 2, LanguageFromStored(question_frame_ % 2));
}

void ConfirmDialog::FormShow() {
  question_.bitmap().SetSize(300, 60);
  question_.bitmap().Clear(assets::Rgb(0, 0, 0));
  question_.bitmap().Draw(context().assets.List(assets::ListId::kConfQuestions), question_frame_,
                          0, 0);
  ok_.ShowFace();
  cancel_.ShowFace();
}

}  // namespace vantora::dialogs
