// Help topics opened as pages of the installed help in the player's browser.
#include "widgets/help.h"

#include <system_error>

#include "platform/app.h"

namespace vantora::widgets {

namespace {

// A file URL with the characters that would end or confuse it escaped.
std::string FileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace

std::string Help::UrlFor(int context) const {
  std::error_code ec;
  std::filesystem::path page = help_dir_ / (std::to_string(context) + ".html");
  if (!std::filesystem::is_regular_file(page, ec)) page = help_dir_ / "index.html";
  return FileUrl(std::filesystem::absolute(page, ec));
}

void Help::Request(int context) {
  last_context_ = context;
  if (on_request) on_request(context);
  app_.OpenUrl(UrlFor(context));
}

}  // namespace vantora::widgets
