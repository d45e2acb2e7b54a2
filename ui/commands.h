// The main window's eight commands, and what a row of their table holds: the key and the
// controller's button that run a command, its button on the status panel, what it does and which
// panels block it. The table itself is MainWindow::kCommands, one row a command.
#pragma once

#include "platform/keys.h"

namespace vantora::ui {

class MainWindow;

enum class Command { kNewGame, kSave, kLoad, kRecords, kExit, kLanguage, kOptions, kUndo };
inline constexpr int kCommandCount = 8;

struct CommandEntry {
  Command command;
  platform::Key key;  // runs it on its release
  // The controller's button that gives the key in the main window; null for none.
  platform::Key platform::PadKeys::*pad;
  int top;          // of its button on the status panel, whose band is 30 rows
  int first_frame;  // face; pressed and disabled follow
  void (*run)(MainWindow& window);
  bool records_block;     // disabled while the records table shows
  bool game_over_blocks;  // disabled while the game-over panel waits for its OK
};

}  // namespace vantora::ui
