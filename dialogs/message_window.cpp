// The message window's layout, its text drawn glyph by glyph, its button and keys.
#include "dialogs/message_window.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1251.h"
#include "base/wrap.h"
#include "widgets/bitmap_text.h"
#include "widgets/picture.h"

namespace vantora::dialogs {

using platform::Rect;

namespace {

constexpr char kEllipsis[] = "\x85";  // … in Windows-1251
constexpr int kMargin = 12;
constexpr int kIconBottom = 65;
constexpr int kMinWidth = 260;
constexpr int kButtonGap = 8;
constexpr int kBottomMargin = 10;

// Each newline ends a line, so n newlines give n + 1 lines: empty text gives one empty line, and
// "a\n" gives "a" and an empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find('\n', begin);
    // For the last line `end` is npos, which substr takes as "to the end". After a trailing
    // newline `begin` equals the size, which substr still accepts.
    lines.emplace_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return lines;
    begin = end + 1;
  }
}

// Keeps the first and last lines of `lines`, `keep` in all with the ellipsis between.
// REQUIRES: 3 <= keep < lines.size().
std::vector<std::string> Shorten(const std::vector<std::string>& lines, std::size_t keep) {
  // The ellipsis takes one of the `keep` places, and an odd line over goes to the head: keep 6
  // gives 3 first lines, the ellipsis and 2 last lines.
  const std::size_t tail = (keep - 1) / 2;
  const std::size_t head = keep - 1 - tail;
  std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
  out.emplace_back(kEllipsis);
  out.insert(out.end(), lines.end() - static_cast<std::ptrdiff_t>(tail), lines.end());
  return out;
}

int LongestLine(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return static_cast<int>(longest);
}

// The lines hold one byte a character, so their size counts 16-pixel columns. Ten characters need
// 75 + 160 + 12 = 247 and get the minimum, 260; thirty need 567.
int WidthFor(const std::vector<std::string>& lines) {
  return std::max(kMinWidth, MessageWindow::kTextX + 16 * LongestLine(lines) + kMargin);
}

// The top of the OK button, which HeightFor and the constructor must agree on. One line ends at
// 40, above the icon's bottom, so the button starts at 65 + 8 = 73; two lines end at 70, so it
// starts at 78.
int TextBottom(const std::vector<std::string>& lines) {
  const int text =
      MessageWindow::kTextY + MessageWindow::kLineHeight * static_cast<int>(lines.size());
  return std::max(kIconBottom, text) + kButtonGap;
}

int HeightFor(const std::vector<std::string>& lines) {
  return TextBottom(lines) + widgets::ImageButton::kHeight + kBottomMargin;
}

}  // namespace

std::vector<std::string> MessageWindow::Layout(std::string_view text) {
  std::vector<std::vector<std::string>> paragraphs;
  std::size_t count = 0;
  // Converting before wrapping makes a byte a character, so a Cyrillic letter counts as one column
  // and no character is split between lines.
  for (const std::string& paragraph : SplitLines(Utf8ToCp1251Shown(text))) {
    paragraphs.push_back(SplitLines(WrapSingleByteLines(paragraph, kColumns)));
    count += paragraphs.back().size();
  }
  // The longest paragraph (a long path) gives up its middle first.
  while (count > kMaxLines) {
    auto longest =
        std::max_element(paragraphs.begin(), paragraphs.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // Shorten needs room for a first line, the ellipsis and a last line. When the longest
    // paragraph has no more than three, none can be shortened, and the cut below takes over.
    if (longest->size() <= 3) break;
    const std::size_t keep = std::max<std::size_t>(3, longest->size() - (count - kMaxLines));
    count -= longest->size() - keep;
    *longest = Shorten(*longest, keep);
  }
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs)
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
  // Reached with many short paragraphs: 40 newlines make 41 empty lines, of which 12 stay and the
  // ellipsis is the thirteenth.
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines - 1);
    lines.emplace_back(kEllipsis);
  }
  return lines;
}

// The order of initialization matters: the base measures the parameter `lines` before it is moved
// from, and `lines_` is declared ahead of `text_` and `ok_`, which measure the member.
MessageWindow::MessageWindow(widgets::Context& context, std::vector<std::string> lines)
    : DialogFrame(context, WidthFor(lines), HeightFor(lines), platform::Stacking::kOverOwner),
      lines_(std::move(lines)),
      icon_(&panel(), Rect{}),
      text_(&panel(), Rect{kTextX, kTextY, 16 * LongestLine(lines_),
                           kLineHeight * static_cast<int>(lines_.size())}),
      ok_(&panel(), width() - widgets::ImageButton::kWidth - kMargin, TextBottom(lines_),
          platform::kModalOk, context.effects) {
  widgets::PlacePicture(icon_, context.assets, assets::PictureId::kMessageIcon);
  platform::Bitmap& text = text_.bitmap();
  text.SetSize(text_.width(), text_.height());
  text.Clear(assets::Rgb(0, 0, 0));
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    // Positions are relative to the text's own bitmap, so the first line is at 0 and the third at
    // 60; the control's rectangle adds kTextX and kTextY.
    widgets::DrawMessageLine(text, context.assets, lines_[k], 0, kLineHeight * static_cast<int>(k));
  }
  widgets::DrawOkFaces(ok_, context.assets);
  ok_.ShowFace();
  // Only a key pressed while the message shows closes it: the Enter that confirmed the save
  // dialog, still held, must not close the message that says the save failed.
  only_keys_pressed_here = true;
  closes_with_owner = true;
  on_key_down = [this](platform::Key key) {
    if (key == platform::kVkReturn || key == platform::kVkSpace || key == platform::kVkEscape) {
      SetModalResult(platform::kModalOk);
    }
  };
}

// A run of newlines becomes a single space, and leading ones vanish: "Short.\n\nNext." is printed
// as "Short. Next."
void MessageTeller::Tell(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c != '\n') {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  // Printed before the checks below, so the message is still told when no window can be made.
  std::fprintf(stderr, "vantora: %s\n", line.c_str());
  if (context_ == nullptr || !context_->app.status().ok() || context_->app.terminated()) return;
  MessageWindow window(*context_, MessageWindow::Layout(text));
  // Another message may be told while this window runs its modal loop. Putting the outer pointer
  // back keeps showing() from pointing at a window that is gone, and gives null after the
  // outermost.
  MessageWindow* const outer = showing_;
  showing_ = &window;
  window.ShowModal();
  showing_ = outer;
}

}  // namespace vantora::dialogs
