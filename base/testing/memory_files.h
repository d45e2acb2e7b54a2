// A file system in memory for the tests of the whole-file write, which can fail any step of it as
// a full disk, a failing disk or a refused rename would (LevelDB's ErrorEnv does this for its
// database): files by path, with no folders of their own, and the faults to play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/file_io.h"

namespace vantora::testing {

class MemoryFiles final : public FileSystem {
 public:
  struct File {
    std::vector<std::uint8_t> bytes;
    unsigned mode = 0600;
  };
  std::map<std::filesystem::path, File> files;

  // The faults, by the errno each fails with; 0 fails nothing.
  int create_error = 0;  // no temporary file can be made
  int write_error = 0;   // every write fails
  int sync_error = 0;
  int rename_error = 0;
  // Bytes the disk takes from now on: a write past them writes what still fits, and the next
  // one fails with ENOSPC.
  std::optional<std::size_t> room;
  // Each write takes at most this many bytes, and the first `interrupted` writes take none and
  // fail with EINTR, as a signal cuts a write short.
  std::size_t most_per_write = SIZE_MAX;
  int interrupted = 0;

  // FileSystem
  Status ResolveWriteTarget(const std::filesystem::path& path,
                            std::filesystem::path* target) override;
  Status CreateTemporary(const std::filesystem::path& folder, std::unique_ptr<NewFile>* file,
                         std::filesystem::path* name) override;
  std::optional<unsigned> ModeOf(const std::filesystem::path& file) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void Remove(const std::filesystem::path& file) override;
  void SyncFolder(const std::filesystem::path&) override {}

 private:
  class OpenFile;
  int made_ = 0;
};

}  // namespace vantora::testing
