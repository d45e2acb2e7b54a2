// The folder of saved games: the names the file dialog lists, and every saved game the game reads,
// writes or removes there, each by its name in Windows-1251 without the extension.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "store/saved_game.h"

namespace vantora::store {

// The extension every saved game carries, in the one case the game writes.
inline constexpr char kSavedGameExtension[] = ".sav";
// The automatic save's name, as the file dialog lists it.
inline constexpr char kAutosaveName[] = "autosave";

class SavedGamesFolder {
 public:
  // `folder` is the player's data folder, or empty when there is none: then nothing is listed,
  // read, written or removed anywhere, since a relative path would lead into the working
  // directory. Notes the automatic save that is there now (a game killed before its exit left
  // it), which RemoveAutosave takes.
  explicit SavedGamesFolder(std::filesystem::path folder);

  // A name that can stand for a saved game of the folder: not empty, every byte a Windows-1251
  // character, no slash or NUL. The file dialog's OK with any other name saves and loads nothing.
  static bool IsName(std::string_view name);

  // The saved games: entries whose name ends in ".sav" exactly and that are, or link to, a
  // regular file. Directories, devices, FIFOs, sockets, dangling links and hidden (dot) files are
  // left out, and so is a name that is not UTF-8 or holds a character Windows-1251 lacks, since
  // it could never be drawn or typed. Nothing is opened but the folder itself. Sorted by their
  // Windows-1251 bytes, so the list does not change with the file system's own order. A missing
  // or unreadable folder lists nothing.
  std::vector<std::string> List() const;

  // The first of "`stem` N", N counting up from after + 1, that nothing in the folder stands
  // under (no file, folder or link), so saving under it asks nothing and replaces nothing; its
  // number goes to *number. REQUIRES: IsName(stem).
  std::string FreeNumberedName(std::string_view stem, int after, int* number) const;

  // The file of saved game `name`, as a failure names it. REQUIRES: IsName(name).
  std::filesystem::path PathOf(std::string_view name) const;

  // True when saved game `name` is there and opens for writing: the overwrite question comes
  // then, and only then.
  bool OpensForRewrite(std::string_view name) const;

  // Reads only the head of the file, however long it is. `out` is left as it was on any failure,
  // so the game in play is replaced only by a game that could be read.
  Status Read(std::string_view name, SavedGame* out) const;

  // The whole record at once, under the folder's lock; a file that is there but cannot be read is
  // not replaced. The caller asks before overwriting a saved game. Writing kAutosaveName makes
  // that file this run's own.
  Status Write(std::string_view name, const SavedGame& game);

  // At the confirmed exit, under the folder's lock: removes the automatic save when this run
  // wrote it or found it at its start. One that another game running at once wrote since stays,
  // so that game still has it if it is killed. A missing file is no error.
  Status RemoveAutosave();

 private:
  // What tells one version of a file from another: a rewrite is a new file, renamed into place.
  struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified, changed;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);
  static bool Same(const std::optional<Stamp>& a, const std::optional<Stamp>& b);

  std::filesystem::path folder_;
  std::optional<Stamp> autosave_found_;    // at the start of the run
  std::optional<Stamp> autosave_written_;  // by this run, last
};

}  // namespace vantora::store
