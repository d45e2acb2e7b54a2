// The game's flows over fake dialogs and a fake screen, with real files in a scratch folder:
// saving and loading, the high-score check, the automatic save and the closing sequence.
#include "ui/game_flows.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <functional>

#include "base/file_io.h"
#include "engine/test_board.h"
#include "store/saved_game.h"

namespace vantora::ui {
namespace {

namespace fs = std::filesystem;
using engine::testing::LanesBoard;

class FakeScreen : public Screen {
 public:
  void ToggleRecords(const store::HighScoreTable& table) override {
    shown_table = table;
    records = !records;
    log.push_back(records ? "records shown" : "records hidden");
  }
  bool ShowGameOverAndWait() override {
    log.push_back("game over");
    return true;
  }
  void RedrawGame() override { log.push_back("redraw"); }
  void RedrawNextBlock() override { log.push_back("next"); }

  bool records = false;
  store::HighScoreTable shown_table;
  std::vector<std::string>& log;
  explicit FakeScreen(std::vector<std::string>& l) : log(l) {}
};

// Every dialog the flows ask through, answering from queues and logging what was asked.
class FakeDialogs : public DialogPorts {
 public:
  explicit FakeDialogs(std::vector<std::string>& l) : log(l) {}
  void Prepare(assets::Question q) override {
    log.push_back("prepare " + std::to_string(static_cast<int>(q)));
  }
  bool Ask(assets::Question q) override {
    log.push_back("ask " + std::to_string(static_cast<int>(q)));
    const bool ok = answers.empty() ? false : answers.front();
    if (!answers.empty()) answers.pop_front();
    return ok;
  }
  std::string AskName() override {
    log.push_back("name");
    if (while_asking) while_asking();
    return typed_name;
  }
  std::optional<std::string> ChooseFile(assets::FileMode mode) override {
    log.push_back(mode == assets::FileMode::kSave ? "choose save" : "choose load");
    return file;
  }
  bool OpenSound() override {
    log.push_back("sound");
    return sound_opens;
  }
  std::optional<engine::Options> EditOptions(const engine::Options&) override {
    log.push_back("options");
    return edited;
  }
  void ShowAbout() override { log.push_back("about"); }
  void SaveFailed(const fs::path& file, const Status& why) override {
    log.push_back("save failed " + file.filename().string());
    save_failures.push_back(why);
  }
  void WriteFailed(std::string_view what, const Status& why) override {
    log.push_back("not written: " + std::string(what));
    quiet_failures.push_back(why);
  }

  std::vector<std::string>& log;
  std::deque<bool> answers;
  std::string typed_name;
  std::optional<std::string> file;
  bool sound_opens = true;
  std::optional<engine::Options> edited;
  std::vector<Status> save_failures;
  std::vector<Status> quiet_failures;
  // What happens elsewhere while the player types a name.
  std::function<void()> while_asking;
};

class GameFlowsTest : public ::testing::Test {
 protected:
  GameFlowsTest()
      : dir_(fs::temp_directory_path() /
             ("vantora-flows-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        scores_(dir_ / "scores.dat"),
        settings_(dir_ / "settings"),
        saves_(dir_),
        screen_(log_),
        dialogs_(log_),
        flows_(game_, options_, language_, screen_,
               FlowPorts(dialogs_, scores_, settings_, saves_)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    game_.Restore({LanesBoard()});
  }
  ~GameFlowsTest() override { fs::remove_all(dir_); }

  // The game in play changed as a loaded game would change it.
  void Change(const std::function<void(engine::Position&)>& change) {
    engine::Position position = engine::testing::PositionOf(game_.state());
    change(position);
    game_.Restore(position);
  }
  void SetScore(std::int64_t score) {
    Change([=](engine::Position& p) { p.score = score; });
  }
  void SetLevel(std::int64_t level) {
    Change([=](engine::Position& p) { p.level = level; });
  }
  void SetColours(int colours) {
    Change([=](engine::Position& p) { p.colours = colours; });
  }

  std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(file, 1 << 20, &bytes).ok());
    return bytes;
  }

