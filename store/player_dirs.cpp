// The player's folders from the environment, and their creation.
#include "store/player_dirs.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "store/high_scores.h"
#include "store/saved_game.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

// Chooses one config path and one data path from strings it is given, then readies both on disk at
// start-up. PlayerDirsFrom touches no file and leaves a path empty when it finds no absolute
// value. PreparePlayerDirs creates each folder before it sweeps leftovers from it, with a name
// test for each folder, because the same name may be the game's in one and the player's in the
// other. A folder that can't be made becomes a line in the returned list, so the other one is
// still tried.
bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

// `fallback` must be relative, since joining an absolute path would drop `home`. With "rel/conf",
// "/home/p" and ".config" the result is "/home/p/.config/vantora".
fs::path Under(const char* xdg, const char* home, const char* fallback) {
  if (IsAbsolute(xdg)) return fs::path(xdg) / "vantora";
  if (IsAbsolute(home)) return fs::path(home) / fallback / "vantora";
  return {};
}

// The file an earlier version's killed write left beside `target`: the target's name, a dot and
// the six letters and digits mkstemp chose ("scores.dat.8lYXv0"). Six small letters are taken
// for a player's own file ("settings.backup"), since mkstemp almost never makes them.
std::optional<std::string_view> OldTemporaryTarget(std::string_view name) {
  constexpr std::size_t kRandom = 6;
  // The size test comes first so that the index can't wrap below zero. "scores.dat.8lYXv0" has 17
  // characters, so its dot is looked for at 17 - 6 - 1 = 10.
  if (name.size() < kRandom + 2 || name[name.size() - kRandom - 1] != '.') return std::nullopt;
  const std::string_view random = name.substr(name.size() - kRandom);
  const auto letter_or_digit = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  const auto small_letter = [](char c) { return c >= 'a' && c <= 'z'; };
  if (!std::all_of(random.begin(), random.end(), letter_or_digit) ||
      std::all_of(random.begin(), random.end(), small_letter)) {
    return std::nullopt;
  }
  // The view points into `name` and is good only as long as those characters are.
  return name.substr(0, name.size() - kRandom - 1);
}

std::optional<std::uintmax_t> TemporaryInConfig(std::string_view name) {
  // The number returned is the largest size at which a file still counts as a leftover; this one
  // sets no limit.
  if (IsTemporaryName(name)) return UINTMAX_MAX;
  if (OldTemporaryTarget(name) == kSettingsFileName) return kMaxSettingsBytes;
  return std::nullopt;
}

std::optional<std::uintmax_t> TemporaryInData(std::string_view name) {
  if (IsTemporaryName(name)) return UINTMAX_MAX;
  const std::optional<std::string_view> target = OldTemporaryTarget(name);
  if (!target) return std::nullopt;
  if (*target == kHighScoresFileName) return kHighScoresBytes;
  const std::string_view extension = kSavedGameExtension;
  // The extension alone (".sav") names no game, and a name with a leading dot is left to the
  // player.
  if (target->size() > extension.size() && target->front() != '.' && target->ends_with(extension)) {
    return kSavedGameBytes;
  }
  return std::nullopt;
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
  // sysconf gives -1 when it knows no limit, hence the fixed starting size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  int error = 0;
  // ERANGE means the entry did not fit. From 16384 bytes, six doublings reach 1 MiB, where the
  // loop gives up.
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || !IsAbsolute(found->pw_dir)) return {};
  // `pw_dir` points into `buffer`, so it is copied into the returned string before the buffer
  // goes.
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
    // A plain file gives EEXIST too. It is caught by the next mkdir below it or, as the last part,
    // by the stat after the loop.
    if (errno == EEXIST) continue;
    // Kept at once, since building the message and the rmdir calls may change errno.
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
  // An earlier version's temporary files stand only beside its own files: the settings in the
  // config folder, the table and the saved games in the data folder.
  const std::pair<fs::path, LeftoverTest> folders[] = {{dirs.config_dir, TemporaryInConfig},
                                                       {dirs.data_dir, TemporaryInData}};
  for (const auto& [dir, leftover] : folders) {
    if (const Status made = EnsurePrivateDir(dir); !made.ok()) {
      problems.push_back(made.message() + "; nothing is kept there");
      continue;
    }
    RemoveStaleFiles(dir, leftover);
  }
  fs::path settings;
  // When the settings file is a link, its target's folder is one the loop above did not visit.
  if (!dirs.config_dir.empty() &&
      ResolveWriteTarget(dirs.config_dir / kSettingsFileName, &settings).ok() &&
      settings.parent_path() != dirs.config_dir) {
    RemoveStaleTemporaries(settings.parent_path());
  }
  return problems;
}

}  // namespace vantora::store
