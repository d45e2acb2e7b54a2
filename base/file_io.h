// Whole-file reads with a size cap, whole-file writes that never leave half a file behind, and
// the lock that lets two games share a file.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace vantora {

// NotFound when the file is missing or not a regular file, Corruption when it is larger than
// max_bytes (so a hostile file cannot make us allocate without bound), IoError on a read error.
Status ReadFileBytes(const std::filesystem::path& path, std::size_t max_bytes,
                     std::vector<std::uint8_t>* out);

// The first max_bytes of a file, or all of it when it is shorter: a file that only its head is
// wanted from costs no more than that, however large it is. NotFound when the file is missing or
// not a regular file (a FIFO does not block the open), IoError on a read error.
Status ReadFileHead(const std::filesystem::path& path, std::size_t max_bytes,
                    std::vector<std::uint8_t>* out);

// The file a write of `path` replaces: `path` itself, or the end of its chain of symbolic links
// (a settings file kept as a link into a folder of dotfiles is rewritten there, and stays a
// link). IoError with ELOOP after 40 links.
Status ResolveWriteTarget(const std::filesystem::path& path, std::filesystem::path* target);

// The file system as a whole-file write uses it: the seam under WriteFileAtomic, so that a test can
// put an in-memory one in its place and make any step fail part way through (base/testing/
// memory_files.h). SystemFiles() is the real one. The calls that return an int return 0, or the
// errno of their failure.
class FileSystem {
 public:
  // A file being written, open and locked until it goes.
  class NewFile {
   public:
    virtual ~NewFile() = default;
    // Writes the first bytes of `bytes`, at least one, and says how many in `*written`.
    virtual int Write(std::span<const std::uint8_t> bytes, std::size_t* written) = 0;
    virtual int SetMode(unsigned mode) = 0;
    // Flushes what was written to the disk.
    virtual int Sync() = 0;
  };

  virtual ~FileSystem() = default;

  // As the free function ResolveWriteTarget below.
  virtual Status ResolveWriteTarget(const std::filesystem::path& path,
                                    std::filesystem::path* target) = 0;
  // A new file in `folder` under a name IsTemporaryName accepts, private to the player.
  virtual Status CreateTemporary(const std::filesystem::path& folder,
                                 std::unique_ptr<NewFile>* file, std::filesystem::path* name) = 0;
  // The permission bits of `file` when it is a regular file.
  virtual std::optional<unsigned> ModeOf(const std::filesystem::path& file) = 0;
  // Puts `from` in the place of `to` in one step.
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void Remove(const std::filesystem::path& file) = 0;
  // Flushes the folder's list of names to the disk, as far as it can.
  virtual void SyncFolder(const std::filesystem::path& folder) = 0;
};

// The system's own files, through POSIX.
FileSystem& SystemFiles();

// Writes a new temporary file in the folder of the target (ResolveWriteTarget), flushes it to
// disk, then renames it over the target: readers see the old file or the whole new one, never a
// part. The temporary file has a short name of its own (IsTemporaryName), so a target whose name
// is as long as the file system allows can still be written. A file that was there keeps its
// permission bits; a new one gets `new_file_mode` (the player's files stay private). On any
// failure the temporary file is removed, the target is left as it was, and the Status carries
// the system's errno.
Status WriteFileAtomic(FileSystem& files, const std::filesystem::path& path,
                       std::span<const std::uint8_t> bytes, unsigned new_file_mode = 0600);
// WriteFileAtomic on SystemFiles().
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       unsigned new_file_mode = 0600);

// True for the names WriteFileAtomic gives its temporary files, and for nothing a player or
// another program would plausibly make: ".vantora-" + six letters or digits + ".tmp".
bool IsTemporaryName(std::string_view name);

// Tells a file a killed write may have left by its name: the largest size such a file can have,
// or nothing when the name is not one.
using LeftoverTest = std::function<std::optional<std::uintmax_t>(std::string_view name)>;

// Removes the files that killed writes left in `folder`: regular files (not links) whose name
// `leftover` accepts, no larger than it allows, unchanged for a couple of seconds, and only those
// no write is busy with (a write keeps its temporary file locked until the rename, so another
// game running at once never loses one). Returns how many went; a folder that cannot be read
// removes nothing.
int RemoveStaleFiles(const std::filesystem::path& folder, const LeftoverTest& leftover);

// RemoveStaleFiles for the names IsTemporaryName accepts, of any size.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// The lock file earlier versions of the game took in each folder; FolderLock takes it too, so
// that such a game running at once still takes turns with this one.
inline constexpr char kOldLockFileName[] = ".lock";

// How long a lock waits for another game running at once, and what the game does meanwhile.
struct LockWait {
  // Well past one read and one write of a player's file, even on a slow disk: a game that holds
  // the lock longer has stopped (a debugger, a suspended terminal, a hung network folder).
  static constexpr std::chrono::milliseconds kLimit{1500};

  std::chrono::milliseconds limit = kLimit;
  // Lets up to the given time pass between two tries; the game keeps its windows drawn
  // meanwhile. False when the game is ending, which ends the wait. Null: the thread sleeps.
  std::function<bool(std::chrono::milliseconds)> pause = nullptr;
};

// An exclusive advisory lock (flock) on a folder of player's files, held until the object goes:
// games running at once take turns at reading, changing and rewriting a file they share there.
// What is locked is the folder itself, opened as a directory, so nothing planted under a name in
// it (a link, a FIFO, a device) can turn locking off; and then the old lock file when it is a
// plain file (kOldLockFileName), made if missing.
//
// The lock is tried without blocking, again and again with short pauses between, until it is
// held or the wait runs out: a game that holds it that long has stopped, and the caller decides
// what is left unwritten. A folder that is there but cannot be locked at all (no read
// permission, a file system without locks) is said on standard error once per lock: the caller
// then writes unlocked.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& folder, const LockWait& wait);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Ok when held. Busy when another game held it past the wait, or when the game is ending
  // (ending()). Unavailable when the folder cannot be locked; the caller goes on unlocked, which
  // is said on standard error unless the folder is not there at all (then every write in it fails
  // on its own).
  const Status& status() const { return status_; }
  bool held() const { return status_.ok(); }
  // The wait ended because the game is ending, not because it ran out.
  bool ending() const { return ending_; }

 private:
  int folder_fd_ = -1;
  int old_fd_ = -1;
  Status status_;
  bool ending_ = false;
};

}  // namespace vantora
