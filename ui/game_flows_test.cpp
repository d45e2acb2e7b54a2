// The game's flows over fake dialogs and a fake screen, with real files in a scratch folder:
// saving and loading, the high-score check, the automatic save, the records and the closing
// sequence.
#include "ui/game_flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/testing/test_board.h"
#include "store/saved_game.h"
#include "ui/testing/flows_fixture.h"

namespace vantora::ui::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::LanesBoard;

// The full-screen key switches the screen and keeps the choice for the exit only when the screen
// switched; the start switches only when the settings ask for full screen.
TEST_F(GameFlowsTest, FullScreenFollowsItsKeyAndTheSettings) {
  // Nothing has asked for full screen yet, so applying the setting must not touch the screen at
  // all: even a call that changed nothing would show in the log.
  flows_.ApplyFullScreen();
  EXPECT_TRUE(log_.empty());
  flows_.ToggleFullScreen();
  EXPECT_TRUE(screen_.full_screen);
  EXPECT_TRUE(options_.full_screen());
  flows_.ToggleFullScreen();
  EXPECT_FALSE(options_.full_screen());
  EXPECT_EQ(log_, (std::vector<std::string>{"full screen", "window"}));

  // From here the fake screen refuses to switch but still logs the attempt, which is how the check
  // on the log below tells a failed try from no try.
  screen_.full_screen_works = false;
  flows_.ToggleFullScreen();
  EXPECT_FALSE(options_.full_screen()) << "a desktop without full screen keeps the setting";
  options_.set_full_screen(true);
  log_.clear();
  flows_.ApplyFullScreen();
  EXPECT_EQ(log_, (std::vector<std::string>{"full screen"}));
  EXPECT_TRUE(options_.full_screen()) << "the stored choice stays for a desktop that has one";

  // Stored at the exit as the other settings, and only when this run changed it.
  flows_.LoadSettings();
  // This press still meets the screen that cannot switch, so it must not count. The press after
  // it, with the screen working again, is the one that leaves a choice for the exit to store.
  flows_.ToggleFullScreen();
  screen_.full_screen_works = true;
  flows_.ToggleFullScreen();
  dialogs_.answers = {true};
  ASSERT_TRUE(flows_.Close());
  // Read into fresh objects, so the check sees what the exit wrote and not the options still in
  // memory.
  engine::Options stored;
  Language language;
  settings_.Read(&stored, &language);
  EXPECT_TRUE(stored.full_screen());
}

TEST_F(GameFlowsTest, SaveAsksBeforeReplacingAFileAndCancelLeavesItByteForByte) {
  SetLevel(4);
  SetScore(1234);
  // The dialog gives a bare name; the flow adds the extension, so "game" becomes game.sav.
  dialogs_.file = "game";
  flows_.Save();
  const fs::path file = dir_ / "game.sav";
  ASSERT_EQ(Bytes(file).size(), store::kSavedGameBytes);
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save"}));  // a new name asks nothing

  const std::vector<std::uint8_t> before = Bytes(file);
  // A score unlike the 1234 in the file makes a write despite the refusal show up in the byte
  // comparison.
  SetScore(99);
  log_.clear();
  dialogs_.answers = {false};
  flows_.Save();
  EXPECT_EQ(log_, (std::vector<std::string>{"choose save", "ask 2"}));
  EXPECT_EQ(Bytes(file), before);

  // The same choice with a yes replaces the file: 99 now, with the level still 4.
  dialogs_.answers = {true};
  flows_.Save();
  store::SavedGame saved;
  ASSERT_TRUE(store::ReadSavedGame(file, &saved).ok());
  EXPECT_EQ(saved.score, 99);
  EXPECT_EQ(saved.level, 4);
}

