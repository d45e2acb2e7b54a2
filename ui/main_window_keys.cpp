// The main window's keys and the board cursor that plays without the mouse.
#include "ui/main_window.h"

#include <optional>

#include "widgets/help.h"

namespace vantora::ui {

namespace {

std::optional<CursorMove> CursorMoveForKey(platform::Key key) {
  switch (key) {
    case platform::kVkLeft:
      return CursorMove::kLeft;
    case platform::kVkRight:
      return CursorMove::kRight;
    case platform::kVkUp:
      return CursorMove::kUp;
    case platform::kVkDown:
      return CursorMove::kDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The arrows act on their press and again on each auto-repeat, so a held arrow walks the cursor
// round the board as a held key walks a text cursor. Every other key waits for its release.
void MainWindow::KeyDown(platform::Key key) {
  last_key_down_ = key;
  if (const std::optional<CursorMove> move = CursorMoveForKey(key)) MoveCursor(*move);
}

// A key acts on its release, and only when its press came here last: an Enter that ended a
// dialog is released here and pushes nothing.
void MainWindow::KeyUp(platform::Key key) {
  const bool pressed_here = key == last_key_down_;
  last_key_down_ = 0;
  if (!pressed_here) return;
  if (key == platform::KeyF(1)) {
    const widgets::HelpTopic topic = game_over_panel_.shown() ? widgets::HelpTopic::kGameOver
                                     : records_panel_.shown() ? widgets::HelpTopic::kRecords
                                                              : widgets::HelpTopic::kMainWindow;
    context_.help.Request(topic, context_.language);
    return;
  }
  // Space is the panel's OK too: New game is blocked while the panel waits.
  if (key == platform::kVkReturn || (key == platform::kVkSpace && game_over_panel_.shown())) {
    Accept();
    return;
  }
  if (key == kAboutKey) {
    ShowAbout();
    return;
  }
  // Escape hides the records table while Exit is blocked by it.
  if (key == platform::kVkEscape && !enabled(Command::kExit) && records_panel_.shown()) {
    Run(Command::kRecords);
    return;
  }
  for (const CommandEntry& entry : kCommands) {
    if (entry.key != key) continue;
    if (enabled(entry.command)) {
      entry.run(*this);
      RefreshCursor();
    }
    return;
  }
}

bool MainWindow::CursorActs() const { return !records_panel_.shown() && !game_over_panel_.shown(); }

void MainWindow::MoveCursor(CursorMove move) {
  if (!CursorActs()) return;
  if (cursor_shown()) cursor_cell_ = CursorStep(cursor_cell_, move);
  ShowCursor();
}

void MainWindow::Accept() {
  if (game_over_panel_.shown()) {
    AcknowledgeGameOver();
    return;
  }
  if (!CursorActs()) return;
  if (!cursor_shown()) {
    ShowCursor();
    return;
  }
  BoardPress(cursor_cell_);
  RefreshCursor();
}

void MainWindow::ShowCursor() {
  board_view_.SetCursor(cursor_cell_);
  game_.HoverAt(cursor_cell_);
}

void MainWindow::HideCursor() {
  if (!cursor_shown()) return;
  board_view_.SetCursor(std::nullopt);
  game_.ClearHover();
}

void MainWindow::RefreshCursor() {
  if (!cursor_shown()) return;
  if (CursorActs()) {
    game_.HoverAt(cursor_cell_);
  } else {
    HideCursor();
  }
}

// The preview that follows is the pointer's, so the cursor goes without clearing its marks.
void MainWindow::PointerMoved() { board_view_.SetCursor(std::nullopt); }

}  // namespace vantora::ui
