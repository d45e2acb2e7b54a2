// The status panel's drawing and its hit-testing.
#include "ui/status_panel.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using platform::MouseEvent;

namespace {

constexpr int kBand = 30;
constexpr int kBitmapHeight = 470;
constexpr int kFace = 0, kPressed = 1, kDisabled = 2;

// Digits right-aligned so that the last one starts at x = 64.
void DrawDigitsAt(platform::Bitmap& b, const assets::ImageList& digits, int width,
                  const std::string& text, int y) {
  const int n = static_cast<int>(text.size());
  for (int i = n; i >= 1; --i) {
    const char c = text[i - 1];
    if (c < '0' || c > '9') continue;
    b.Draw(digits, c - '0', 64 - width * (n - i), y);
  }
}

}  // namespace

StatusPanel::StatusPanel(platform::Control* parent, widgets::Context& context,
                         std::span<const CommandEntry> commands)
    : context_(context),
      commands_(commands),
      image_(parent, platform::Rect{kLeft, kTop, kWidth, kHeight}) {
  image_.on_mouse_down = [this](const MouseEvent& e) { MouseDown(e); };
  image_.on_mouse_up = [this](const MouseEvent& e) { MouseUp(e); };
  image_.on_mouse_move = [this](const MouseEvent&) {
    if (on_mouse_move) on_mouse_move();
  };
}

void StatusPanel::Prepare() {
  image_.bitmap().SetSize(kWidth, kBitmapHeight);
  image_.bitmap().Clear(assets::Rgb(0, 0, 0));
}

void StatusPanel::DrawButton(const CommandEntry& entry, int look) {
  // The language button names the language it switches to.
  if (entry.command == Command::kLanguage) {
    image_.bitmap().DrawImage(
        widgets::CaptionFrame(context_.assets, Other(context_.language), entry.first_frame + look),
        0, entry.top);
    return;
  }
  image_.bitmap().Draw(widgets::CaptionList(context_.assets, context_.language),
                       entry.first_frame + look, 0, entry.top);
}

void StatusPanel::Draw() {
  const assets::ImageList& in_use = widgets::CaptionList(context_.assets, context_.language);
  platform::Bitmap& b = image_.bitmap();
  b.Draw(in_use, assets::kFrameLevelLabel, 0, 0);
  b.Draw(in_use, assets::kFrameScoreLabel, 0, 60);
  for (const CommandEntry& entry : commands_) {
    DrawButton(entry, enabled(entry.command) ? kFace : kDisabled);
  }
  image_.Repaint();
}

void StatusPanel::DrawDigits(const std::string& level, const std::string& score) {
  platform::Bitmap& b = image_.bitmap();
  const platform::Colour black = assets::Rgb(0, 0, 0);
  b.Fill(platform::Rect{0, 30, kWidth, kBand}, black);
  b.Fill(platform::Rect{0, 90, kWidth, kBand}, black);
  // Six digits and more take the narrow digits, so a large score still fits the panel.
  if (score.size() >= 6) {
    DrawDigitsAt(b, context_.assets.List(ListId::kN2), 10, score, 90);
  } else {
    DrawDigitsAt(b, context_.assets.List(ListId::kNumbers), 16, score, 90);
  }
  DrawDigitsAt(b, context_.assets.List(ListId::kNumbers), 16, level, 30);
  image_.Repaint();
}

void StatusPanel::MouseDown(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft) {
    const CommandEntry* entry = nullptr;
    for (const CommandEntry& c : commands_) {
      if (e.y >= c.top && e.y < c.top + kBand) entry = &c;
    }
    if (entry != nullptr && enabled(entry->command)) {
      DrawButton(*entry, kPressed);
      pressed_ = entry;
    }
  }
  image_.Repaint();
  if (pressed_ != nullptr) context_.effects.PlayEffect(engine::Effect::kButtonClick);
}

void StatusPanel::MouseUp(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft && pressed_ != nullptr) {
    const CommandEntry& entry = *pressed_;
    DrawButton(entry, kFace);
    image_.Repaint();
    // The command may open a dialog; the press is over before it does.
    pressed_ = nullptr;
    const bool inside = e.x >= 0 && e.x < kWidth && e.y >= entry.top && e.y < entry.top + kBand;
    if (inside && enabled(entry.command)) on_command(entry.command);
  }
  pressed_ = nullptr;
}

}  // namespace vantora::ui
