// Reading the environment once at start-up.
#include "ui/environment.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/rng.h"
#include "platform/scale.h"

namespace vantora::ui {
namespace {

// "ru_RU.UTF-8", "ru@latin" and "ru" all name Russian; "C.UTF-8" names no language.
std::optional<Language> LanguageOfLocale(std::string_view locale) {
  // "ru_RU.UTF-8" is cut at the "_" to "ru". With none of the three marks, find_first_of gives
  // npos and substr keeps the whole name.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (code.empty() || code == "C" || code == "POSIX") return std::nullopt;
  // Setting bit 0x20 turns an ASCII capital into its small letter, so "RU" passes too. The size is
  // tested first, so code[1] exists when it is read, and "rue" is not Russian.
  const bool russian = code.size() == 2 && (code[0] | 0x20) == 'r' && (code[1] | 0x20) == 'u';
  return russian ? Language::kRussian : Language::kEnglish;
}

}  // namespace

std::optional<Language> DesktopLanguage(const char* language, const char* lc_all, const char* lc_messages,
                         const char* lang) {
  std::string_view found;
  if (language != nullptr && *language != '\0') {
    std::string_view list = language;
    while (found.empty() && !list.empty()) {
      const std::size_t colon = list.find(':');
      // For ":ru" the first round finds an empty entry and leaves "ru", which the second round
      // takes. At the last entry colon is npos: substr takes the rest and the next line empties
      // the list, which ends the loop.
      found = list.substr(0, colon);
      list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
  }
  for (const char* variable : {lc_all, lc_messages, lang}) {
    // Any entry found in LANGUAGE, even "C", keeps the locale variables from being looked at.
    if (!found.empty()) break;
    if (variable != nullptr) found = variable;
  }
  return LanguageOfLocale(found);
}


Environment Environment::Read() {
  Environment env;
  if (const char* text = std::getenv("VANTORA_SEED")) env.seed = engine::ParseSeed(text);
  if (const auto scale = platform::ParseScaleOverride(std::getenv("VANTORA_SCALE"))) {
    env.scale = *scale;
  }
  if (const char* data = std::getenv("VANTORA_DATA")) env.data_dir = data;
  // A missing or relative HOME would leave the game nowhere to keep anything.
  const std::string home = store::HomeFolder(std::getenv("HOME"));
  env.player_dirs = store::PlayerDirsFrom(std::getenv("XDG_CONFIG_HOME"),
                                          std::getenv("XDG_DATA_HOME"), home.c_str());
  env.desktop_language = DesktopLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                         std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  env.first_run_language = env.desktop_language.value_or(Language::kRussian);
  return env;
}

std::uint64_t SeedOf(const Environment& env) {
  // This tests whether a seed is present, not its value: a stored seed of 0 is used and does not
  // fall back to the clock.
  if (env.seed) return *env.seed;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace vantora::ui
