// The game's message window: what the player must know, in the game's own glyphs and the
// language in force, in the dialogs' frame with the message icon and an OK button. It is made for
// one message, sized to its text (wrapped to fit over the main window at any scale), stands
// modally over the window that had the keyboard (within it where the desktop places windows
// itself), and closes with OK, Enter, Space or Escape, or a controller's A or B.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_frame.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"

namespace vantora::dialogs {

class MessageWindow : public DialogFrame {
 public:
  static constexpr int kColumns = 30;  // characters a line, 16 pixels each
  static constexpr int kMaxLines = 13;
  static constexpr int kTextX = 75;
  static constexpr int kTextY = 10;
  static constexpr int kLineHeight = 30;

  // `text` (UTF-8) as the window shows it: Windows-1251 lines of at most kColumns characters,
  // broken at spaces, else after a slash, with a mark in the place of each character the code
  // page lacks. A paragraph too long to show whole loses lines from its middle, where a line
  // holding an ellipsis stands instead.
  static std::vector<std::string> Layout(std::string_view text);

  // A window for `lines`, as Layout gives them.
  MessageWindow(widgets::Context& context, std::vector<std::string> lines);

  const std::vector<std::string>& lines() const { return lines_; }
  // Where the text is drawn, in the window.
  platform::Rect text_rect() const { return text_.bounds(); }
  widgets::ImageButton& ok() { return ok_; }

 private:
  std::vector<std::string> lines_;
  platform::ImageControl icon_;  // Image1
  platform::ImageControl text_;
  widgets::ImageButton ok_;
};

// Tells every message in a message window of its own, and on standard error as one line.
class MessageTeller final : public widgets::Messages {
 public:
  // The context the windows are made in, which holds this teller too. Until it is given, a
  // message goes to standard error alone. REQUIRES: `context` outlives this.
  void Attach(widgets::Context& context) { context_ = &context; }

  void Tell(const std::string& text) override;

  // The window of the message being told, while it shows; null otherwise.
  MessageWindow* showing() const { return showing_; }

 private:
  widgets::Context* context_ = nullptr;
  MessageWindow* showing_ = nullptr;
};

}  // namespace vantora::dialogs
