// For the kill test (scripts/kill-test.sh): plays the game's file-writing flows over and over on
// a scratch folder, saying on standard output what it starts and what it has finished, so that it
// can be killed at any moment; and checks afterwards that every file is a whole version the game
// wrote, the one before the write that was cut off or the one after it.
//
//   vantora_churn play FOLDER FIRST_SEQUENCE   plays until killed
//   vantora_churn start FOLDER                 only what the game does at start-up; says how many
//                                              temporary files it removed and how many are left
//   vantora_churn check FOLDER LOG [--any]     checks the files against the log of the plays;
//                                              --any: two games played at once, only wholeness
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "engine/game.h"
#include "store/high_scores.h"
#include "store/player_dirs.h"
#include "store/saved_game.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"
#include "ui/game_flows.h"

namespace vantora::ui {
namespace {

namespace fs = std::filesystem;

// Every saved game holds this board; only the level and the score tell the versions apart.
engine::Board FixedBoard() {
  engine::Board board;
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) board.at(i, j).colour = engine::BlockColour((3 * i + j) % 10 + 1);
  }
  return board;
}

std::int64_t LevelOf(std::int64_t score) { return score % 97 + 1; }

// The long name of a saved game, as long as the file system allows with ".sav".
std::string LongName() { return std::string(251, 'L'); }

// What the exit of sequence number `n` stores.
struct Values {
  int colours, sound, show_next, language, autosave, rule, symbols;
};
Values ValuesOf(std::int64_t n) {
  return {static_cast<int>(5 + n % 6), static_cast<int>(n % 2),     static_cast<int>(n / 2 % 2),
          static_cast<int>(n / 3 % 2), static_cast<int>(n / 5 % 2), static_cast<int>(n % 3),
          static_cast<int>(n / 7 % 2)};
}
std::string SettingsTextOf(const Values& v) {
  std::ostringstream out;
  out << "Colors=" << v.colours << "\nSoundEffects=" << v.sound << "\nShowNext=" << v.show_next
      << "\nLanguage=" << v.language << "\nAutosave=" << v.autosave << "\nValidContacts=" << v.rule
      << "\nSymbols=" << v.symbols << "\n";
  return out.str();
}
constexpr Values kDefaultValues{5, 1, 1, 0, 1, 0, 0};

// The record names of the two writes of the table: a result, and the result at an exit.
std::string ResultName(std::int64_t n) { return "s" + std::to_string(n); }
std::string ExitName(std::int64_t n) { return "x" + std::to_string(n); }
std::int64_t ResultScore(std::int64_t n) { return 1000 + 2 * n; }
std::int64_t ExitScore(std::int64_t n) { return 1000 + 2 * n + 1; }

class NullView : public engine::GameView {
 public:
  void DrawCell(int, int, const engine::CellLook&) override {}
  void RepaintBoard() override {}
  void SlideStepShown() override {}
  void PlayEffect(engine::Effect) override {}
  void DrawStatusPanel() override {}
  void DrawStatusDigits() override {}
};

// Answers every question with OK and every name with the one set before; any failed write ends
// the run, since nothing here should fail.
class Player : public Screen, public DialogPorts {
 public:
  void ToggleRecords(const store::HighScoreTable&) override { records_ = !records_; }
  bool ShowGameOverAndWait() override { return true; }
  void RedrawGame() override {}
  void RedrawNextBlock() override {}
  void Prepare(assets::Question) override {}
  bool Ask(assets::Question) override { return true; }
  std::string AskName() override { return name_; }
  std::optional<std::string> ChooseFile(assets::FileMode) override { return file_; }
  bool OpenSound() override { return true; }
  void ShowAbout() override {}
  std::optional<engine::Options> EditOptions(const engine::Options&) override {
    return std::nullopt;
  }
  void SaveFailed(const fs::path& file, const Status& why) override {
    Fail(file.string() + ": " + why.message());
  }
  void WriteFailed(std::string_view what, const Status& why) override {
    Fail(std::string(what) + ": " + why.message());
  }

  bool records_ = false;
  std::string name_;
  std::string file_;

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    std::fprintf(stderr, "vantora_churn: a write failed: %s\n", what.c_str());
    std::exit(2);
  }
};

// One line at once, straight to the descriptor: what is said is said even if the next moment
// kills the process.
void Say(const std::string& what, std::int64_t n) {
  const std::string line = what + " " + std::to_string(n) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::exit(3);
}

int CountTemporaries(const fs::path& folder) {
  int count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTemporaryName(it->path().filename().native())) ++count;
  }
  return count;
}