  fs::path dir_;
  std::vector<std::string> log_;
  engine::testing::RecordingView view_;
  engine::SplitMix64 rng_{99};
  engine::Options options_;
  Language language_ = Language::kRussian;
  engine::Game game_{view_, rng_, options_};
  store::HighScoreFile scores_;
  store::SettingsStore settings_;
  store::SavedGamesFolder saves_;
  FakeScreen screen_;
  FakeDialogs dialogs_;
  GameFlows flows_;
};

TEST_F(GameFlowsTest, SaveAsksBeforeReplacingAFileAndCancelLeavesItByteForByte) {
  SetLevel(4);
  SetScore(1234);
  dialogs_.file = "game";
  flows_.Save();
  const fs::path file = dir_ / "game.sav";
  ASSERT_EQ(Bytes(file).size(), store::kSavedGameBytes);
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save"}));  // a new name asks nothing

  const std::vector<std::uint8_t> before = Bytes(file);
  SetScore(99);
  log_.clear();
  dialogs_.answers = {false};
  flows_.Save();
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save", "ask 2"}));
  EXPECT_EQ(Bytes(file), before);

  dialogs_.answers = {true};
  flows_.Save();
  store::SavedGame saved;
  ASSERT_TRUE(store::ReadSavedGame(file, &saved).ok());
  EXPECT_EQ(saved.score, 99);
  EXPECT_EQ(saved.level, 4);
}

TEST_F(GameFlowsTest, CancelledOrEmptyChoicesSaveAndLoadNothing) {
  for (std::optional<std::string> choice : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    dialogs_.file = choice;
    flows_.Save();
    const engine::Board before = game_.board();
    flows_.Load();
    EXPECT_EQ(game_.board(), before);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
  // Nothing asked, and no failure said.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"choose save", "choose load", "choose save", "choose load"}));
}

TEST_F(GameFlowsTest, LoadReplacesTheGameMendsItAndTakesAwayTheUndoStep) {
  store::SavedGame saved;
  saved.board = LanesBoard();
  saved.board.at(8, 8) = engine::testing::Block(3);
  saved.level = 12;
  saved.score = 777;
  saved.colours = 3;
  saved.contact_rule = 2;
  ASSERT_TRUE(store::WriteSavedGame(dir_ / "old.sav", saved).ok());

  // A push has been made: undo would bring back this game's board.
  Change([](engine::Position& p) { p.board.at(7, 10) = engine::testing::Block(1); });
  game_.HoverAt({7, 3});
  ASSERT_TRUE(game_.PushAt({7, 3}).accepted());
  ASSERT_TRUE(game_.CanUndo());
  dialogs_.file = "old";
  flows_.Load();

  const engine::GameState& s = game_.state();
  EXPECT_EQ(s.board, saved.board);
  EXPECT_EQ(s.level.value(), 12);
  EXPECT_EQ(s.score.value(), 777);
  EXPECT_EQ(s.colour_count, 3);
  EXPECT_EQ(options_.colour_count(), 5);
  EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_FALSE(game_.CanUndo());
  EXPECT_FALSE(game_.Undo());
  EXPECT_EQ(s.board, saved.board);
  EXPECT_EQ(log_.back(), "redraw");
}

TEST_F(GameFlowsTest, AFileThatCannotBeReadLeavesTheGameInPlay) {
  const fs::path short_file = dir_ / "short.sav";
  { std::ofstream(short_file) << std::string(2059, '\x01'); }
  fs::create_directory(dir_ / "folder.sav");
  SetScore(50);
  const engine::GameState before = game_.state();
  for (const char* name : {"short", "missing", "folder"}) {
    dialogs_.file = name;
    flows_.Load();
    EXPECT_EQ(game_.state().board, before.board) << name;
    EXPECT_EQ(game_.state().score, before.score) << name;
  }
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "redraw"), 0);
}

TEST_F(GameFlowsTest, AutosaveFollowsTheOptionAndTheEngine) {
  const fs::path autosave = dir_ / "autosave.sav";
  engine::PushResult cleared;
  cleared.outcome = engine::PushResult::Outcome::kAccepted;
  cleared.level_cleared = true;
  cleared.autosave_due = true;

  options_.set_autosave(false);
  flows_.AfterPush(cleared);
  EXPECT_FALSE(fs::exists(autosave));

  options_.set_autosave(true);
  engine::PushResult not_due = cleared;
  not_due.autosave_due = false;
  flows_.AfterPush(not_due);
  EXPECT_FALSE(fs::exists(autosave));

  SetLevel(2);
  SetScore(153);
  flows_.AfterPush(cleared);
  store::SavedGame saved;
  ASSERT_TRUE(store::ReadSavedGame(autosave, &saved).ok());
  EXPECT_EQ(saved.level, 2);
  EXPECT_EQ(saved.score, 153);
}

TEST_F(GameFlowsTest, ARankingResultAsksForANameAndAnEmptyNameGetsTheStandIn) {
  struct Case {
    Language language;
    std::string typed;
    std::string stored;
  } const kCases[] = {
      {Language::kEnglish, "", "Anonimous"},
      {Language::kRussian, "", "\xC0\xED\xEE\xED\xE8\xEC"},
      {Language::kEnglish, std::string(40, 'x'), std::string(30, 'x')},
  };
  for (const Case& c : kCases) {
    fs::remove(dir_ / "scores.dat");
    language_ = c.language;
    dialogs_.typed_name = c.typed;
    SetScore(101);
    SetLevel(3);
    EXPECT_TRUE(flows_.CheckHighScore());
    const store::HighScoreTable table = scores_.Load();
    EXPECT_EQ(table[0].name, c.stored);
    EXPECT_EQ(table[0].score, "101");
    EXPECT_EQ(table[0].level, "3");
  }
  log_.clear();
  SetScore(10);  // equal to the tenth
  EXPECT_FALSE(flows_.CheckHighScore());
  EXPECT_TRUE(log_.empty());
}

TEST_F(GameFlowsTest, ClosingAsksFirstThenRecordsSettingsAutosaveAndAboutInThatOrder) {
  const fs::path autosave = dir_ / "autosave.sav";
  flows_.Autosave();
  ASSERT_TRUE(fs::exists(autosave));
  SetScore(500);
  dialogs_.answers = {false};
  EXPECT_FALSE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"ask 1"}));
  EXPECT_TRUE(fs::exists(autosave));
  EXPECT_FALSE(fs::exists(dir_ / "settings"));

  log_.clear();
  dialogs_.answers = {true};
  SetColours(7);
  EXPECT_TRUE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"ask 1", "name", "records shown", "about"}));
  EXPECT_FALSE(fs::exists(autosave));
  engine::Options stored;
  Language language = Language::kEnglish;
  settings_.Load(&stored, &language);
  EXPECT_EQ(stored.colour_count(), 7);  // the colours in play, not the option
  EXPECT_EQ(language, Language::kRussian);
}

