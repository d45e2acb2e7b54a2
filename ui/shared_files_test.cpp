// The flows with files that another game shares or that cannot be written: two games at once,
// names as long as the file system allows, and writes that fail.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "engine/test_board.h"
#include "store/saved_game.h"
#include "ui/flows_test_fixture.h"

namespace vantora::ui::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::LanesBoard;

// Runs `work` in a process of its own, standing for a second game on the same files, and waits
// for it. The child gets a copy of the fixture: a game with the same folders.
template <typename Work>
bool InAnotherGame(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two games end with a ranking score; the player names one while the other is named and written.
// The table then holds both.
TEST_F(GameFlowsTest, TwoGamesEndingAtOnceBothKeepTheirRecords) {
  scores_.Load();  // both games find the default table
  SetScore(200);
  dialogs_.typed_name = "Ann";
  bool other_game_done = false;
  dialogs_.while_asking = [&] {
    other_game_done = InAnotherGame([this] {
      dialogs_.while_asking = nullptr;
      dialogs_.typed_name = "Bob";
      SetScore(300);
      EXPECT_TRUE(flows_.CheckHighScore());
    });
  };
  EXPECT_TRUE(flows_.CheckHighScore());
  EXPECT_TRUE(other_game_done);
  const store::HighScoreTable table = scores_.Load();
  EXPECT_EQ(table[0], (store::HighScoreEntry{"Bob", "300", "1"}));
  EXPECT_EQ(table[1], (store::HighScoreEntry{"Ann", "200", "1"}));
  EXPECT_EQ(table[2].score, "100");
}

// Two games started together; one ends with a new colour count, then the other in English. The
// settings keep both.
TEST_F(GameFlowsTest, TwoGamesEndingOneAfterTheOtherBothKeepWhatTheyChanged) {
  flows_.LoadSettings();
  EXPECT_EQ(language_, Language::kRussian);
  EXPECT_TRUE(InAnotherGame([this] {
    flows_.LoadSettings();
    EXPECT_EQ(language_, Language::kRussian);
    options_.set_colour_count(8);
    game_.Restore({LanesBoard(), 1, 0, 8});
    dialogs_.answers = {true};
    EXPECT_TRUE(flows_.Close());
  }));
  language_ = Language::kEnglish;
  dialogs_.answers = {true};
  EXPECT_TRUE(flows_.Close());
  engine::Options stored;
  Language language = Language::kRussian;
  settings_.Load(&stored, &language);
  EXPECT_EQ(stored.colour_count(), 8);
  EXPECT_EQ(language, Language::kEnglish);
}

// Two games play on; one reaches a new level and saves it automatically, then the other is
// closed. The first game's automatic save stays for it: killed now, it would still have it.
TEST_F(GameFlowsTest, AnExitLeavesTheAutosaveAnotherGameWroteMeanwhile) {
  engine::PushResult cleared;
  cleared.outcome = engine::PushResult::Outcome::kAccepted;
  cleared.autosave_due = true;
  SetLevel(2);
  flows_.AfterPush(cleared);
  EXPECT_TRUE(InAnotherGame([&] {
    SetLevel(7);
    flows_.AfterPush(cleared);
  }));
  dialogs_.answers = {true};
  EXPECT_TRUE(flows_.Close());
  store::SavedGame left;
  ASSERT_TRUE(store::ReadSavedGame(dir_ / "autosave.sav", &left).ok());
  EXPECT_EQ(left.level, 7);
}

// A saved game's name as long as the file system allows, taken from the list: the save and the
// confirmed overwrite both write it.
TEST_F(GameFlowsTest, TheLongestNameIsSavedAndOverwritten) {
  dialogs_.file = std::string(251, 'n');
  const fs::path file = dir_ / (*dialogs_.file + ".sav");
  SetScore(10);
  flows_.Save();
  SetScore(20);
  dialogs_.answers = {true};
  flows_.Save();
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save", "choose save", "ask 2"}));
  store::SavedGame saved;
  ASSERT_TRUE(store::ReadSavedGame(file, &saved).ok());
  EXPECT_EQ(saved.score, 20);
  EXPECT_TRUE(dialogs_.save_failures.empty());
}

// A save the player asked for that cannot be written is said, with the file and the reason; the
// game goes on as it was, and nothing else is touched.
TEST_F(GameFlowsTest, ASaveThatCannotBeWrittenIsSaid) {
  fs::create_directory(dir_ / "folder.sav");
  SetScore(77);
  const engine::GameState before = game_.state();
  struct Case {
    std::string name;
    int error_number;
  } const kCases[] = {
      {"folder", EISDIR},                     // a folder in the way
      {std::string(252, 'n'), ENAMETOOLONG},  // a name the file system refuses
  };
  for (const Case& c : kCases) {
    log_.clear();
    dialogs_.save_failures.clear();
    dialogs_.file = c.name;
    flows_.Save();
    EXPECT_EQ(log_, (std::vector<std::string>{"choose save", "save failed " + c.name + ".sav"}));
    ASSERT_EQ(dialogs_.save_failures.size(), 1u);
    EXPECT_EQ(dialogs_.save_failures[0].error_number(), c.error_number) << c.name;
    EXPECT_EQ(game_.state().board, before.board);
    EXPECT_EQ(game_.state().score, before.score);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.sav"));
  EXPECT_TRUE(dialogs_.quiet_failures.empty());
}

// Writes made on the player's behalf stay off the screen and are each told once on the side.
TEST_F(GameFlowsTest, FailedWritesTheGameMakesByItselfAreToldQuietly) {
  fs::create_directory(dir_ / "autosave.sav");
  fs::create_directory(dir_ / "scores.dat");
  fs::create_directory(dir_ / "settings");
  engine::PushResult cleared;
  cleared.outcome = engine::PushResult::Outcome::kAccepted;
  cleared.autosave_due = true;
  SetLevel(2);
  flows_.AfterPush(cleared);
  SetScore(500);
  dialogs_.answers = {true};
  EXPECT_TRUE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"not written: the automatic save", "ask 1", "name",
                                            "not written: the high-score table", "records shown",
                                            "not written: the settings", "about"}));
  EXPECT_TRUE(dialogs_.save_failures.empty());
  for (const char* name : {"autosave.sav", "scores.dat", "settings"}) {
    EXPECT_TRUE(fs::is_directory(dir_ / name)) << name;
  }
}

