// The kill test's player: the game's own flows over its own files, every question answered with
// OK, saying each write before it starts and after it ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/testing/views.h"
#include "store/high_scores.h"
#include "store/player_dirs.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"
#include "harness/kill_test/churn.h"
#include "ui/game_flows.h"

namespace vantora::ui::churn {
namespace {

namespace fs = std::filesystem;

// Answers every question with OK and every name with the one set before; any failed write ends
// the run, since nothing here should fail.
class Player : public Screen, public DialogPorts {
 public:
  // Play reads this flag after the score check and after closing, and asks for one more toggle
  // when it is true.
  void ToggleRecords(const store::HighScoreTable&) override { records_ = !records_; }
  bool ShowGameOverAndWait() override { return true; }
  void RedrawGame() override {}
  void RedrawNextBlock() override {}
  bool SetFullScreen(bool) override { return false; }
  bool RunEnding() const override { return false; }
  void Prepare(assets::Question) override {}
  bool Ask(assets::Question) override { return true; }
  std::string AskName() override { return name_; }
  // Any mode gets the same answer, so file_ must be set before each save; the loop does it once
  // per name.
  std::optional<store::SavedGameFile> ChooseFile(assets::FileMode) override {
    return store::SavedGamesFolder::Named(file_);
  }
  bool OpenSound() override { return true; }
  void ShowAbout() override {}
  // No value comes back from the dialog: Play sets the options itself, from the round's number.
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
  // The number comes last, so a line cut off before it has none and the checker's log reader skips
  // it.
  const std::string line = what + " " + std::to_string(n) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::exit(3);
}

// The game's own start-up step.
bool Prepared(const store::PlayerDirs& dirs) {
  const std::vector<std::string> problems = store::PreparePlayerDirs(dirs);
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "vantora_churn: %s\n", problem.c_str());
  }
  return problems.empty();
}

}  // namespace

// Counts temporaries on both sides of the start-up step: 3 before and 1 after print "removed=2
// left=1".
int Start(const fs::path& folder) {
  const int before = CountTemporaries(folder);
  if (!Prepared({folder / "config", folder / "data"})) return 2;
  const int after = CountTemporaries(folder);
  std::printf("removed=%d left=%d\n", before - after, after);
  return 0;
}

// Runs until it is killed or a step fails. What a round writes follows from its number n, so the
// checker can rebuild the expected contents from the log alone.
int Play(const fs::path& folder, std::int64_t first) {
  const store::PlayerDirs dirs{folder / "config", folder / "data"};
  if (!Prepared(dirs)) return 2;
  engine::testing::RecordingView view(engine::testing::RecordingView::Keeps::kCountsOnly);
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
  // This write is not announced, so the checker also accepts the default settings until the log
  // holds a finished "exit".
  flows.StoreMissingSettings();
  game.Restore({FixedBoard()});
  options.set_autosave(true);

  // Holds the previous round's colour count, since the boards saved early in a round are restored
  // before its new options are set.
  int colours_in_play = 5;
  for (std::int64_t n = first;; ++n) {
    // The score is n itself, which lets the checker read the version straight from the saved game.
    game.Restore({FixedBoard(), LevelOf(n), n, colours_in_play});
    for (const std::string& file : {std::string("slot"), LongName()}) {
      const std::string what = file == "slot" ? "slot" : "long";
      // A kill between the two lines leaves n open: after "ok slot 6" and "slot 7", the checker
      // takes score 6 or 7.
      Say(what, n);
      player.file_ = file;
      flows.Save();
      Say("ok " + what, n);
    }
    Say("autosave", n);
    flows.Autosave();
    Say("ok autosave", n);

    // Results and exits share one table. The checker tells them apart by parity: 1006 is the
    // result of round 3, 1007 its exit.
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
    options.set_full_screen(v.full_screen == 1);
    colours_in_play = v.colours;
    // Closing is logged under one word, but the checker judges the scores and the settings
    // separately against it, so one may be new while the other is still old.
    game.Restore({FixedBoard(), LevelOf(ExitScore(n)), ExitScore(n), colours_in_play});
    player.name_ = ExitName(n);
    Say("exit", n);
    if (!flows.Close()) return 2;
    Say("ok exit", n);
    if (player.records_) flows.ToggleRecords();
    // Must follow Close, which has to see the round's own autosave value; the next round's
    // automatic save needs it on again.
    options.set_autosave(true);
  }
}

}  // namespace vantora::ui::churn
