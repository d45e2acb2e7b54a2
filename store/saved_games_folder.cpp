// The saved-games folder: listing, names, and the files under the folder's lock.
#include "store/saved_games_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <tuple>
#include <utility>

#include "base/cp1251.h"
#include "base/file_io.h"
#include "store/file_guard.h"

namespace vantora::store {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = kSavedGameExtension;

}  // namespace

SavedGamesFolder::SavedGamesFolder(fs::path folder, LockWait wait)
    : folder_(std::move(folder)), wait_(std::move(wait)) {
  if (folder_.is_absolute()) autosave_found_ = StampOf(PathOf(Autosave()));
}

bool SavedGamesFolder::IsName(std::string_view name) {
  return IsStem(name) && Cp1251ToUtf8(name).has_value();
}

std::optional<SavedGameFile> SavedGamesFolder::Named(std::string_view name) {
  if (!IsName(name)) return std::nullopt;
  return SavedGameFile{std::string(name), *Cp1251ToUtf8(name)};
}

bool SavedGamesFolder::IsStem(std::string_view stem) {
  // A NUL would end the path early, at another file's name.
  constexpr std::string_view kNotInAName("/\0", 2);
  return !stem.empty() && stem.find_first_of(kNotInAName) == std::string_view::npos;
}

std::vector<SavedGameFile> SavedGamesFolder::List() const {
  std::vector<SavedGameFile> files;
  if (!folder_.is_absolute()) return files;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  // An entry that vanishes or cannot be examined is skipped; a folder that stops reading part
  // way lists what was read.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string file = it->path().filename().native();
    if (file.size() <= kExtension.size() || file.front() == '.') continue;
    if (!file.ends_with(kExtension)) continue;
    // stat, not open: a link is judged by what it leads to, and a FIFO is never touched.
    std::error_code status_error;
    if (!fs::is_regular_file(it->status(status_error))) continue;
    std::string stem = file.substr(0, file.size() - kExtension.size());
    files.push_back({FileNameToCp1251(stem), std::move(stem)});
  }
  // std::string compares its chars as unsigned bytes: Latin, then Ё and ё, then А to я.
  std::sort(files.begin(), files.end(), [](const SavedGameFile& a, const SavedGameFile& b) {
    return std::tie(a.name, a.stem) < std::tie(b.name, b.stem);
  });
  return files;
}

std::string SavedGamesFolder::FreeNumberedName(std::string_view stem, int after,
                                               int* number) const {
  const auto named = [stem](int n) { return std::string(stem) + ' ' + std::to_string(n); };
  int n = std::clamp(after, 0, std::numeric_limits<int>::max() - 1) + 1;
  // Only a name seen to be taken is passed over: a folder that cannot be searched would
  // otherwise take every number, and the save under the first says why it failed.
  struct stat st {};
  while (n < std::numeric_limits<int>::max() && folder_.is_absolute() &&
         ::lstat(PathOf(*Named(named(n))).c_str(), &st) == 0) {
    ++n;
  }
  *number = n;
  return named(n);
}

fs::path SavedGamesFolder::PathOf(const SavedGameFile& file) const {
  return folder_ / (file.stem + kSavedGameExtension);
}

bool SavedGamesFolder::OpensForRewrite(const SavedGameFile& file) const {
  if (!IsStem(file.stem) || !folder_.is_absolute()) return false;
  // O_NONBLOCK: a FIFO under the name must not hang the question.
  const int fd = ::open(PathOf(file).c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Status SavedGamesFolder::Read(const SavedGameFile& file, SavedGame* out) const {
  if (!IsStem(file.stem)) return Status::Invalid("no saved game's name");
  return ReadSavedGame(PathOf(file), out);
}

Status SavedGamesFolder::Write(const SavedGameFile& file, const SavedGame& game) {
  if (!IsStem(file.stem)) return Status::Invalid("no saved game's name");
  const fs::path path = PathOf(file);
  // Before the lock, which would otherwise be taken on the working directory.
  if (Status s = RequireAbsolute(path); !s.ok()) return s;
  const FolderLock lock(folder_, wait_);
  if (lock.status().IsBusy()) return lock.status();
  const Status written = WriteSavedGame(path, game);
  if (written.ok() && file.stem == kAutosaveName) autosave_written_ = StampOf(path);
  return written;
}

Status SavedGamesFolder::RemoveAutosave() {
  const fs::path file = PathOf(Autosave());
  if (Status s = RequireAbsolute(file); !s.ok()) return s;
  // Another game's automatic save renamed into place between the look and the removal would be
  // lost: both happen while no other game can write.
  const FolderLock lock(folder_, wait_);
  if (lock.status().IsBusy()) return lock.status();
  const std::optional<Stamp> now = StampOf(file);
  if (!now || !(Same(now, autosave_written_) || Same(now, autosave_found_))) return Status::Ok();
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    return Status::IoError(file.string() + ": cannot delete: " + std::strerror(errno));
  }
  autosave_found_.reset();
  autosave_written_.reset();
  return Status::Ok();
}

std::optional<SavedGamesFolder::Stamp> SavedGamesFolder::StampOf(const fs::path& file) {
  // A link is judged by the file it leads to, which is what a write through it replaces; a
  // dangling one, or anything else under the name, by itself.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 && ::lstat(file.c_str(), &st) != 0) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool SavedGamesFolder::Same(const std::optional<Stamp>& a, const std::optional<Stamp>& b) {
  const auto same_time = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  return a && b && a->device == b->device && a->inode == b->inode && a->size == b->size &&
         same_time(a->modified, b->modified) && same_time(a->changed, b->changed);
}

}  // namespace vantora::store
