// The player's folders from the environment, and their creation.
#include "store/player_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

PlayerDirs PlayerDirsFromEnvironment() {
  const char* home = std::getenv("HOME");
  std::string from_passwd;
  if (!IsAbsolute(home)) {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && IsAbsolute(found->pw_dir)) {
      from_passwd = found->pw_dir;
      home = from_passwd.c_str();
    }
  }
  return PlayerDirsFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"), home);
}

Status EnsurePrivateDir(const std::filesystem::path& dir) {
  if (dir.empty() || !dir.is_absolute()) {
    return Status::Invalid("no absolute folder for the player's files: '" + dir.string() + "'");
  }
  fs::path so_far;
  for (const fs::path& part : dir.lexically_normal()) {
    if (part.empty()) continue;  // the empty name after a trailing slash
    so_far /= part;
    if (::mkdir(so_far.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Status::Unavailable(so_far.string() + ": cannot create: " + std::strerror(errno));
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return Status::Unavailable(dir.string() + ": not a folder");
  }
  return Status::Ok();
}

}  // namespace vantora::store
