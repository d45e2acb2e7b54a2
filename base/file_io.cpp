// Whole-file reading and writing over POSIX descriptors, and the lock around shared files.
#include "base/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

namespace vantora {
namespace {

// Closes the descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::string Why(const std::filesystem::path& path, const char* what, int error = errno) {
  return path.string() + ": " + what + ": " + std::strerror(error);
}

// Opens `path` for reading only when it is a regular file. O_NONBLOCK, so that a FIFO planted
// under a file's name cannot hang the game on open.
Status OpenRegularFile(const std::filesystem::path& path, Fd* fd, off_t* size) {
  fd->reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd->get() < 0) return Status::NotFound(Why(path, "cannot open"));
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Status::NotFound(path.string() + ": not a regular file");
  }
  *size = st.st_size;
  return Status::Ok();
}

}  // namespace

Status ReadFileHead(const std::filesystem::path& path, std::size_t max_bytes,
                    std::vector<std::uint8_t>* out) {
  out->clear();
  Fd fd(-1);
  off_t size = 0;
  if (Status s = OpenRegularFile(path, &fd, &size); !s.ok()) return s;
  // Read in place, with room for the size the file had when opened and a byte to see its end:
  // growing through copies cost the start-up more than reading the game's data did. A file that
  // grows meanwhile still reads whole, up to `max_bytes`.
  std::vector<std::uint8_t> bytes(
      std::min(max_bytes, static_cast<std::size_t>(std::max<off_t>(size, 0)) + 1));
  std::size_t filled = 0;
  while (filled < max_bytes) {
    if (filled == bytes.size()) bytes.resize(std::min(max_bytes, bytes.size() * 2));
    const ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::IoError(Why(path, "read error"));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  *out = std::move(bytes);
  return Status::Ok();
}

Status ReadFileBytes(const std::filesystem::path& path, std::size_t max_bytes,
                     std::vector<std::uint8_t>* out) {
  // One byte more than allowed tells a file that is too large from one that just fits.
  const std::size_t limit = max_bytes < SIZE_MAX ? max_bytes + 1 : max_bytes;
  std::vector<std::uint8_t> bytes;
  if (Status s = ReadFileHead(path, limit, &bytes); !s.ok()) {
    out->clear();
    return s;
  }
  if (bytes.size() > max_bytes) {
    out->clear();
    return Status::Corruption(path.string() + ": file too large");
  }
  *out = std::move(bytes);
  return Status::Ok();
}

Status ResolveWriteTarget(const std::filesystem::path& path, std::filesystem::path* target) {
  constexpr int kMaxLinks = 40;  // as the kernel's own limit for one lookup
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    // Whatever is not a link (or cannot be examined) is the target; the write says why it fails.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return Status::Ok();
    }
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), text.data(), text.size());
    if (n < 0) {
      const int error = errno;
      return Status::IoError(Why(current, "cannot read the link", error), error);
    }
    if (static_cast<std::size_t>(n) >= text.size()) {
      return Status::IoError(current.string() + ": the link is too long", ENAMETOOLONG);
    }
    text.resize(static_cast<std::size_t>(n));
    const std::filesystem::path next(text);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return Status::IoError(path.string() + ": too many symbolic links", ELOOP);
}

