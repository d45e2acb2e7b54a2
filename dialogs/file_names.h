// Saved-game names: which files of the saved-games folder the file dialog lists, and which
// characters a typed name may hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantora::dialogs {

// The extension every saved game carries, in the one case the game writes.
inline constexpr std::string_view kSavedGameExtension = ".sav";

// The names, in Windows-1251 and without ".sav", of the saved games in `folder`: entries whose
// name ends in ".sav" exactly and that are, or link to, a regular file. Directories, devices,
// FIFOs, sockets, dangling links and hidden (dot) files are left out, and so is a name that is
// not UTF-8 or holds a character Windows-1251 lacks, since it could never be drawn or typed.
// Nothing is opened but the folder itself. Sorted by their Windows-1251 bytes, so the list
// does not change with the file system's own order. A missing or unreadable folder lists
// nothing.
std::vector<std::string> ListSavedGames(const std::filesystem::path& folder);

// The characters a typed name may hold (Windows-1251): letters, digits, space and "!(),-;@_".
// No dot, colon, slash or quote, so a typed name is never a path and never carries an
// extension.
bool IsFileNameCharacter(std::uint8_t c);

}  // namespace vantora::dialogs
