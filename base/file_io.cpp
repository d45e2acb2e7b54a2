// Whole-file reading and writing over POSIX descriptors.
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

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

std::string Why(const std::filesystem::path& path, const char* what) {
  return path.string() + ": " + what + ": " + std::strerror(errno);
}

// Opens `path` for reading only when it is a regular file. O_NONBLOCK, so that a FIFO planted
// under a file's name cannot hang the game on open.
Status OpenRegularFile(const std::filesystem::path& path, Fd* fd) {
  fd->reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd->get() < 0) return Status::NotFound(Why(path, "cannot open"));
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Status::NotFound(path.string() + ": not a regular file");
  }
  return Status::Ok();
}

}  // namespace

Status ReadFileHead(const std::filesystem::path& path, std::size_t max_bytes,
                    std::vector<std::uint8_t>* out) {
  out->clear();
  Fd fd(-1);
  if (Status s = OpenRegularFile(path, &fd); !s.ok()) return s;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  while (bytes.size() < max_bytes) {
    const std::size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
    const ssize_t n = ::read(fd.get(), chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::IoError(Why(path, "read error"));
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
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

Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string pattern = path.string() + ".XXXXXX";
  Fd fd(::mkstemp(pattern.data()));
  if (fd.get() < 0) return Status::IoError(Why(path, "cannot create a temporary file"));
  const std::filesystem::path temp = pattern;
  auto fail = [&temp](Status status) {
    ::unlink(temp.c_str());
    return status;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Status::IoError(Why(temp, "write failed")));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return fail(Status::IoError(Why(temp, "flush failed")));
  if (::close(fd.release()) != 0) return fail(Status::IoError(Why(temp, "close failed")));
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    return fail(Status::IoError(Why(path, "cannot replace")));
  }
  return Status::Ok();
}

}  // namespace vantora