TEST_F(GameFlowsTest, AConfirmedNewGameOffersTheOldOneToTheRecords) {
  SetScore(95);
  dialogs_.answers = {false};
  flows_.NewGame(/*asked=*/true);
  EXPECT_EQ(game_.state().score.value(), 95);
  dialogs_.answers = {true};
  flows_.NewGame(/*asked=*/true);
  EXPECT_EQ(game_.state().score.value(), 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "ask 0", "prepare 0", "ask 0", "name",
                                            "records shown"}));
  log_.clear();
  flows_.NewGame(/*asked=*/false);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0"}));
}

}  // namespace
}  // namespace vantora::ui

namespace vantora::ui {
namespace {

class OptionsFlowTest : public GameFlowsTest {
 protected:
  engine::Options With(int colours, int sound, int next, int autosave, int rule) {
    engine::Options o;
    o.set_colour_count(colours);
    o.set_sound_effects(sound == 1);
    o.set_show_next(next == 1);
    o.set_autosave(autosave == 1);
    o.set_contact_rule(engine::ContactRuleFromCode(rule));
    return o;
  }
  void Play() {
    SetScore(321);
    SetColours(5);
  }
};

TEST_F(OptionsFlowTest, CancelAfterChangingAllFiveKeepsEverything) {
  Play();
  const engine::Options before = options_;
  dialogs_.edited = std::nullopt;
  flows_.EditOptions();
  EXPECT_EQ(options_, before);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options"}));
}

TEST_F(OptionsFlowTest, SwitchesAloneApplyWithoutAQuestionAndReopenTheSound) {
  Play();
  dialogs_.edited = With(5, 1, 0, 0, 0);
  flows_.EditOptions();
  EXPECT_EQ(options_, *dialogs_.edited);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next", "sound"}));
  EXPECT_EQ(game_.state().score.value(), 321);

  log_.clear();
  dialogs_.edited = With(5, 0, 1, 1, 0);  // sound off: the device is left alone
  flows_.EditOptions();
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next"}));
}

TEST_F(OptionsFlowTest, AChangedRuleAsksAndANewGameKeepsTheColoursWhenOnlyTheRuleChanged) {
  Play();
  dialogs_.edited = With(5, 0, 1, 1, 2);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next", "ask 0"}));
  EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_EQ(game_.state().score.value(), 0);  // a new game, without the records
  EXPECT_EQ(game_.state().colour_count, 5);
}

TEST_F(OptionsFlowTest, ANewColourCountStartsANewGameWithIt) {
  Play();
  dialogs_.edited = With(8, 0, 1, 1, 0);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_EQ(game_.state().colour_count, 8);
  EXPECT_EQ(game_.state().score.value(), 0);
}

TEST_F(OptionsFlowTest, ADeclinedQuestionPutsAllFiveBack) {
  Play();
  const engine::Options before = options_;
  dialogs_.edited = With(9, 0, 0, 0, 1);
  dialogs_.answers = {false};
  flows_.EditOptions();
  EXPECT_EQ(options_, before);
  EXPECT_EQ(game_.state().score.value(), 321);
  EXPECT_EQ(game_.state().colour_count, 5);
  EXPECT_EQ(log_.back(), "next");
}

TEST_F(OptionsFlowTest, ASoundDeviceThatCannotOpenTurnsSoundOffAndTheRestApplies) {
  Play();
  dialogs_.sound_opens = false;
  dialogs_.edited = With(7, 1, 1, 1, 0);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_FALSE(options_.sound_effects());
  EXPECT_EQ(game_.state().colour_count, 7);
}

}  // namespace
}  // namespace vantora::ui

namespace vantora::ui {
namespace {

TEST_F(GameFlowsTest, AFolderThatCannotTakeTheTableKeepsTheRecordsForTheRun) {
  // A folder standing where the table's file should be: it can be neither read nor replaced.
  fs::create_directory(dir_ / "scores.dat");
  dialogs_.typed_name = "Ann";
  SetScore(500);
  EXPECT_TRUE(flows_.CheckHighScore());
  flows_.ToggleRecords();
  EXPECT_EQ(screen_.shown_table[0].name, "Ann");
  SetScore(400);
  dialogs_.typed_name = "Bob";
  EXPECT_TRUE(flows_.CheckHighScore());
  flows_.ToggleRecords();
  flows_.ToggleRecords();
  EXPECT_EQ(screen_.shown_table[0].name, "Ann");
  EXPECT_EQ(screen_.shown_table[1].name, "Bob");
  EXPECT_TRUE(fs::is_directory(dir_ / "scores.dat"));
}

}  // namespace
}  // namespace vantora::ui

namespace vantora::ui {
namespace {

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
}  // namespace vantora::ui
