// The status panel of the main window ("Status"): level and score, the eight command buttons
// drawn from the commands' enabled flags, and the panel's own hit-testing, all from the one table
// of commands below, which also gives each command its key.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/control.h"
#include "platform/keys.h"
#include "widgets/context.h"

namespace vantora::ui {

enum class Command { kNewGame, kSave, kLoad, kRecords, kExit, kLanguage, kOptions, kUndo };
inline constexpr int kCommandCount = 8;

struct CommandEntry {
  Command command;
  platform::Key key;
  int top;          // of its button on the status panel, whose band is 30 rows
  int first_frame;  // face; pressed and disabled follow
};

// Every command once: its key and its button. The language button shows the other language's
// picture.
extern const std::array<CommandEntry, kCommandCount> kCommands;

// The command a key runs, if any.
std::optional<Command> CommandForKey(platform::Key key);

class StatusPanel {
 public:
  static constexpr int kLeft = 524;  // in the main window
  static constexpr int kTop = 8;
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 460;  // shown; the bitmap has ten rows more, never seen

  // `context` must outlive the panel.
  StatusPanel(platform::Control* parent, widgets::Context& context);

  // Asked whenever a button is drawn, pressed or released: whether its command is enabled.
  std::function<bool(Command)> enabled;
  // A left press and release within one enabled button: its command is to run.
  std::function<void(Command)> on_command;
  // The pointer moved over the panel.
  std::function<void()> on_mouse_move;

  // The first activation's surface: 80 x 470 black.
  void Prepare();
  // Both labels and the eight buttons in the language in force, then shows the panel.
  void Draw();
  // The level and score digits, then shows the panel. Every character is a digit.
  void DrawDigits(const std::string& level, const std::string& score);

 private:
  void DrawButton(const CommandEntry& entry, int look);
  void MouseDown(const platform::MouseEvent& e);
  void MouseUp(const platform::MouseEvent& e);

  widgets::Context& context_;
  platform::ImageControl image_;
  const CommandEntry* pressed_ = nullptr;  // PressedButton: the button whose press is held
};

}  // namespace vantora::ui
