// Where the player's files live: settings under the XDG config folder, saved games and the
// high-score table under the XDG data folder, each in a "vantora" folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/status.h"

namespace vantora::store {

struct PlayerDirs {
  std::filesystem::path config_dir;  // the settings file
  std::filesystem::path data_dir;    // saved games, the automatic save and the high scores
};

// From the values of XDG_CONFIG_HOME, XDG_DATA_HOME and HOME (each may be null). An XDG value that
// is empty or not absolute is ignored, as the XDG rules say; then ~/.config and ~/.local/share
// stand in. Without an absolute home either, the folder is left empty: the stores refuse a path
// that is not absolute, so the game never writes into whatever the working directory is.
PlayerDirs PlayerDirsFrom(const char* xdg_config_home, const char* xdg_data_home, const char* home);

// The home folder: `home` (the value of HOME) when it is absolute, else the one the password
// database gives the user, as other desktop programs take it; empty when neither is absolute.
std::string HomeFolder(const char* home);

// Creates `dir` and any missing folder above it with mode 0700 (folders that already exist keep
// their mode). Ok when it is a directory afterwards. Invalid for an empty or relative path. On
// failure no folder it made is left behind: a path longer than the system allows makes none.
Status EnsurePrivateDir(const std::filesystem::path& dir);

// At start-up: makes both folders, and removes the temporary files that killed writes left in
// them and by the target of a settings file kept as a link, also those of earlier versions
// ("<file>.XXXXXX" beside the settings, the table and the saved games). One line for standard error
// per folder that cannot be made; the game then plays on and keeps nothing there.
std::vector<std::string> PreparePlayerDirs(const PlayerDirs& dirs);

}  // namespace vantora::store