// The game's own start-up step.
bool Prepared(const store::PlayerDirs& dirs) {
  const std::vector<std::string> problems = store::PreparePlayerDirs(dirs);
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "vantora_churn: %s\n", problem.c_str());
  }
  return problems.empty();
}

int Start(const fs::path& folder) {
  const int before = CountTemporaries(folder);
  if (!Prepared({folder / "config", folder / "data"})) return 2;
  const int after = CountTemporaries(folder);
  std::printf("removed=%d left=%d\n", before - after, after);
  return 0;
}

int Play(const fs::path& folder, std::int64_t first) {
  const store::PlayerDirs dirs{folder / "config", folder / "data"};
  if (!Prepared(dirs)) return 2;
  NullView view;
  engine::SplitMix64 rng(static_cast<std::uint64_t>(first) + 1);
  engine::Options options;
  Language language = Language::kRussian;
  engine::Game game(view, rng, options);
  Player player;
  const store::HighScoreFile scores(dirs.data_dir / store::kHighScoresFileName);
  const store::SettingsStore settings(dirs.config_dir / store::kSettingsFileName);
  store::SavedGamesFolder saves(dirs.data_dir);
  GameFlows flows(game, options, language, player, FlowPorts(player, scores, settings, saves));
  flows.LoadSettings();
  game.Restore({FixedBoard()});
  options.set_autosave(true);

  int colours_in_play = 5;
  for (std::int64_t n = first;; ++n) {
    game.Restore({FixedBoard(), LevelOf(n), n, colours_in_play});
    for (const std::string& file : {std::string("slot"), LongName()}) {
      const std::string what = file == "slot" ? "slot" : "long";
      Say(what, n);
      player.file_ = file;
      flows.Save();
      Say("ok " + what, n);
    }
    Say("autosave", n);
    flows.Autosave();
    Say("ok autosave", n);

    game.Restore({FixedBoard(), LevelOf(ResultScore(n)), ResultScore(n), colours_in_play});
    player.name_ = ResultName(n);
    Say("scores", n);
    // Another game playing at once may hold better results: then this one does not rank.
    flows.CheckHighScore();
    Say("ok scores", n);
    if (player.records_) flows.ToggleRecords();

    const Values v = ValuesOf(n);
    options.set_colour_count(v.colours);
    options.set_sound_effects(v.sound == 1);
    options.set_show_next(v.show_next == 1);
    language = v.language == 1 ? Language::kEnglish : Language::kRussian;
    options.set_autosave(v.autosave == 1);
    options.set_contact_rule(engine::ContactRuleFromCode(v.rule));
    options.set_symbols(v.symbols == 1);
    colours_in_play = v.colours;
    game.Restore({FixedBoard(), LevelOf(ExitScore(n)), ExitScore(n), colours_in_play});
    player.name_ = ExitName(n);
    Say("exit", n);
    if (!flows.Close()) return 2;
    Say("ok exit", n);
    if (player.records_) flows.ToggleRecords();
    options.set_autosave(true);
  }
}

// What the log says of one kind of write: the last one finished, and one begun but cut off.
struct Progress {
  std::optional<std::int64_t> done;
  std::optional<std::int64_t> cut;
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
      p.cut.reset();
    } else {
      p.cut = n;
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
    CheckSavedGame(store::SavedGamesFolder(data_).PathOf(store::kAutosaveName), "autosave", true);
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
    if (it->second.cut) allowed.push_back(*it->second.cut);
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
    if (results.cut) allowed.push_back(ResultScore(*results.cut));
    if (exits.cut) allowed.push_back(ExitScore(*exits.cut));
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
      // Two games mix their values, each writing what it changed: whole is the seven lines in
      // their order, each within its range.
      const store::SettingsText parsed = store::SettingsText::Parse(text);
      const char* names[] = {"Colors",   "SoundEffects",  "ShowNext", "Language",
                             "Autosave", "ValidContacts", "Symbols"};
      const int highest[] = {10, 1, 1, 1, 1, 2, 1};
      bool whole = parsed.lines().size() == 7 && text.back() == '\n';
      for (int k = 0; whole && k < 7; ++k) {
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
}  // namespace vantora::ui

int main(int argc, char** argv) {
  using namespace vantora::ui;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "play") return Play(args[1], std::stoll(args[2]));
  if (args.size() == 2 && args[0] == "start") return Start(args[1]);
  if ((args.size() == 3 || args.size() == 4) && args[0] == "check") {
    return Checker(args[1], ReadLog(args[2]), args.size() == 4 && args[3] == "--any").Run();
  }
  std::fprintf(
      stderr, "usage: vantora_churn play FOLDER FIRST | start FOLDER | check FOLDER LOG [--any]\n");
  return 64;
}
