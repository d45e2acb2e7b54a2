// What the game answers on the terminal before it opens a window: `--help` and `--version`.
// Every other argument is the game's switch or is ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/player_dirs.h"

namespace vantora::ui {

// The text to print and exit on, when an argument asks for it: `--help` (or `-h`) gives the
// usage with the player's own folders, `--version` the name and version. English unless the
// desktop's language is Russian (`russian`), as a terminal may show nothing else.
std::optional<std::string> TerminalAnswer(const std::vector<std::string>& args,
                                          const store::PlayerDirs& dirs, bool russian);

}  // namespace vantora::ui
