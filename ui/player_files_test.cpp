// The player's files through the real windows: the automatic save at a new level.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_io.h"
#include "engine/testing/test_board.h"
#include "store/saved_game.h"
#include "store/testing/stopped_game.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

// A field holding two blocks of colour 1 at the right end of row 5, and a colour-1 block at the
// left lane's entry to that row: the push clears the field.
engine::Board ClearingPushBoard() {
  engine::Board board = engine::testing::LanesBoard();
  board.at(12, 5) = engine::testing::Block(1);
  board.at(13, 5) = engine::testing::Block(1);
  board.at(3, 5).colour = engine::BlockColour(1);
  return board;
}

class PlayerFilesTest : public GameFixture {};

TEST_F(PlayerFilesTest, AClearedFieldSavesTheNewLevelWithItsBonusWhenAutosaveIsOn) {
  for (bool autosave : {false, true}) {
    SCOPED_TRACE(autosave);
    Start();
    const std::filesystem::path file = data_dir() / "autosave.sav";
    EXPECT_FALSE(std::filesystem::exists(file)) << "a new game never saves";
    program().options().set_autosave(autosave);
    SetBoard(ClearingPushBoard());
    QueueClickCell(3, 5);
    Pump();
    ASSERT_EQ(game().LevelText(), "2");
    ASSERT_EQ(game().ScoreText(), "153");  // 3 for the group, 150 for the level
    store::SavedGame saved;
    EXPECT_EQ(store::ReadSavedGame(file, &saved).ok(), autosave);
    if (autosave) {
      EXPECT_EQ(saved.level, 2);
      EXPECT_EQ(saved.score, 153);
      EXPECT_EQ(saved.board, game().board());
    }
    // Killing the game keeps the file for the next run.
    TearDown();
    SetUp();
  }
}

// A saved game copied in from a system that names files in Windows-1251: the file dialog lists it
// under its letters, loads it, and saves over it under its own bytes, asking first; no file of
// another name appears.
TEST_F(PlayerFilesTest, ASavedGameNamedInWindows1251IsListedLoadedAndSavedOver) {
  const std::string bytes = "\xC8\xE3\xF0\xE0";  // "Игра"
  const std::filesystem::path file = data_dir() / (bytes + ".sav");
  Start();
  Pump();
  store::SavedGame stored;
  stored.board = engine::testing::LanesBoard();
  stored.level = 7;
  stored.score = 4321;
  ASSERT_TRUE(WriteFileAtomic(file, store::EncodeSavedGame(stored)).ok());
  auto& files = program().file_dialog();
  std::vector<std::string> listed;
  // The first row, then Enter.
  WhenShown(files, [this, &files, &listed] {
    for (const store::SavedGameFile& f : files.files()) listed.push_back(f.name);
    testing::Press(files, platform::MouseButton::kLeft, 20, 60);
    testing::Release(files, platform::MouseButton::kLeft, 20, 60);
    TapIn(files, platform::kVkReturn);
  });
  Tap(platform::KeyF(3));
  Pump();
  EXPECT_EQ(listed, std::vector<std::string>{Utf8ToCp1251("Игра").value()});
  EXPECT_EQ(game().LevelText(), "7");
  EXPECT_EQ(game().ScoreText(), "4321");

  SetScore(5555);
  WhenShown(program().confirm_dialog(),
            [this] { TapIn(program().confirm_dialog(), platform::kVkReturn); });
  Tap(platform::KeyF(2));
  Pump();
  EXPECT_EQ(confirmations_, 1);  // the overwrite question
  store::SavedGame read;
  ASSERT_TRUE(store::ReadSavedGame(file, &read).ok());
  EXPECT_EQ(read.score, 5555);
  int saved_games = 0;
  for (const auto& e : std::filesystem::directory_iterator(data_dir())) {
    if (e.path().extension() == ".sav") ++saved_games;
  }
  EXPECT_EQ(saved_games, 1);
}

