// The saved-games folder: listing, names, and the files under the folder's lock.
#include "store/saved_games_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/cp1251.h"
#include "store/file_guard.h"

namespace vantora::store {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = kSavedGameExtension;

}  // namespace

SavedGamesFolder::SavedGamesFolder(fs::path folder) : folder_(std::move(folder)) {}

bool SavedGamesFolder::IsName(std::string_view name) {
  // A NUL would end the path early, at another file's name.
  constexpr std::string_view kNotInAName("/\0", 2);
  return !name.empty() && name.find_first_of(kNotInAName) == std::string_view::npos &&
         Cp1251ToUtf8(name).has_value();
}

std::vector<std::string> SavedGamesFolder::List() const {
  std::vector<std::string> names;
  if (!folder_.is_absolute()) return names;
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
    std::optional<std::string> name =
        Utf8ToCp1251(std::string_view(file).substr(0, file.size() - kExtension.size()));
    if (name) names.push_back(std::move(*name));
  }
  // std::string compares its chars as unsigned bytes: Latin, then Ё and ё, then А to я.
  std::sort(names.begin(), names.end());
  return names;
}

fs::path SavedGamesFolder::PathOf(std::string_view name) const {
  return folder_ / (Cp1251ToUtf8(name).value_or(std::string()) + kSavedGameExtension);
}

bool SavedGamesFolder::OpensForRewrite(std::string_view name) const {
  if (!IsName(name) || !folder_.is_absolute()) return false;
  // O_NONBLOCK: a FIFO under the name must not hang the question.
  const int fd = ::open(PathOf(name).c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Status SavedGamesFolder::Read(std::string_view name, SavedGame* out) const {
  if (!IsName(name)) return Status::Invalid("no saved game's name");
  return ReadSavedGame(PathOf(name), out);
}

Status SavedGamesFolder::Write(std::string_view name, const SavedGame& game) {
  if (!IsName(name)) return Status::Invalid("no saved game's name");
  return WriteSavedGame(PathOf(name), game);
}

Status SavedGamesFolder::RemoveAutosave() {
  const fs::path file = PathOf(kAutosaveName);
  if (Status s = RequireAbsolute(file); !s.ok()) return s;
  if (::unlink(file.c_str()) == 0 || errno == ENOENT) return Status::Ok();
  return Status::IoError(file.string() + ": cannot delete: " + std::strerror(errno));
}

}  // namespace vantora::store
