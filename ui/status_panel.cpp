// The status panel of the main window: level and score, the eight command buttons drawn from
// the commands' enabled flags, the one table of commands, and the panel's own hit-testing.
#include "assets/catalogue.h"
#include "ui/main_window.h"

namespace vantora::ui {

using assets::ListId;
using platform::MouseEvent;

namespace {

constexpr int kPanelWidth = 80;
constexpr int kBand = 30;
constexpr int kFace = 0, kPressed = 1, kDisabled = 2;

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

struct MainWindow::CommandEntry {
  Command command;
  platform::Key key;
  int slot;         // place on the status panel from the top, 1 to 8
  int top;          // of its button on the status panel
  int first_frame;  // face; pressed and disabled follow
  void (MainWindow::*handler)();
};

// Every command once: its key, its button and what it does. The language button shows the other
// language's picture; see DrawButton.
const std::array<MainWindow::CommandEntry, kCommandCount> MainWindow::kCommands = {{
    {Command::kNewGame, platform::kVkSpace, 1, 120, assets::kFrameNew,
     &MainWindow::NewGameCommand},
    {Command::kLoad, platform::KeyF(3), 2, 170, assets::kFrameLoad, &MainWindow::LoadCommand},
    {Command::kSave, platform::KeyF(2), 3, 200, assets::kFrameSave, &MainWindow::SaveCommand},
    {Command::kUndo, platform::kVkBack, 4, 250, assets::kFrameUndo, &MainWindow::UndoCommand},
    {Command::kExit, platform::kVkEscape, 5, 300, assets::kFrameQuit, &MainWindow::ExitCommand},
    {Command::kOptions, platform::KeyF(5), 6, 350, assets::kFrameOptions,
     &MainWindow::OptionsCommand},
    {Command::kRecords, platform::KeyF(4), 7, 380, assets::kFrameRecords,
     &MainWindow::RecordsCommand},
    {Command::kLanguage, platform::KeyF(9), 8, 430, assets::kFrameLanguage,
     &MainWindow::LanguageCommand},
}};

bool MainWindow::enabled(Command c) const {
  if (c == Command::kUndo) return game_.CanUndo() && !records_shown();
  return enabled_[static_cast<int>(c)];
}

void MainWindow::Run(Command c) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == c) (this->*entry.handler)();
  }
}

std::optional<Command> MainWindow::CommandForKey(platform::Key key) const {
  for (const CommandEntry& entry : kCommands) {
    if (entry.key == key) return entry.command;
  }
  return std::nullopt;
}

const MainWindow::CommandEntry* MainWindow::EntryAtSlot(int slot) const {
  for (const CommandEntry& entry : kCommands) {
    if (entry.slot == slot) return &entry;
  }
  return nullptr;
}

const assets::ImageList& MainWindow::ListInUse() const {
  return context_.assets.List(context_.language == Language::kEnglish ? ListId::kEnglish
                                                                      : ListId::kRussian);
}

const assets::ImageList& MainWindow::OtherList() const {
  return context_.assets.List(context_.language == Language::kEnglish ? ListId::kRussian
                                                                      : ListId::kEnglish);
}

void MainWindow::DrawButton(int slot, int look) {
  const CommandEntry* entry = EntryAtSlot(slot);
  if (entry == nullptr) return;
  const assets::ImageList& list = entry->command == Command::kLanguage ? OtherList() : ListInUse();
  status_panel_.bitmap().Draw(list, entry->first_frame + look, 0, entry->top);
}

void MainWindow::DrawStatusPanel() {
  board_view_.bitmap().Draw(ListInUse(), assets::kFrameNextLabel, 425, 1);
  platform::Bitmap& b = status_panel_.bitmap();
  b.Draw(ListInUse(), assets::kFrameLevelLabel, 0, 0);
  b.Draw(ListInUse(), assets::kFrameScoreLabel, 0, 60);
  for (const CommandEntry& entry : kCommands) {
    DrawButton(entry.slot, enabled(entry.command) ? kFace : kDisabled);
  }
  status_panel_.Repaint();
  board_view_.Repaint();
}

void MainWindow::DrawStatusDigits() {
  platform::Bitmap& b = status_panel_.bitmap();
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
  status_panel_.Repaint();
}

void MainWindow::StatusMouseDown(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft) {
    const CommandEntry* entry = nullptr;
    for (const CommandEntry& c : kCommands) {
      if (e.y >= c.top && e.y < c.top + kBand) entry = &c;
    }
    if (entry != nullptr && enabled(entry->command)) {
      DrawButton(entry->slot, kPressed);
      pressed_button_ = entry->slot;
    }
  }
  status_panel_.Repaint();
  if (pressed_button_ != 0) PlayEffect(engine::Effect::kButtonClick);
}

void MainWindow::StatusMouseUp(const MouseEvent& e) {
  if (e.button == platform::MouseButton::kLeft && pressed_button_ != 0) {
    const CommandEntry& entry = *EntryAtSlot(pressed_button_);
    DrawButton(entry.slot, kFace);
    status_panel_.Repaint();
    // The handler may open a dialog; the press is over before it does.
    pressed_button_ = 0;
    const bool inside = e.x >= 0 && e.x < kPanelWidth && e.y >= entry.top &&
                        e.y < entry.top + kBand;
    if (inside && enabled(entry.command)) Run(entry.command);
  }
  pressed_button_ = 0;
}

}  // namespace vantora::ui
