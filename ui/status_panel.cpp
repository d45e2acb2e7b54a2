// The status panel of the main window: level and score, the eight command buttons drawn from
// the commands' enabled flags, and the panel's own hit-testing.
#include "assets/catalogue.h"
#include "ui/main_window.h"

namespace vantora::ui {

using assets::ListId;
using platform::MouseEvent;

namespace {

constexpr int kPanelWidth = 80;
constexpr int kBand = 30;
constexpr int kFace = 0, kPressed = 1, kDisabled = 2;
constexpr int kButtonCount = 8;
constexpr int kLanguageButton = 8;

struct StatusButton {
  int top;
  int first_frame;
};
// By button number; 0 is no button.
constexpr StatusButton kButtons[kButtonCount + 1] = {
    {0, 0},
    {120, assets::kFrameNew},
    {170, assets::kFrameLoad},
    {200, assets::kFrameSave},
    {250, assets::kFrameUndo},
    {300, assets::kFrameQuit},
    {350, assets::kFrameOptions},
    {380, assets::kFrameRecords},
    {430, assets::kFrameLanguage},
};

int ButtonAt(int y) {
  for (int n = 1; n <= kButtonCount; ++n) {
    if (y >= kButtons[n].top && y < kButtons[n].top + kBand) return n;
  }
  return 0;
}

// Digits right-aligned so that the last one starts at x = 64.
void DrawDigits(platform::Bitmap& b, const assets::ImageList& digits, int width,
                const std::string& text, int y) {
  const int n = static_cast<int>(text.size());
  for (int i = n; i >= 1; --i) {
    const char c = text[i - 1];
    if (c < '0' || c > '9') continue;
    b.Draw(digits, c - '0', 64 - width * (n - i), y);
  }
}

}  // namespace

const assets::ImageList& TForm1::ListInUse() const {
  return context_.assets.List(Language() != 0 ? ListId::kEnglish : ListId::kRussian);
}

const assets::ImageList& TForm1::OtherList() const {
  return context_.assets.List(Language() != 0 ? ListId::kRussian : ListId::kEnglish);
}

bool TForm1::ButtonEnabled(int number) const {
  switch (number) {
    case 1: return b1.enabled;
    case 2: return b3.enabled;
    case 3: return b2.enabled;
    case 4: return UndoEnabled();
    case 5: return b5.enabled;
    case 6: return b7.enabled;
    case 7: return b4.enabled;
    case 8: return b6.enabled;
    default: return false;
  }
}

void TForm1::RunButton(int number) {
  switch (number) {
    case 1: b1Click(true); break;
    case 2: b3Click(); break;
    case 3: b2Click(); break;
    case 4: bUndoClick(); break;
    case 5: b5Click(); break;
    case 6: b7Click(); break;
    case 7: b4Click(); break;
    case 8: b6Click(); break;
    default: break;
  }
}

void TForm1::DrawButton(int number, int look) {
  const assets::ImageList& list = number == kLanguageButton ? OtherList() : ListInUse();
  Status.bitmap().Draw(list, kButtons[number].first_frame + look, 0, kButtons[number].top);
}

void TForm1::DrawStatusPanel() {
  i1.bitmap().Draw(ListInUse(), assets::kFrameNextLabel, 425, 1);
  platform::Bitmap& b = Status.bitmap();
  b.Draw(ListInUse(), assets::kFrameLevelLabel, 0, 0);
  b.Draw(ListInUse(), assets::kFrameScoreLabel, 0, 60);
  for (int n = 1; n <= kButtonCount; ++n) DrawButton(n, ButtonEnabled(n) ? kFace : kDisabled);
  Status.Repaint();
  i1.Repaint();
}

void TForm1::DrawStatusDigits() {
  platform::Bitmap& b = Status.bitmap();
  const platform::Colour black = assets::Rgb(0, 0, 0);
  b.Fill(platform::Rect{0, 30, kPanelWidth, kBand}, black);
  b.Fill(platform::Rect{0, 90, kPanelWidth, kBand}, black);
  const std::string score = game_.ScoreText();
  // Six digits and more take the narrow digits, so a large score still fits the panel.
  if (score.size() >= 6) {
    DrawDigits(b, context_.assets.List(ListId::kN2), 10, score, 90);
  } else {
    DrawDigits(b, context_.assets.List(ListId::kNumbers), 16, score, 90);
  }
  DrawDigits(b, context_.assets.List(ListId::kNumbers), 16, game_.LevelText(), 30);
  Status.Repaint();
}

void TForm1::StatusMouseDown(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft) {
    const int n = ButtonAt(e.y);
    if (n != 0 && ButtonEnabled(n)) {
      DrawButton(n, kPressed);
      pressed_button_ = n;
    }
  }
  Status.Repaint();
  if (pressed_button_ >= 1 && pressed_button_ <= kButtonCount) {
    PlayEffect(engine::Effect::kButtonClick);
  }
}

void TForm1::StatusMouseUp(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft && pressed_button_ != 0) {
    const int n = pressed_button_;
    DrawButton(n, kFace);
    Status.Repaint();
    // The handler may open a dialog; the press is over before it does.
    pressed_button_ = 0;
    if (e.x >= 0 && e.x < kPanelWidth && ButtonAt(e.y) == n && ButtonEnabled(n)) RunButton(n);
  }
  pressed_button_ = 0;
}

}  // namespace vantora::ui
