// Where the player's files live: settings under the XDG config folder, saved games and the
// high-score table under the XDG data folder, each in a "vantora" folder of its own.
#pragma once

#include <filesystem>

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

// PlayerDirsFrom with the process's environment; the password database stands in for a missing
// or relative HOME.
PlayerDirs PlayerDirsFromEnvironment();

// Creates `dir` and any missing folder above it with mode 0700 (folders that already exist keep
// their mode). Ok when it is a directory afterwards. Invalid for an empty or relative path.
Status EnsurePrivateDir(const std::filesystem::path& dir);

}  // namespace vantora::store
