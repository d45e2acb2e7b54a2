// The status panel's drawing and its hit-testing.
#include "ui/status_panel.h"

#include <algorithm>
#include <utility>

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using platform::MouseEvent;

namespace {

// Draws the panel as bands of 30 rows and turns left clicks on it into commands. Draw and
// DrawButton choose caption frames by language and hand them to the picture, while DrawDigits
// paints into bands that own their pixels. The picture gathers what changed in one dirty rectangle
// until CollectChanges reports and empties it. MouseDown remembers the held entry and MouseUp
// settles it. `enabled` must be set before the first Draw, and `on_command` before a click can
// complete.
constexpr int kBand = 30;
// Offsets from an entry's first_frame: its face, pressed and disabled pictures follow one another
// in the caption list.
constexpr int kFace = 0, kPressed = 1, kDisabled = 2;

// Digits right-aligned so that the last one starts at x = 64.
void DrawDigitsAt(platform::Bitmap& b, const assets::ImageList& digits, int width,
                  const std::string& text, int y) {
  const int n = static_cast<int>(text.size());
  // Walks from the last character leftwards. With width 16, "123" puts 3 at x = 64, 2 at 48 and 1
  // at 32.
  for (int i = n; i >= 1; --i) {
    const char c = text[i - 1];
    // The digit's value is its frame index, so any other character is skipped; its column stays
    // blank and its neighbours keep their places.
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
  // The handlers capture `this`, so the panel must stay at one address while its picture can
  // receive input.
  image_.on_mouse_down = [this](const MouseEvent& e) { MouseDown(e); };
  image_.on_mouse_up = [this](const MouseEvent& e) { MouseUp(e); };
  image_.on_mouse_move = [this](const MouseEvent&) {
    if (on_mouse_move) on_mouse_move();
  };
}

void StatusPanel::Prepare() { image_.Clear(); }

void StatusPanel::DrawButton(const CommandEntry& entry, int look) {
  // The language button names the language it switches to.
  if (entry.command == Command::kLanguage) {
    image_.Show(entry.top, widgets::CaptionFrame(context_.assets, Other(context_.language),
                                                 entry.first_frame + look));
    return;
  }
  const assets::ImageList& in_use = widgets::CaptionList(context_.assets, context_.language);
  const int frame = entry.first_frame + look;
  // A list too short for this look leaves the band showing what it showed before.
  if (frame < in_use.FrameCount()) image_.Show(entry.top, in_use.frames[frame]);
}

void StatusPanel::Draw() {
  const assets::ImageList& in_use = widgets::CaptionList(context_.assets, context_.language);
  for (const auto& [frame, top] :
       {std::pair{assets::kFrameLevelLabel, 0}, std::pair{assets::kFrameScoreLabel, 60}}) {
    if (frame < in_use.FrameCount()) image_.Show(top, in_use.frames[frame]);
  }
  for (const CommandEntry& entry : commands_) {
    DrawButton(entry, enabled(entry.command) ? kFace : kDisabled);
  }
  image_.Repaint();
}

void StatusPanel::DrawDigits(const std::string& level, const std::string& score) {
  const platform::Colour black = assets::Rgb(0, 0, 0);
  platform::Bitmap& score_band = image_.Own(90);
  score_band.Clear(black);
  // Six digits and more take the narrow digits, so a large score still fits the panel.
  if (score.size() >= 6) {
    // At 10 pixels a digit, seven digits start at 64 - 60 = 4; at 16 pixels, six would start at 64
    // - 80 = -16, off the panel.
    DrawDigitsAt(score_band, context_.assets.List(ListId::kN2), 10, score, 0);
  } else {
    DrawDigitsAt(score_band, context_.assets.List(ListId::kNumbers), 16, score, 0);
  }
  // Fetching a band can add one and move the others in the vector, so the score is finished first
  // and `score_band` must not be used from here on.
  platform::Bitmap& level_band = image_.Own(30);
  level_band.Clear(black);
  DrawDigitsAt(level_band, context_.assets.List(ListId::kNumbers), 16, level, 0);
  image_.Repaint();
}

// Finds a band by its exact top, adding an empty one if there is none. The reference holds until
// another band is added or Clear runs.
StatusPanel::Picture::Band& StatusPanel::Picture::At(int top) {
  for (Band& band : bands_) {
    if (band.top == top) return band;
  }
  Band& band = bands_.emplace_back();
  band.top = top;
  return band;
}

void StatusPanel::Picture::Show(int top, const assets::Image& frame) {
  Band& band = At(top);
  // A frame with a see-through pixel would show the band's last look there.
  const bool opaque = std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                  [](assets::Pixel p) { return assets::AlphaOf(p) != 0; });
  // Paint reads a borrowed frame by rows of kWidth without checking, so a frame of any other size
  // is drawn into the band's own pixels instead.
  if (frame.width == kWidth && frame.height == kBand && opaque &&
      frame.pixels.size() == static_cast<std::size_t>(kWidth) * kBand) {
    band.frame = &frame;
    // An empty bitmap, of width 0, is how Own later knows it must build the pixels again.
    band.own = platform::Bitmap();
  } else {
    Own(top).DrawImage(frame, 0, 0);
  }
  dirty_ = dirty_.Union(platform::Rect{0, top, kWidth, kBand});
}

platform::Bitmap& StatusPanel::Picture::Own(int top) {
  Band& band = At(top);
  if (band.own.width() == 0) {
    band.own = platform::Bitmap(kWidth, kBand);
    band.own.Clear(assets::Rgb(0, 0, 0));
    // The borrowed frame is copied before the pointer is dropped, so a partial drawing lands on
    // the band's last look.
    if (band.frame != nullptr) band.own.DrawImage(*band.frame, 0, 0);
    band.frame = nullptr;
  }
  dirty_ = dirty_.Union(platform::Rect{0, top, kWidth, kBand});
  return band.own;
}

void StatusPanel::Picture::Clear() {
  bands_.clear();
  dirty_ = platform::Rect{0, 0, width(), height()};
}

void StatusPanel::Picture::Paint(platform::Bitmap& target, const platform::Rect& clip,
                                 platform::Point origin) const {
  target.Fill(clip, assets::Rgb(0, 0, 0));
  for (const Band& band : bands_) {
    const platform::Rect r =
        platform::Rect{origin.x, origin.y + band.top, kWidth, kBand}.Intersect(clip);
    for (int y = r.y; y < r.bottom(); ++y) {
      // Clipping to the band keeps this within 0 to 29: with origin.y 8 and top 90, y = 100 gives
      // row 2.
      const int row = y - origin.y - band.top;
      const platform::Colour* src =
          band.frame != nullptr ? band.frame->pixels.data() + static_cast<std::size_t>(row) * kWidth
                                : band.own.Row(row);
      platform::Colour* dst = target.Row(y) + r.x;
      for (int x = 0; x < r.w; ++x) dst[x] = src[r.x - origin.x + x] | 0xFF000000u;
    }
  }
}

void StatusPanel::Picture::CollectChanges(platform::Point origin, const platform::Rect& clip,
                                          std::vector<platform::Rect>* out) {
  const platform::Rect changed = dirty_.Translated(origin.x, origin.y).Intersect(clip);
  // Emptied even when `out` is null or the change lies outside the clip, so nothing is reported
  // twice.
  dirty_ = platform::Rect{};
  if (out != nullptr && !changed.empty()) out->push_back(changed);
}

void StatusPanel::MouseDown(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft) {
    const CommandEntry* entry = nullptr;
    for (const CommandEntry& c : commands_) {
      // The lower edge is excluded: a button at 120 takes y from 120 to 149.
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
    // Asked again because the command may have been disabled while the button was held.
    if (inside && enabled(entry.command)) on_command(entry.command);
  }
  pressed_ = nullptr;
}

}  // namespace vantora::ui
