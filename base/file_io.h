// Whole-file reads with a size cap, whole-file writes that never leave half a file behind, and
// the lock that lets two games share a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Writes a new temporary file in the folder of the target (ResolveWriteTarget), flushes it to
// disk, then renames it over the target: readers see the old file or the whole new one, never a
// part. The temporary file has a short name of its own (IsTemporaryName), so a target whose name
// is as long as the file system allows can still be written. A file that was there keeps its
// permission bits; a new one gets `new_file_mode` (the player's files stay private). On any
// failure the temporary file is removed, the target is left as it was, and the Status carries
// the system's errno.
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

// An exclusive advisory lock (flock) on `lock_file`, created 0600 when missing, held until the
// object goes: games running at once take turns at reading, changing and rewriting a file they
// share. Waits while another game holds it, which is never longer than one read and one write.
// A lock file that cannot be opened or locked gives no lock (held() false); the caller goes on,
// since the write that follows then fails on its own and says why.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lock_file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vantora
