// The folder of saved games: the names the file dialog lists, and every saved game the game reads,
// writes or removes there.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/status.h"
#include "store/saved_game.h"

namespace vantora::store {

// The extension every saved game carries, in the one case the game writes.
inline constexpr char kSavedGameExtension[] = ".sav";
// The automatic save's name, as the file dialog lists it.
inline constexpr char kAutosaveName[] = "autosave";

// A saved game as the player sees it and as the folder holds it. The two differ for a file named
// in bytes that are not UTF-8 (a folder copied from a system that names files in Windows-1251),
// whose name is kept byte for byte when it is read or saved over.
struct SavedGameFile {
  std::string name;  // Windows-1251, as the file dialog draws it
  std::string stem;  // the file's own name without ".sav"

  bool operator==(const SavedGameFile&) const = default;
};

class SavedGamesFolder {
 public:
  // `folder` is the player's data folder, or empty when there is none: then nothing is listed,
  // read, written or removed anywhere, since a relative path would lead into the working
  // directory. Notes the automatic save that is there now (a game killed before its exit left
  // it), which RemoveAutosave takes. `wait` is how the writes wait for another game holding the
  // folder's lock.
  explicit SavedGamesFolder(std::filesystem::path folder, LockWait wait = {});

  // A name the player can give a saved game: not empty, every byte a Windows-1251 character, no
  // slash or NUL. The file dialog's OK with any other typed name saves and loads nothing.
  static bool IsName(std::string_view name);
  // The file of a name the player typed, or of the game's own (kAutosaveName): the name in UTF-8.
  // Nothing unless IsName(name).
  static std::optional<SavedGameFile> Named(std::string_view name);
  static SavedGameFile Autosave() { return *Named(kAutosaveName); }
  // A file of the folder can stand under it: not empty, no slash or NUL. Every file List gives
  // and every Named one is.
  static bool IsStem(std::string_view stem);

  // The saved games: entries whose name ends in ".sav" exactly and that are, or link to, a
  // regular file. Directories, devices, FIFOs, sockets, dangling links and hidden (dot) files are
  // left out. A file name in any bytes is listed, under the name FileNameToCp1251 gives it.
  // Nothing is opened but the folder itself. Sorted by their Windows-1251 names, then by the
  // files' own, so the list does not change with the file system's order. A missing or
  // unreadable folder lists nothing.
  std::vector<SavedGameFile> List() const;

  // The first of "`stem` N", N counting up from after + 1, that nothing in the folder stands
  // under (no file, folder or link), so saving under it asks nothing and replaces nothing; its
  // number goes to *number. REQUIRES: IsName(stem).
  std::string FreeNumberedName(std::string_view stem, int after, int* number) const;

  // The path of saved game `file`, as a failure names it. REQUIRES: IsStem(file.stem).
  std::filesystem::path PathOf(const SavedGameFile& file) const;

  // True when saved game `file` is there and opens for writing: the overwrite question comes
  // then, and only then.
  bool OpensForRewrite(const SavedGameFile& file) const;

  // Reads only the head of the file, however long it is. `out` is left as it was on any failure,
  // so the game in play is replaced only by a game that could be read.
  Status Read(const SavedGameFile& file, SavedGame* out) const;

  // The whole record at once, under the folder's lock; a file that is there but cannot be read is
  // not replaced. The caller asks before overwriting a saved game. Writing the automatic save
  // makes that file this run's own. Busy, and nothing written, when another game holds the lock
  // past the wait.
  Status Write(const SavedGameFile& file, const SavedGame& game);

  // At the confirmed exit, under the folder's lock: removes the automatic save when this run
  // wrote it or found it at its start. One that another game running at once wrote since stays,
  // so that game still has it if it is killed. A missing file is no error. Busy, and nothing
  // removed, when another game holds the lock past the wait.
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
  LockWait wait_;
  std::optional<Stamp> autosave_found_;    // at the start of the run
  std::optional<Stamp> autosave_written_;  // by this run, last
};

}  // namespace vantora::store
