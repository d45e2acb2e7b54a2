// What the game reads from its environment, read once at start-up and passed down: the seed of
// the generator, the window scale, the data folder and the player's folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/language.h"
#include "store/player_dirs.h"

namespace vantora::ui {

struct Environment {
  std::optional<std::uint64_t> seed;  // VANTORA_SEED; else the clock
  int scale = 0;                      // VANTORA_SCALE, 1 to 3; 0 chooses from the desktop
  std::string data_dir;               // VANTORA_DATA; empty: next to the executable
  store::PlayerDirs player_dirs;      // from XDG_CONFIG_HOME, XDG_DATA_HOME and the home folder
  // The desktop's language, where its locale names one (see DesktopLanguage).
  std::optional<Language> desktop_language;
  // The language a first run starts in and stores: the desktop's, else Russian.
  Language first_run_language = Language::kRussian;

  // The only place the game reads environment variables.
  static Environment Read();
};

// The desktop's language from the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set
// (not empty): Russian for "ru", English for any other language; nothing where the one found names
// no language ("C", "POSIX") or none is set. LANGUAGE is a list: its first entry counts.
std::optional<Language> DesktopLanguage(const char* language, const char* lc_all, const char* lc_messages,
                         const char* lang);

// The seed for a run: the environment's, else the clock's.
std::uint64_t SeedOf(const Environment& env);

}  // namespace vantora::ui
