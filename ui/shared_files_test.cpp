// The flows with files that another game shares or that cannot be written: two games at once,
// names as long as the file system allows, and writes that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "base/file_io.h"
#include "engine/testing/test_board.h"
#include "store/saved_game.h"
#include "store/testing/stopped_game.h"
#include "ui/testing/flows_fixture.h"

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

// Three games end together, over and over, whatever was planted as the old lock file: a link
// leading nowhere or to a device, a folder, a FIFO. Every record is kept.
TEST_F(GameFlowsTest, GamesEndingTogetherKeepEveryRecordWhateverStandsAsTheOldLockFile) {
  const fs::path old_lock = dir_ / kOldLockFileName;
  const std::function<void()> plants[] = {
      [&] { fs::create_symlink(dir_ / "nowhere", old_lock); },
      [&] { fs::create_symlink("/dev/null", old_lock); },
      [&] { fs::create_directory(old_lock); },
      [&] { ASSERT_EQ(::mkfifo(old_lock.c_str(), 0600), 0); },
  };
  for (const auto& plant : plants) {
    fs::remove(dir_ / "scores.dat");
    fs::remove_all(old_lock);
    plant();
    scores_.Load();
    constexpr int kGames = 3, kRecords = 3;
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        for (int r = 0; r < kRecords; ++r) {
          SetScore(1000 + 10 * g + r);
          dialogs_.typed_name = "g" + std::to_string(g) + "r" + std::to_string(r);
          if (!flows_.CheckHighScore() || !dialogs_.quiet_failures.empty()) ::_exit(1);
        }
        ::_exit(0);
      }
      games.push_back(pid);
    }
    for (pid_t pid : games) {
      int status = 0;
      EXPECT_TRUE(::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> kept;
    for (const store::HighScoreEntry& entry : scores_.Load()) kept.push_back(entry.name);
    std::sort(kept.begin(), kept.end() - 1);
    EXPECT_EQ(kept, (std::vector<std::string>{"g0r0", "g0r1", "g0r2", "g1r0", "g1r1", "g1r2",
                                              "g2r0", "g2r1", "g2r2", "Quillmont"}));
  }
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

// Another game is stopped while it holds the folder's lock (a debugger, a suspended terminal).
// A save the player asked for is said as not written, because another game holds the folder,
// after the wait and no longer; the game in play is unchanged.
TEST_F(GameFlowsTest, ASaveWhileAnotherGameIsStoppedInTheFolderIsSaidAsNotWritten) {
  SetScore(77);
  const engine::GameState before = game_.state();
  store::testing::StoppedGame other(dir_);
  ASSERT_TRUE(other.stopped());
  dialogs_.file = "mine";
  const auto start = std::chrono::steady_clock::now();
  flows_.Save();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save", "save failed mine.sav"}));
  ASSERT_EQ(dialogs_.save_failures.size(), 1u);
  EXPECT_TRUE(dialogs_.save_failures[0].IsBusy());
  EXPECT_FALSE(fs::exists(dir_ / "mine.sav"));
  EXPECT_EQ(game_.state().board, before.board);
  EXPECT_EQ(game_.state().score, before.score);
}

// Records entered while another game is stopped holding the folder stay in the table the game
// shows, and reach the file with the next write of the table, or else at the exit, once that game
// has gone on.
TEST_F(GameFlowsTest, RecordsEnteredWhileAnotherGameIsStoppedReachTheFileLater) {
  for (const bool another_record : {true, false}) {
    SCOPED_TRACE(another_record ? "at the next record" : "at the exit");
    fs::remove(dir_ / "scores.dat");
    scores_.Load();
    std::optional<store::testing::StoppedGame> other;
    other.emplace(dir_);
    ASSERT_TRUE(other->stopped());
    SetScore(500);
    dialogs_.typed_name = "Ann";
    EXPECT_TRUE(flows_.CheckHighScore());
    ASSERT_EQ(dialogs_.quiet_failures.size(), 1u);
    EXPECT_TRUE(dialogs_.quiet_failures[0].IsBusy());
    SetScore(400);
    dialogs_.typed_name = "Bob";
    EXPECT_TRUE(flows_.CheckHighScore());
    flows_.ToggleRecords();
    EXPECT_EQ(screen_.shown_table[0], (store::HighScoreEntry{"Ann", "500", "1"}));
    EXPECT_EQ(screen_.shown_table[1], (store::HighScoreEntry{"Bob", "400", "1"}));
    flows_.ToggleRecords();
    EXPECT_EQ(scores_.Load()[0].score, "100");  // not in the file yet
    other->GoOn();

    if (another_record) {
      SetScore(300);
      dialogs_.typed_name = "Cy";
      EXPECT_TRUE(flows_.CheckHighScore());
    } else {
      SetScore(0);
      dialogs_.answers = {true};
      EXPECT_TRUE(flows_.Close());
    }
    const store::HighScoreTable table = scores_.Load();
    EXPECT_EQ(table[0], (store::HighScoreEntry{"Ann", "500", "1"}));
    EXPECT_EQ(table[1], (store::HighScoreEntry{"Bob", "400", "1"}));
    EXPECT_EQ(table[2].score, another_record ? "300" : "100");
    dialogs_.quiet_failures.clear();
  }
}

// The exit is the last chance to keep a record: with the other game still stopped, the table is
// written past its lock, which is said on standard error.
TEST_F(GameFlowsTest, ARecordAtTheExitIsWrittenPastAStoppedGame) {
  scores_.Load();
  store::testing::StoppedGame other(dir_);
  ASSERT_TRUE(other.stopped());
  SetScore(500);
  dialogs_.typed_name = "Ann";
  dialogs_.answers = {true};
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(flows_.Close());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the high scores are written without it"), std::string::npos) << said;
  other.GoOn();
  EXPECT_EQ(scores_.Load()[0], (store::HighScoreEntry{"Ann", "500", "1"}));
}

// The settings at the exit while another game is stopped holding their folder: written after the
// wait, merged but without the lock, which is said on standard error. Not writing them would lose
// them for certain; the stopped game may only write over them if it goes on to write its own.
TEST_F(GameFlowsTest, TheSettingsAtTheExitAreWrittenPastAStoppedGame) {
  flows_.LoadSettings();
  std::ofstream(dir_ / "settings", std::ios::app) << "Kept=1\n";
  store::testing::StoppedGame other(dir_);
  ASSERT_TRUE(other.stopped());
  language_ = Language::kEnglish;
  dialogs_.answers = {true};
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(flows_.Close());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the settings are written without it"), std::string::npos) << said;
  other.GoOn();
  engine::Options stored;
  Language language = Language::kRussian;
  const store::SettingsText text = settings_.Load(&stored, &language);
  EXPECT_EQ(language, Language::kEnglish);
  EXPECT_EQ(text.Get("Kept"), 1);
  for (const Status& failure : dialogs_.quiet_failures) {
    EXPECT_FALSE(failure.message().find("settings") != std::string::npos) << failure.message();
  }
}

// The desktop ends the game (a logout) in the middle of a flow: from that step on nothing is
// asked, shown or written.
TEST_F(GameFlowsTest, AGameTheDesktopEndsWritesNothingMore) {
  flows_.LoadSettings();
  scores_.Load();
  SetLevel(2);
  ASSERT_TRUE(saves_.Write(store::SavedGamesFolder::Autosave(), {}).ok());
  const auto snapshot = [this] {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.is_regular_file()) files[e.path().filename()] = Bytes(e.path());
    }
    return files;
  };
  const auto before = snapshot();
  SetScore(500);
  // While the record's name is asked, at the exit.
  dialogs_.while_asking = [this] { screen_.ending = true; };
  dialogs_.answers = {true};
  language_ = Language::kEnglish;
  EXPECT_TRUE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"ask 1", "name"}));
  // During a push that clears the field.
  engine::PushResult cleared;
  cleared.outcome = engine::PushResult::Outcome::kAccepted;
  cleared.autosave_due = true;
  cleared.no_push_left = true;
  flows_.AfterPush(cleared);
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(dialogs_.quiet_failures.empty());
}

}  // namespace
}  // namespace vantora::ui::testing
