// The kill test's checker: every file the player writes must be a whole version it wrote, the
// one before the write the kill cut off or the one after it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "store/high_scores.h"
#include "store/saved_game.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"
#include "harness/kill_test/churn.h"

namespace vantora::ui::churn {
namespace {

namespace fs = std::filesystem;

// What the log says of one kind of write: the last one finished, and those begun but cut off
// since. A run killed in a write may have finished it all but the saying, and the next run's
// first write of the kind may be cut off too: either can be the file now.
struct Progress {
  std::optional<std::int64_t> done;
  std::vector<std::int64_t> cut;
};

std::map<std::string, Progress> ReadLog(const fs::path& log) {
  std::map<std::string, Progress> progress;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string what;
    std::int64_t n = 0;
    words >> what;
    bool finished = false;
    if (what == "ok") {
      finished = true;
      words >> what;
    }
    if (!(words >> n)) continue;  // a line the kill cut in half says nothing
    Progress& p = progress[what];
    if (finished) {
      p.done = n;
      p.cut.clear();
    } else {
      p.cut.push_back(n);
    }
  }
  return progress;
}

class Checker {
 public:
  Checker(const fs::path& folder, std::map<std::string, Progress> log, bool any)
      : data_(folder / "data"), config_(folder / "config"), log_(std::move(log)), any_(any) {}

  int Run() {
    CheckSavedGame(data_ / "slot.sav", "slot", false);
    CheckSavedGame(data_ / (LongName() + ".sav"), "long", false);
    CheckSavedGame(store::SavedGamesFolder(data_).PathOf(store::SavedGamesFolder::Autosave()),
                   "autosave", true);
    CheckScores();
    CheckSettings();
    std::printf("%s temporaries=%d\n", errors_.empty() ? "whole" : "BROKEN",
                CountTemporaries(data_.parent_path()));
    for (const std::string& e : errors_) std::printf("  %s\n", e.c_str());
    return errors_.empty() ? 0 : 1;
  }

 private:
  // The versions the log allows for a kind of write, newest last.
  std::vector<std::int64_t> Allowed(const std::string& what) const {
    std::vector<std::int64_t> allowed;
    const auto it = log_.find(what);
    if (it == log_.end()) return allowed;
    if (it->second.done) allowed.push_back(*it->second.done);
    allowed.insert(allowed.end(), it->second.cut.begin(), it->second.cut.end());
    return allowed;
  }
  bool Allows(const std::string& what, std::int64_t n) const {
    if (any_) return true;
    for (std::int64_t a : Allowed(what)) {
      if (a == n) return true;
    }
    return false;
  }
  void Error(const std::string& e) { errors_.push_back(e); }

  void CheckSavedGame(const fs::path& file, const std::string& what, bool may_be_missing) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(file, 1 << 20, &bytes).ok()) {
      // The automatic save is deleted by every exit; a game killed before its first save of
      // the kind has none.
      if (!may_be_missing && log_[what].done) Error(what + " missing");
      return;
    }
    const std::optional<store::SavedGame> game = store::DecodeSavedGame(bytes);
    if (bytes.size() != store::kSavedGameBytes || !game || game->board != FixedBoard() ||
        game->level != LevelOf(game->score)) {
      Error(what + ": not a whole saved game (" + std::to_string(bytes.size()) + " bytes)");
      return;
    }
    if (!Allows(what, game->score)) {
      Error(what + ": score " + std::to_string(game->score) + " is neither the old nor the new");
    }
  }

  void CheckScores() {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(data_ / store::kHighScoresFileName, 1 << 20, &bytes).ok()) {
      // Made by the first result of the first game, which a kill may have cut short.
      if (log_["scores"].done || log_["exit"].done) Error("scores.dat missing");
      return;
    }
    if (bytes.size() != store::kHighScoresBytes) {
      return Error("scores.dat: " + std::to_string(bytes.size()) + " bytes");
    }
    const store::HighScoreTable table = store::DecodeHighScores(bytes);
    std::int64_t previous = INT64_MAX;
    for (const store::HighScoreEntry& e : table) {
      const std::int64_t score = std::stoll(e.score);
      const bool default_entry = e.name == "Quillmont" && e.level == "1";
      const std::int64_t n = (score - 1000) / 2;
      const bool ours = score >= 1000 && e.level == std::to_string(LevelOf(score)) &&
                        e.name == (score % 2 == 0 ? ResultName(n) : ExitName(n));
      if (!default_entry && !ours) Error("scores.dat: a torn entry '" + e.name + "' " + e.score);
      if (score > previous) Error("scores.dat: out of order at " + e.score);
      previous = score;
    }
    if (any_ || table[0].name == "Quillmont") return;
    // Every result beats all before it: the first entry is the newest one written, or the one
    // being written when the game was killed.
    Progress& results = log_["scores"];
    Progress& exits = log_["exit"];
    std::vector<std::int64_t> allowed = {std::max(results.done ? ResultScore(*results.done) : 0,
                                                  exits.done ? ExitScore(*exits.done) : 0)};
    for (std::int64_t n : results.cut) allowed.push_back(ResultScore(n));
    for (std::int64_t n : exits.cut) allowed.push_back(ExitScore(n));
    if (std::find(allowed.begin(), allowed.end(), std::stoll(table[0].score)) == allowed.end()) {
      Error("scores.dat: newest entry " + table[0].score + " is neither the old nor the new");
    }
  }

  void CheckSettings() {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(config_ / store::kSettingsFileName, 1 << 16, &bytes).ok()) {
      // Written first by the start of the first game, which a kill may have cut short.
      if (log_["exit"].done) Error("settings missing");
      return;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (any_) {
      // Two games mix their values, each writing what it changed: whole is the eight lines in
      // their order, each within its range.
      const store::SettingsText parsed = store::SettingsText::Parse(text);
      const char* names[] = {"Colors",   "SoundEffects",  "ShowNext", "Language",
                             "Autosave", "ValidContacts", "Symbols",  "FullScreen"};
      const int highest[] = {10, 1, 1, 1, 1, 2, 1, 1};
      bool whole = parsed.lines().size() == 8 && text.back() == '\n';
      for (int k = 0; whole && k < 8; ++k) {
        const std::optional<std::int32_t> value = parsed.Get(names[k]);
        whole = parsed.lines()[k].starts_with(std::string(names[k]) + "=") && value &&
                *value >= (k == 0 ? 5 : 0) && *value <= highest[k];
      }
      if (!whole) Error("settings: not whole:\n" + text);
      return;
    }
    std::vector<std::string> allowed;
    for (std::int64_t n : Allowed("exit")) allowed.push_back(SettingsTextOf(ValuesOf(n)));
    if (!log_["exit"].done) allowed.push_back(SettingsTextOf(kDefaultValues));
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
      Error("settings: neither the old nor the new version:\n" + text);
    }
  }

  fs::path data_, config_;
  std::map<std::string, Progress> log_;
  bool any_;
  std::vector<std::string> errors_;
};

}  // namespace

int Check(const fs::path& folder, const fs::path& log, bool any) {
  return Checker(folder, ReadLog(log), any).Run();
}

}  // namespace vantora::ui::churn
