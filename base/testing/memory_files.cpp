// The file system in memory, and its faults.
#include "base/testing/memory_files.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace vantora::testing {

// Keeps each file as a map entry of bytes and mode, and checks the public fault fields on each
// call, so a test can change a fault between steps. CreateTemporary enters an empty file under a
// made-up name and returns an OpenFile, which writes into that entry through a reference to the
// MemoryFiles and so must not outlive it. Rename then moves the entry to its final name.
class MemoryFiles::OpenFile final : public FileSystem::NewFile {
 public:
  OpenFile(MemoryFiles& files, std::filesystem::path name) : files_(files), name_(std::move(name)) {}

  int Write(std::span<const std::uint8_t> bytes, std::size_t* written) override {
    // Counted down before the other faults are looked at, so with interrupted at 2 two calls give
    // EINTR and the third meets write_error or room.
    if (files_.interrupted > 0) {
      --files_.interrupted;
      return EINTR;
    }
    if (files_.write_error != 0) return files_.write_error;
    std::size_t n = std::min(bytes.size(), files_.most_per_write);
    if (files_.room) {
      if (*files_.room == 0) return ENOSPC;
      // With room at 5, a write of 8 bytes stores 5 and reports 5; the next finds room at 0 and
      // gets ENOSPC.
      n = std::min(n, *files_.room);
      *files_.room -= n;
    }
    // Looked up by name on each write, so no pointer into the map is held that Rename or Remove
    // could leave dangling.
    File& file = files_.files[name_];
    file.bytes.insert(file.bytes.end(), bytes.begin(), bytes.begin() + n);
    *written = n;
    return 0;
  }
  int SetMode(unsigned mode) override {
    files_.files[name_].mode = mode;
    return 0;
  }
  int Sync() override { return files_.sync_error; }

 private:
  MemoryFiles& files_;
  std::filesystem::path name_;
};

Status MemoryFiles::ResolveWriteTarget(const std::filesystem::path& path,
                                       std::filesystem::path* target) {
  *target = path;  // no links here
  return Status::Ok();
}

Status MemoryFiles::CreateTemporary(const std::filesystem::path& folder,
                                    std::unique_ptr<NewFile>* file, std::filesystem::path* name) {
  if (create_error != 0) {
    return Status::IoError(folder.string() + ": cannot create a temporary file", create_error);
  }
  std::string random = std::to_string(++made_ % 1000000);
  // The remainder above has at most six digits, so this subtraction cannot wrap; the first file is
  // .vantora-000001.tmp.
  random.insert(0, 6 - random.size(), '0');
  *name = folder / (".vantora-" + random + ".tmp");
  files[*name] = File{};
  *file = std::make_unique<OpenFile>(*this, *name);
  return Status::Ok();
}

std::optional<unsigned> MemoryFiles::ModeOf(const std::filesystem::path& file) {
  const auto found = files.find(file);
  if (found == files.end()) return std::nullopt;
  return found->second.mode;
}

int MemoryFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename_error != 0) return rename_error;
  const auto found = files.find(from);
  if (found == files.end()) return ENOENT;
  // Taken out before the erase destroys the entry; the assignment below then replaces whatever
  // stood under the new name.
  File moved = std::move(found->second);
  files.erase(found);
  files[to] = std::move(moved);
  return 0;
}

void MemoryFiles::Remove(const std::filesystem::path& file) { files.erase(file); }

}  // namespace vantora::testing
