// Path and replacement checks shared by the settings, saved games and the high scores.
#include "store/file_guard.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "base/file_io.h"

namespace vantora::store {

Status RequireAbsolute(const std::filesystem::path& path) {
  if (path.is_absolute()) return Status::Ok();
  return Status::Invalid("not an absolute path: '" + path.string() + "'");
}

bool IsMissing(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

Status CheckReplaceable(const std::filesystem::path& path) {
  if (Status s = RequireAbsolute(path); !s.ok()) return s;
  if (IsMissing(path)) return Status::Ok();
  std::vector<std::uint8_t> nothing;
  if (ReadFileHead(path, 0, &nothing).ok()) return Status::Ok();
  // Another game may have removed it in between (an exit removes the automatic save).
  if (IsMissing(path)) return Status::Ok();
  struct stat st {};
  int error = EACCES;  // a regular file that would not open
  if (::stat(path.c_str(), &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = EEXIST;
  }
  return Status::Unavailable(path.string() + ": there but unreadable; left alone", error);
}

}  // namespace vantora::store