namespace {

constexpr std::string_view kTemporaryPrefix = ".vantora-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandom = 6;  // what mkstemps puts in place of "XXXXXX"

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while `name` is still the file open as `fd`.
bool NameIsFile(const std::filesystem::path& name, int fd) {
  struct stat by_name {};
  struct stat by_fd {};
  return ::lstat(name.c_str(), &by_name) == 0 && ::fstat(fd, &by_fd) == 0 &&
         SameFile(by_name, by_fd);
}

// Long enough after its last change that the write that made it has locked it, if that write is
// still going; a time in the future (another machine's clock) is not.
bool OldEnough(const struct stat& st) {
  constexpr int kSeconds = 2;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return st.st_mtim.tv_sec <= now.tv_sec - kSeconds;
}

// A new temporary file in `folder`, locked for as long as it is open. The lock is taken after
// the file exists, so a cleaner may have locked and removed it in between: then try again.
Status MakeTemporary(const std::filesystem::path& folder, Fd* fd, std::filesystem::path* name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern =
        (folder / (std::string(kTemporaryPrefix) + "XXXXXX" + std::string(kTemporarySuffix)))
            .string();
    fd->reset(::mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
    if (fd->get() < 0) {
      const int error = errno;
      return Status::IoError(Why(folder, "cannot create a temporary file", error), error);
    }
    // Nobody else may hold the lock of a file this new; if a cleaner does, it is about to remove
    // the file, and waiting for it could last as long as that game is stopped.
    int locked = -1;
    while ((locked = ::flock(fd->get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno != EWOULDBLOCK) {
      const int error = errno;
      return Status::IoError(Why(pattern, "cannot lock", error), error);
    }
    if (locked == 0 && NameIsFile(pattern, fd->get())) {
      *name = pattern;
      return Status::Ok();
    }
  }
  return Status::IoError(folder.string() + ": temporary files keep vanishing", EAGAIN);
}

// A temporary file open on its descriptor, which keeps its lock.
class SystemNewFile final : public FileSystem::NewFile {
 public:
  explicit SystemNewFile(int fd) : fd_(fd) {}
  int Write(std::span<const std::uint8_t> bytes, std::size_t* written) override {
    const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
    if (n < 0) return errno;
    *written = static_cast<std::size_t>(n);
    return 0;
  }
  int SetMode(unsigned mode) override {
    return ::fchmod(fd_.get(), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
  }
  int Sync() override { return ::fsync(fd_.get()) == 0 ? 0 : errno; }

 private:
  Fd fd_;
};

class SystemFileSystem final : public FileSystem {
 public:
  Status ResolveWriteTarget(const std::filesystem::path& path,
                            std::filesystem::path* target) override {
    return vantora::ResolveWriteTarget(path, target);
  }
  Status CreateTemporary(const std::filesystem::path& folder, std::unique_ptr<NewFile>* file,
                         std::filesystem::path* name) override {
    Fd fd(-1);
    if (Status s = MakeTemporary(folder, &fd, name); !s.ok()) return s;
    *file = std::make_unique<SystemNewFile>(fd.release());
    return Status::Ok();
  }
  std::optional<unsigned> ModeOf(const std::filesystem::path& file) override {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mode & 07777;
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  void Remove(const std::filesystem::path& file) override { ::unlink(file.c_str()); }
  void SyncFolder(const std::filesystem::path& folder) override {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
  }
};

}  // namespace

FileSystem& SystemFiles() {
  static SystemFileSystem files;
  return files;
}

Status WriteFileAtomic(FileSystem& files, const std::filesystem::path& path,
                       std::span<const std::uint8_t> bytes, unsigned new_file_mode) {
  std::filesystem::path target;
  if (Status s = files.ResolveWriteTarget(path, &target); !s.ok()) return s;
  std::unique_ptr<FileSystem::NewFile> file;
  std::filesystem::path temp;
  if (Status s = files.CreateTemporary(target.parent_path(), &file, &temp); !s.ok()) return s;
  // The temporary file is removed while still locked and open, so no cleaner can mistake a
  // later file of the same name for it.
  auto fail = [&files, &temp, &target](const char* what, int error) {
    files.Remove(temp);
    return Status::IoError(Why(target, what, error), error);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t written = 0;
    if (const int error = file->Write(bytes.subspan(done), &written); error != 0) {
      if (error == EINTR) continue;
      return fail("write failed", error);
    }
    done += written;
  }
  // The player may have opened a file up to others, or closed it further.
  const std::optional<unsigned> old = files.ModeOf(target);
  const unsigned mode = old ? *old & 0777 : new_file_mode & 0777;
  if (mode != 0600) file->SetMode(mode);  // the temporary file is made 0600
  if (const int error = file->Sync(); error != 0) return fail("flush failed", error);
  if (const int error = files.Rename(temp, target); error != 0) {
    return fail("cannot replace", error);
  }
  // The rename itself reaches the disk with its folder; a folder that cannot be flushed still
  // holds the whole new file.
  files.SyncFolder(target.has_parent_path() ? target.parent_path() : ".");
  return Status::Ok();
}

Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       unsigned new_file_mode) {
  return WriteFileAtomic(SystemFiles(), path, bytes, new_file_mode);
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryRandom + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::string_view random = name.substr(kTemporaryPrefix.size(), kTemporaryRandom);
  return std::all_of(random.begin(), random.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

int RemoveStaleFiles(const std::filesystem::path& folder, const LeftoverTest& leftover) {
  int removed = 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& name = it->path();
    const std::optional<std::uintmax_t> largest = leftover(name.filename().native());
    if (!largest) continue;
    // O_NOFOLLOW: a link under such a name is not ours; O_NONBLOCK: nor is a FIFO.
    Fd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (static_cast<std::uintmax_t>(st.st_size) > *largest) continue;
    // A write in progress holds its lock until its file is renamed away; a file made this very
    // moment may not be locked yet.
    if (!OldEnough(st) || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (NameIsFile(name, fd.get()) && ::unlink(name.c_str()) == 0) ++removed;
  }
  return removed;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  return RemoveStaleFiles(folder, [](std::string_view name) -> std::optional<std::uintmax_t> {
    if (!IsTemporaryName(name)) return std::nullopt;
    return UINTMAX_MAX;
  });
}

namespace {

// Takes the lock on `fd` without blocking, trying again after a pause while another holds it,
// until `deadline`. The pauses start short, so a lock held for one write is taken a moment after
// it is let go, and grow to kLongestPause, so a wait that runs out costs a few dozen tries.
Status LockBy(int fd, std::chrono::steady_clock::time_point deadline, const LockWait& wait,
              const std::filesystem::path& what, bool* ending) {
  using std::chrono::milliseconds;
  constexpr milliseconds kLongestPause{20};
  milliseconds pause{1};
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Status::Ok();
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return Status::Unavailable(Why(what, "cannot lock", error), error);
    const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= milliseconds::zero()) {
      return Status::Busy(what.string() + ": another running game holds the lock");
    }
    const milliseconds step = std::min(pause, left);
    if (wait.pause) {
      if (!wait.pause(step)) {
        *ending = true;
        return Status::Busy(what.string() + ": the game is ending");
      }
    } else {
      std::this_thread::sleep_for(step);
    }
    pause = std::min(2 * pause, kLongestPause);
  }
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, const LockWait& wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait.limit;
  folder_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) {
    const int error = errno;
    status_ = Status::Unavailable(Why(folder, "cannot open the folder to lock it", error), error);
    if (error != ENOENT && error != ENOTDIR) {
      std::fprintf(stderr, "vantora: %s; writing there without the lock\n",
                   status_.message().c_str());
    }
    return;
  }
  status_ = LockBy(folder_fd_, deadline, wait, folder, &ending_);
  if (!status_.ok()) {
    if (!status_.IsBusy()) {
      std::fprintf(stderr, "vantora: %s; writing there without the lock\n",
                   status_.message().c_str());
    }
    return;
  }
  // O_NOFOLLOW and the check for a plain file: the old lock file is taken only where an earlier
  // version could have taken it, and nothing is made at the end of a planted link.
  const std::filesystem::path old = folder / kOldLockFileName;
  old_fd_ = ::open(old.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat st {};
  if (old_fd_ >= 0 && (::fstat(old_fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(old_fd_);
    old_fd_ = -1;
  }
  if (old_fd_ < 0) return;
  // Only a game of an earlier version holds it now, so its wait is ours as well; any other
  // failure leaves the folder's lock, which is the one every game of this version takes.
  const Status old_status = LockBy(old_fd_, deadline, wait, old, &ending_);
  if (old_status.IsBusy()) status_ = old_status;
}

FolderLock::~FolderLock() {
  if (old_fd_ >= 0) ::close(old_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

}  // namespace vantora