// Another game is stopped while it holds the folder of saved games. The save the player asks
// for waits for it, a while and no longer, and meanwhile the window is shown again whenever the
// desktop asks; the keys pressed meanwhile start nothing during it. Then the save is said as not
// written, in the message window, which takes the keyboard: a key pressed before it showed does
// nothing there.
TEST_F(PlayerFilesTest, ASaveWaitingForAStoppedGameKeepsTheWindowDrawnAndTheKeysWaiting) {
  Start();
  Pump();
  // The table is there, so the records the key shows need no write.
  store::HighScoreFile(data_dir() / "scores.dat").Load();
  store::testing::StoppedGame other(data_dir());
  ASSERT_TRUE(other.stopped());
  auto& files = program().file_dialog();
  WhenShown(files, [this, &files] {
    TypeIn(files, "mine");
    TapIn(files, platform::kVkReturn);
  });
  const assets::Image before = Shot();
  int pauses = 0;
  bool shown_again = false;
  bool records_during_the_wait = false;
  desktop().on_pause = [&](int) {
    if (++pauses == 1) {
      desktop().Expose(main_window());
      Tap(platform::KeyF(4));
    } else if (pauses == 2) {
      // Before a look that draws the window anew.
      shown_again = desktop().Presented(main_window()).pixels == before.pixels;
      records_during_the_wait = RecordsShown();
    }
  };
  WhenMessageShows();
  const auto start = std::chrono::steady_clock::now();
  ::testing::internal::CaptureStderr();
  Tap(platform::KeyF(2));
  Pump();
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto waited = std::chrono::steady_clock::now() - start;
  desktop().on_pause = nullptr;
  EXPECT_GT(pauses, 1);
  EXPECT_TRUE(shown_again);
  EXPECT_FALSE(records_during_the_wait);
  EXPECT_FALSE(RecordsShown());
  EXPECT_GE(waited, LockWait::kLimit);
  EXPECT_LT(waited, LockWait::kLimit + std::chrono::seconds(1));
  ASSERT_EQ(messages_seen_.size(), 1u);
  EXPECT_NE(said.find((data_dir() / "mine.sav").string()), std::string::npos) << said;
  std::string told;
  for (const std::string& line : messages_seen_[0].lines) told += line + " ";
  EXPECT_NE(told.find(Utf8ToCp1251("Другая запущенная Вантора").value()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data_dir() / "mine.sav"));
}

// SIGTERM while a save waits for a stopped game: the wait ends at once, nothing is written,
// nothing is said, and the run ends.
TEST_F(PlayerFilesTest, AQuitRequestEndsAWaitForAStoppedGame) {
  Start();
  Pump();
  store::testing::StoppedGame other(data_dir());
  ASSERT_TRUE(other.stopped());
  auto& files = program().file_dialog();
  WhenShown(files, [this, &files] {
    TypeIn(files, "mine");
    TapIn(files, platform::kVkReturn);
  });
  WhenMessageShows();
  int pauses = 0;
  desktop().on_pause = [&](int) {
    if (++pauses == 1) desktop().Quit();
  };
  const auto start = std::chrono::steady_clock::now();
  Tap(platform::KeyF(2));
  Pump();
  desktop().on_pause = nullptr;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(app().terminated());
  EXPECT_TRUE(messages_seen_.empty());
  EXPECT_FALSE(std::filesystem::exists(data_dir() / "mine.sav"));
}

// A game starting while another is stopped holding the settings' folder does not wait for it to
// show the board: the settings are read without the lock, and only the defaults the file lacks
// wait, with the board shown, and are then written at the exit instead.
TEST_F(PlayerFilesTest, AGameStartsWithoutWaitingForAStoppedGame) {
  std::filesystem::create_directories(config_dir());
  std::optional<store::testing::StoppedGame> other;
  other.emplace(config_dir());
  ASSERT_TRUE(other->stopped());
  int pauses = 0;
  std::optional<assets::Image> at_the_first_pause;
  std::string level_then;
  desktop().on_pause = [&](int) {
    if (++pauses > 1) return;
    at_the_first_pause = desktop().Presented(main_window());
    level_then = game().LevelText();
  };
  ::testing::internal::CaptureStderr();
  Start();
  Pump();
  const std::string said = ::testing::internal::GetCapturedStderr();
  desktop().on_pause = nullptr;
  ASSERT_TRUE(at_the_first_pause.has_value());
  EXPECT_EQ(level_then, "1");
  EXPECT_EQ(at_the_first_pause->pixels, Shot().pixels);  // the board, dealt and shown
  EXPECT_NE(said.find("the settings' defaults"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(config_dir() / "settings"));
  other->GoOn();
  NameIs("");
  WhenShown(program().confirm_dialog(),
            [this] { TapIn(program().confirm_dialog(), platform::kVkReturn); });
  WhenShown(program().about_box(), [this] { TapIn(program().about_box(), platform::kVkReturn); });
  CloseRequest();
  Pump();
  std::vector<std::uint8_t> settings;
  ASSERT_TRUE(ReadFileBytes(config_dir() / "settings", 1 << 16, &settings).ok());
  EXPECT_NE(std::string(settings.begin(), settings.end()).find("Colors=5\n"), std::string::npos);
}

}  // namespace
}  // namespace vantora::ui::testing
