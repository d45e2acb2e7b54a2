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
  // The byte is taken as unsigned so that c >> 4 stays within 0 to 15 for bytes above 127 too. A
  // space (0x20) becomes "%20", and '%' itself becomes "%25".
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

namespace {

// The path as a player would type it: absolute, without "." or "..".
std::filesystem::path Plain(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path plain = std::filesystem::weakly_canonical(path, ec);
  if (ec) plain = std::filesystem::absolute(path, ec).lexically_normal();
  return plain;
}

}  // namespace

std::filesystem::path Help::PageFor(int context) const {
  std::error_code ec;
  const std::filesystem::path own = Plain(help_dir_ / (std::to_string(context) + ".html"));
  if (std::filesystem::is_regular_file(own, ec)) return own;
  const std::filesystem::path index = Plain(help_dir_ / "index.html");
  if (std::filesystem::is_regular_file(index, ec)) return index;
  return own;
}

std::string Help::UrlFor(int context) const { return FileUrl(PageFor(context)); }

std::string Help::FailureText(Language language, const std::filesystem::path& page, bool missing) {
  const bool english = language == Language::kEnglish;
  std::string text;
  if (missing) {
    text = english ? "The help page is missing:" : "Страница справки не найдена:";
  } else {
    text = english ? "The help page could not be opened: no web browser is set up to show it. "
                     "You can open it yourself:"
                   : "Не удалось открыть страницу справки: нет браузера, который мог бы её "
                     "показать. Её можно открыть вручную:";
  }
  return text + "\n" + page.string();
}

void Help::Request(HelpTopic topic, Language language) {
  const int context = HelpContext(topic, language);
  const std::filesystem::path page = PageFor(context);
  std::error_code ec;
  const bool missing = !std::filesystem::is_regular_file(page, ec);
  Messages& messages = messages_;
  auto say = [&messages, language, page, missing] {
    messages.Tell(FailureText(language, page, missing));
  };
  if (missing) {
    say();
    return;
  }
  // The opener's verdict may come seconds later, when the window that asked may be gone.
  app_.OpenUrl(FileUrl(page), say);
}

}  // namespace vantora::widgets