TEST_F(GameFlowsTest, CancelledOrEmptyChoicesSaveAndLoadNothing) {
  // No value stands for a cancelled dialog, the empty string for OK with no file named; both must
  // end the flow right after the dialog.
  for (std::optional<std::string> choice : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    dialogs_.file = choice;
    flows_.Save();
    const engine::Board before = game_.board();
    flows_.Load();
    EXPECT_EQ(game_.board(), before);
  }
  // An empty name must not turn into a file that is nothing but the extension.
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
  // Makes sure there is a step to lose; otherwise the undo checks after the load would pass
  // without proving anything.
  ASSERT_TRUE(game_.CanUndo());
  dialogs_.file = "old";
  flows_.Load();

  const engine::GameState& s = game_.state();
  EXPECT_EQ(s.board, saved.board);
  EXPECT_EQ(s.level.value(), 12);
  EXPECT_EQ(s.score.value(), 777);
  EXPECT_EQ(s.colour_count, 3);
  // The file's 3 colours belong to the loaded game alone: the player's own option stays at 5.
  EXPECT_EQ(options_.colour_count(), 5);
  EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_FALSE(game_.CanUndo());
  // Undo is called even though it is not offered: it must refuse, and the board is compared once
  // more in case it changed something anyway.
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
  // Three kinds of failure: a file whose contents are refused, a name with no file behind it, and
  // a folder standing where the file should be.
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
  // The result is built by hand, so the step after a push can be tested without playing a level to
  // its end.
  engine::PushResult cleared;
  cleared.outcome = engine::PushResult::Outcome::kAccepted;
  cleared.level_cleared = true;
  cleared.autosave_due = true;

  options_.set_autosave(false);
  flows_.AfterPush(cleared);
  EXPECT_FALSE(fs::exists(autosave));

  options_.set_autosave(true);
  // The option alone is not enough: with the level cleared but no save due, still no file appears.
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
    // Without the file the table starts from its defaults again, where 101 takes the first row;
    // otherwise each later round would meet the 101 of the round before.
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
  // A tie does not rank: a result must beat the tenth row, so no name is asked.
  EXPECT_FALSE(flows_.CheckHighScore());
  EXPECT_TRUE(log_.empty());
}

TEST_F(GameFlowsTest, ClosingAsksFirstThenRecordsSettingsAutosaveAndAboutInThatOrder) {
  const fs::path autosave = dir_ / "autosave.sav";
  flows_.Autosave();
  ASSERT_TRUE(fs::exists(autosave));
  SetScore(500);
  // A refusal must come before any effect: no name asked, the automatic save still there and no
  // settings written.
  dialogs_.answers = {false};
  EXPECT_FALSE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"ask 1"}));
  EXPECT_TRUE(fs::exists(autosave));
  EXPECT_FALSE(fs::exists(dir_ / "settings"));

  log_.clear();
  dialogs_.answers = {true};
  // Changes the game in play and leaves the option alone, so the 7 read back below shows which of
  // the two the exit stores.
  SetColours(7);
  EXPECT_TRUE(flows_.Close());
  EXPECT_EQ(log_, (std::vector<std::string>{"ask 1", "name", "records shown", "about"}));
  EXPECT_FALSE(fs::exists(autosave));
  engine::Options stored;
  // Starts as English, so the Russian expected below can only come from the load.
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
  // The name in the log shows that the offer comes before the deal: 95 ranks, while the new game's
  // 0 would not.
  flows_.NewGame(/*asked=*/true);
  EXPECT_EQ(game_.state().score.value(), 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "ask 0", "prepare 0", "ask 0", "name",
                                            "records shown"}));
  log_.clear();
  flows_.NewGame(/*asked=*/false);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0"}));
}

TEST_F(GameFlowsTest, AFolderThatCannotTakeTheTableKeepsTheRecordsForTheRun) {
  // A folder standing where the table's file should be: it can be neither read nor replaced.
  fs::create_directory(dir_ / "scores.dat");
  dialogs_.typed_name = "Ann";
  SetScore(500);
  // True means that the result ranked and a name was asked for, not that the file took it; here
  // the write cannot succeed.
  EXPECT_TRUE(flows_.CheckHighScore());
  flows_.ToggleRecords();
  EXPECT_EQ(screen_.shown_table[0].name, "Ann");
  // Below Ann's 500, so Bob must come second, and both results have to be held at once, not just
  // the latest.
  SetScore(400);
  dialogs_.typed_name = "Bob";
  EXPECT_TRUE(flows_.CheckHighScore());
  // The table is still up from the earlier call, so this one hides it and the next shows it
  // afresh, now with Bob.
  flows_.ToggleRecords();
  flows_.ToggleRecords();
  EXPECT_EQ(screen_.shown_table[0].name, "Ann");
  EXPECT_EQ(screen_.shown_table[1].name, "Bob");
  EXPECT_TRUE(fs::is_directory(dir_ / "scores.dat"));
}

}  // namespace
}  // namespace vantora::ui::testing
