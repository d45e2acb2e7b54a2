// The saved-games folder as the file dialog lists it, and the typed name's characters.
#include "dialogs/file_names.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "base/cp1251.h"

namespace vantora::dialogs {

namespace fs = std::filesystem;

std::vector<std::string> ListSavedGames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // An entry that vanishes or cannot be examined is skipped; a folder that stops reading part
  // way lists what was read.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string file = it->path().filename().native();
    if (file.size() <= kSavedGameExtension.size() || file.front() == '.') continue;
    if (!file.ends_with(kSavedGameExtension)) continue;
    // stat, not open: a link is judged by what it leads to, and a FIFO is never touched.
    std::error_code status_error;
    if (!fs::is_regular_file(it->status(status_error))) continue;
    std::optional<std::string> name =
        Utf8ToCp1251(std::string_view(file).substr(0, file.size() - kSavedGameExtension.size()));
    if (name) names.push_back(std::move(*name));
  }
  // std::string compares its chars as unsigned bytes: Latin, then Ё and ё, then А to я.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsFileNameCharacter(std::uint8_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case ' ':
    case '!':
    case '(':
    case ')':
    case ',':
    case '-':
    case ';':
    case '@':
    case '_':
    case 168:  // Ё
    case 184:  // ё
      return true;
    default:
      return c >= 192;  // А to я
  }
}

}  // namespace vantora::dialogs