// With no folder for the player's files nothing is written or deleted anywhere, not even in the
// folder the game was started from, and a save says so.
TEST_F(GameFlowsTest, WithoutADataFolderTheStartFolderIsLeftAlone) {
  const fs::path start = fs::current_path();
  fs::current_path(dir_);
  { std::ofstream("autosave.sav") << "kept"; }
  { std::ofstream("game.sav") << "kept"; }
  const store::HighScoreFile no_scores("scores.dat");
  const store::SettingsStore no_settings("settings");
  store::SavedGamesFolder no_saves{fs::path()};
  GameFlows flows(game_, options_, language_, screen_,
                  FlowPorts(dialogs_, no_scores, no_settings, no_saves));
  dialogs_.file = "game";
  flows.Save();
  ASSERT_EQ(dialogs_.save_failures.size(), 1u);
  EXPECT_TRUE(dialogs_.save_failures[0].IsInvalid());
  dialogs_.answers = {true};
  EXPECT_TRUE(flows.Close());
  EXPECT_EQ(Bytes(dir_ / "autosave.sav"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
  EXPECT_EQ(Bytes(dir_ / "game.sav"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
  EXPECT_FALSE(fs::exists(dir_ / "settings"));
  fs::current_path(start);
}

}  // namespace
}  // namespace vantora::ui::testing
