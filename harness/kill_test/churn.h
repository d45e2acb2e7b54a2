// The kill test's player and checker (vantora_churn, run by scripts/kill-test.sh): what both sides
// agree on, namely which board, level, score, names and settings each numbered sequence writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/board.h"

namespace vantora::ui::churn {

// Every saved game holds this board; only the level and the score tell the versions apart.
engine::Board FixedBoard();
inline std::int64_t LevelOf(std::int64_t score) { return score % 97 + 1; }

// The long name of a saved game, as long as the file system allows with ".sav".
inline std::string LongName() { return std::string(251, 'L'); }

// What the exit of sequence number `n` stores.
struct Values {
  int colours, sound, show_next, language, autosave, rule, symbols, full_screen;
};
Values ValuesOf(std::int64_t n);
std::string SettingsTextOf(const Values& v);
inline constexpr Values kDefaultValues{5, 1, 1, 0, 1, 0, 0, 0};

// The record names of the two writes of the table: a result, and the result at an exit.
inline std::string ResultName(std::int64_t n) { return "s" + std::to_string(n); }
inline std::string ExitName(std::int64_t n) { return "x" + std::to_string(n); }
inline std::int64_t ResultScore(std::int64_t n) { return 1000 + 2 * n; }
inline std::int64_t ExitScore(std::int64_t n) { return 1000 + 2 * n + 1; }

// The temporary files of killed writes anywhere below `folder`.
int CountTemporaries(const std::filesystem::path& folder);

// vantora_churn start: only what the game does at start-up.
int Start(const std::filesystem::path& folder);
// vantora_churn play: the file-writing flows from sequence `first` on, until killed.
int Play(const std::filesystem::path& folder, std::int64_t first);
// vantora_churn check: the files against the log of the plays; `any` for two games at once.
int Check(const std::filesystem::path& folder, const std::filesystem::path& log, bool any);
// vantora_churn hold: a game stopped while it holds a folder's lock, as a debugger or a
// suspended terminal stops one. Takes the lock the game takes, says "held" on standard output,
// stops itself with SIGSTOP, and lets the lock go when continued.
int Hold(const std::filesystem::path& folder);

}  // namespace vantora::ui::churn
