// The confirmation dialog's question picture, buttons, keys and help topics.
#include "dialogs/confirm_dialog.h"

#include "widgets/picture.h"

namespace vantora::dialogs {

using platform::Rect;

namespace {

// Shows one prepared yes/no question as a picture and turns Enter, Escape or a button into the
// modal result. Prepare stores the question and the language of the button faces, and drawing
// waits for on_show, which runs DrawAfresh. Showing the dialog again without Prepare repeats the
// last question, and F1 asks for that question's help topic.
widgets::HelpTopic TopicOf(assets::Question question) {
  switch (question) {
    case assets::Question::kNewGame:
      return widgets::HelpTopic::kNewGameQuestion;
    case assets::Question::kQuit:
      return widgets::HelpTopic::kQuitQuestion;
    case assets::Question::kOverwrite:
      return widgets::HelpTopic::kOverwriteQuestion;
  }
  return widgets::HelpTopic::kNewGameQuestion;
}

}  // namespace

ConfirmDialog::ConfirmDialog(widgets::Context& context)
    : DialogFrame(context, kWidth, kHeight),
      icon_(&panel(), Rect{5, 5, 60, 60}),
      question_picture_(&panel(), Rect{70, 5, 300, 60}),
      ok_(&panel(), 205, 70, platform::kModalOk, context.effects),
      cancel_(&panel(), 290, 70, platform::kModalCancel, context.effects) {
  widgets::PlacePicture(icon_, context.assets, assets::PictureId::kConfirmIcon);
  on_show = [this] { DrawAfresh(); };
  on_key_press = [this](std::uint8_t c) {
    if (c == platform::kCharEnter) SetModalResult(platform::kModalOk);
    if (c == platform::kCharEscape) SetModalResult(platform::kModalCancel);
  };
  on_key_up = [this](platform::Key key) {
    if (key == platform::KeyF(1)) {
      // The constructor's parameter hides the member function context(), so this-> is needed to
      // reach it.
      this->context().help.Request(TopicOf(question_), this->context().language);
    }
  };
}

void ConfirmDialog::Prepare(assets::Question question) {
  question_ = question;
  // The faces keep this language, while the picture and the help topic read the one in force when
  // they are needed.
  faces_language_ = context().language;
  faces_drawn_ = false;
}

int ConfirmDialog::question_frame() const {
  return assets::QuestionFrame(question_, context().language);
}

void ConfirmDialog::DrawAfresh() {
  // The faces are painted once per Prepare; the question picture is redrawn at each showing.
  if (!faces_drawn_) {
    widgets::DrawOkFaces(ok_, context().assets);
    widgets::DrawCancelFaces(cancel_, context().assets, faces_language_);
    faces_drawn_ = true;
  }
  platform::Bitmap& picture = question_picture_.bitmap();
  picture.SetSize(300, 60);
  picture.Clear(assets::Rgb(0, 0, 0));
  picture.Draw(context().assets.List(assets::ListId::kConfQuestions), question_frame(), 0, 0);
  ok_.ShowFace();
  cancel_.ShowFace();
}

}  // namespace vantora::dialogs
