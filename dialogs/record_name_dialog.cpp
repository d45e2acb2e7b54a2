// The record-name dialog's typing, name field, OK button, Enter and help key.
#include "dialogs/record_name_dialog.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "widgets/bitmap_text.h"
#include "widgets/help.h"
#include "widgets/picture.h"

namespace vantora::dialogs {

using assets::PictureId;
using platform::Rect;

namespace {

using platform::kCharBackspace;
using platform::kCharEnter;
// Runs a modal dialog that edits one string, name_. The constructor installs handlers for showing,
// typing and key release. AskName empties the string, runs the modal loop and returns what the
// string holds when the loop ends. In between, each accepted key changes name_ first, and the
// field is then redrawn whole from it.
constexpr std::uint8_t kSpace = ' ';

}  // namespace

RecordNameDialog::RecordNameDialog(widgets::Context& context)
    : DialogFrame(context, kWidth, kHeight),
      icon_(&panel(), Rect{}),
      heading_e_(&panel(), Rect{}),
      heading_r_(&panel(), Rect{}),
      name_field_(&panel(), Rect{kFieldX, kFieldY, kFieldWidth, kFieldHeight}),
      ok_(&panel(), kOkX, kOkY, platform::kModalOk, context.effects) {
  const assets::AssetSet& a = context.assets;
  widgets::PlacePicture(icon_, a, PictureId::kRecordIcon);
  widgets::PlacePicture(heading_e_, a, PictureId::kRecordHeadingE);
  widgets::PlacePicture(heading_r_, a, PictureId::kRecordHeadingR);
  // The handlers capture this, so they work only while the dialog stays at its address.
  on_show = [this] { DrawAfresh(); };
  on_key_press = [this](std::uint8_t c) { KeyPress(c); };
  on_key_up = [this](platform::Key key) {
    if (key == platform::KeyF(1)) {
      this->context().help.Request(widgets::HelpTopic::kRecordName, this->context().language);
    }
  };
}

std::string RecordNameDialog::AskName() {
  widgets::DrawOkFaces(ok_, context().assets);
  // One dialog can be asked many times; without this the last answer would reappear in the field.
  name_.clear();
  // Every way out (OK, Enter, a close request) leaves the typed name as the answer.
  ShowModal();
  return name_;
}

bool RecordNameDialog::InNameSet(std::uint8_t c) { return c == kSpace || widgets::HasGlyph(c); }

void RecordNameDialog::DrawAfresh() {
  ok_.ShowFace();
  const bool english = context().language == Language::kEnglish;
  heading_e_.SetVisible(english);
  heading_r_.SetVisible(!english);
  DrawName();
}

void RecordNameDialog::KeyPress(std::uint8_t c) {
  const bool admitted = InNameSet(c);
  // Returning here keeps a refused character silent as well as unwritten.
  if (!admitted && c != kCharBackspace && c != kCharEnter) return;  // Tab, Escape and the like
  // Backspace on an empty name removes nothing, since pop_back needs a character, yet it still
  // redraws and clicks.
  if (c == kCharBackspace && !name_.empty()) name_.pop_back();
  if (admitted) name_.push_back(static_cast<char>(c));
  DrawName();
  context().effects.PlayEffect(engine::Effect::kButtonClick);
  if (c == kCharEnter) SetModalResult(platform::kModalOk);
}

void RecordNameDialog::DrawName() {
  platform::Bitmap& field = name_field_.bitmap();
  field.SetSize(kFieldWidth, kFieldHeight);
  // Wipes the glyphs drawn before, or a character removed by Backspace would stay visible.
  field.Clear(assets::Rgb(0, 0, 0));
  // Characters past the tenth would land outside the field; they stay in the name unseen.
  const std::size_t shown = std::min<std::size_t>(name_.size(), kFieldWidth / kCellWidth);
  // With 160 / 16 = 10 cells, a twelve-character name draws indices 0 to 9, the last at x = 144.
  for (std::size_t i = 0; i < shown; ++i) {
    widgets::DrawGlyph(field, context().assets, static_cast<std::uint8_t>(name_[i]),
                       static_cast<int>(i) * kCellWidth, 0);
  }
}

}  // namespace vantora::dialogs
