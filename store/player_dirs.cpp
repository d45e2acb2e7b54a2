// The player's folders from the environment, and their creation.
#include "store/player_dirs.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "store/settings_store.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

fs::path Under(const char* xdg, const char* home, const char* fallback) {
  if (IsAbsolute(xdg)) return fs::path(xdg) / "vantora";
  if (IsAbsolute(home)) return fs::path(home) / fallback / "vantora";
  return {};
}

}  // namespace

PlayerDirs PlayerDirsFrom(const char* xdg_config_home, const char* xdg_data_home,
                          const char* home) {
  return PlayerDirs{.config_dir = Under(xdg_config_home, home, ".config"),
                    .data_dir = Under(xdg_data_home, home, ".local/share")};
}

std::string HomeFolder(const char* home) {
  if (IsAbsolute(home)) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  int error = 0;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || !IsAbsolute(found->pw_dir)) return {};
  return found->pw_dir;
}

Status EnsurePrivateDir(const std::filesystem::path& dir) {
  if (dir.empty() || !dir.is_absolute()) {
    return Status::Invalid("no absolute folder for the player's files: '" + dir.string() + "'");
  }
  const fs::path normal = dir.lexically_normal();
  if (normal.native().size() >= PATH_MAX) {
    return Status::Unavailable(dir.string() + ": longer than the system allows", ENAMETOOLONG);
  }
  std::vector<fs::path> made;
  const auto fail = [&made](Status status) {
    // Only folders this call made, and only while still empty.
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    return status;
  };
  fs::path so_far;
  for (const fs::path& part : normal) {
    if (part.empty()) continue;  // the empty name after a trailing slash
    so_far /= part;
    if (::mkdir(so_far.c_str(), 0700) == 0) {
      made.push_back(so_far);
      continue;
    }
    if (errno == EEXIST) continue;
    const int error = errno;
    return fail(
        Status::Unavailable(so_far.string() + ": cannot create: " + std::strerror(error), error));
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return fail(Status::Unavailable(dir.string() + ": not a folder", ENOTDIR));
  }
  return Status::Ok();
}

std::vector<std::string> PreparePlayerDirs(const PlayerDirs& dirs) {
  std::vector<std::string> problems;
  for (const fs::path& dir : {dirs.config_dir, dirs.data_dir}) {
    if (const Status made = EnsurePrivateDir(dir); !made.ok()) {
      problems.push_back(made.message() + "; nothing is kept there");
      continue;
    }
    RemoveStaleTemporaries(dir);
  }
  fs::path settings;
  if (!dirs.config_dir.empty() &&
      ResolveWriteTarget(dirs.config_dir / kSettingsFileName, &settings).ok() &&
      settings.parent_path() != dirs.config_dir) {
    RemoveStaleTemporaries(settings.parent_path());
  }
  return problems;
}

}  // namespace vantora::store
