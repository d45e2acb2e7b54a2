// What the game tells the player in its own message window: something the player must know and
// could not otherwise see (a save that was not written, a help page that cannot be shown, sound
// effects that cannot be heard). The program supplies the window; help and the game's flows tell
// through this.
#pragma once

#include <string>

namespace vantora::widgets {

class Messages {
 public:
  virtual ~Messages() = default;
  // Shows `text` (UTF-8; a line break starts a new line, an empty line parts paragraphs) over the
  // window that has the keyboard, and returns when the player has closed it or the game is asked
  // to end.
  virtual void Tell(const std::string& text) = 0;
};

}  // namespace vantora::widgets
