// The program's start-up: the first activation's deal, the switches "T" and "S", the settings
// read at start and stored at the confirmed exit, and what "Symbols" draws.
#include "ui/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "assets/catalogue.h"
#include "base/cp1251.h"
#include "engine/testing/boards.h"
#include "engine/testing/test_board.h"
#include "store/settings_store.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;

class ProgramTest : public GameFixture {
 protected:
  // Whether `shot` shows every opaque pixel of `frame` of the list at board cell (i, j).
  bool CellShows(const assets::Image& shot, int i, int j, ListId id, int frame) {
    return Shows(shot, BoardView::kLeft + 32 * (i - 1), BoardView::kTop + 32 * (j - 1),
                 List(id).frames[frame], /*opaque_only=*/true);
  }

  // Closes the game by its close box and the quit question (the about box follows), and reads
  // the settings it stored.
  void ExitAndLoadSettings(engine::Options* stored, Language* language) {
    CloseRequest();
    TapIn(program().confirm_dialog(), platform::kVkReturn);
    TapIn(program().about_box(), platform::kVkReturn);
    Pump();
    ASSERT_TRUE(app().terminated());
    store::SettingsStore(config_dir() / "settings").Load(stored, language);
  }
};

TEST_F(ProgramTest, StartsWithAFirstGameDealt) {
  Start();
  const assets::Image shot = Shot();
  EXPECT_EQ(shot.width, MainWindow::kWidth);
  EXPECT_EQ(shot.height, MainWindow::kHeight);
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_EQ(ScoreOnPanel(), "0");
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));
  // Five colours: the ring of colours 1 to 5 and nothing else in the field.
  EXPECT_EQ(engine::testing::FieldPicture(game().board()), engine::testing::FieldPictureOf(R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . 5 . . . . . .
    . . . 4 . . 1 . . .
    . . . . 3 2 . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)"));
  // The board picture shows the still block of colour 1 at (10, 9): every opaque pixel of its
  // frame, and the red face in the middle.
  const assets::Image& red = List(ListId::kBlocks).frames[0];
  int opaque = 0;
  for (int y = 0; y < red.height; ++y) {
    for (int x = 0; x < red.width; ++x) opaque += assets::AlphaOf(red.At(x, y)) == 255;
  }
  EXPECT_GT(opaque, 500);
  EXPECT_TRUE(CellShows(shot, 10, 9, ListId::kBlocks, 0));
  EXPECT_EQ(shot.At(BoardView::kLeft + 32 * 9 + 16, BoardView::kTop + 32 * 8 + 16),
            assets::Rgb(192, 0, 0));
}

TEST(Switches, WholeArgumentMatchesOnly) {
  struct Case {
    std::vector<std::string> args;
    bool t, s;
  };
  const Case kCases[] = {
      {{"t"}, true, false},   {{"T"}, true, false},       {{"S"}, false, true},
      {{"s"}, false, true},   {{"T", "S"}, false, false}, {{"-T"}, false, false},
      {{"/T"}, false, false}, {{"TS"}, false, false},     {{}, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
    EXPECT_EQ(IsSwitch(c.args, 'T'), c.t);
    EXPECT_EQ(IsSwitch(c.args, 'S'), c.s);
  }
}

TEST_F(ProgramTest, SwitchTSlowsTheSlide) {
  Start({"t"});
  EXPECT_EQ(main_window().step_delay(), MainWindow::kSlowStepDelay);
  EXPECT_TRUE(program().options().sound_effects());
  EXPECT_TRUE(program().sound().is_open());
}

// A slide shows each step and then pauses on it, so that on the game's clock the steps follow each
// other exactly the step delay apart: the 18 steps of three blocks pushed across the field.
class SlidePaceTest : public ProgramTest {
 protected:
  void ExpectPace(std::vector<std::string> args, double delay_ms) {
    Start(std::move(args));
    SetBoard(engine::testing::SlideBoard());
    Pump();
    std::vector<int> presents;  // the main window's frames as each pause began
    clock().on_sleep = [&](platform::Clock::Time) {
      presents.push_back(desktop().PresentCount(main_window()));
    };
    const std::size_t before = clock().sleeps.size();
    QueueClickCell(engine::testing::kSlideCell);
    Pump();
    clock().on_sleep = nullptr;
    const std::vector<platform::Clock::Time> pauses(clock().sleeps.begin() + before,
                                                    clock().sleeps.end());
    ASSERT_EQ(pauses.size(), 18u);
    for (std::size_t k = 1; k < pauses.size(); ++k) {
      EXPECT_DOUBLE_EQ(clock().Ms(pauses[k]) - clock().Ms(pauses[k - 1]), delay_ms) << k;
      EXPECT_GT(presents[k], presents[k - 1]) << "step " << k << " paused on unshown";
    }
  }
};

TEST_F(SlidePaceTest, StepsAreTwentyMillisecondsApart) { ExpectPace({}, 20); }

TEST_F(SlidePaceTest, StepsAreHalfASecondApartWithSwitchT) { ExpectPace({"T"}, 500); }

TEST_F(ProgramTest, SwitchSTurnsSoundOffWithoutOpeningTheDevice) {
  Start({"s"});
  EXPECT_EQ(main_window().step_delay(), MainWindow::kNormalStepDelay);
  EXPECT_FALSE(program().options().sound_effects());
  EXPECT_FALSE(program().sound().is_open());
}

TEST_F(ProgramTest, TwoArgumentsAreNoSwitch) {
  Start({"T", "S"});
  EXPECT_EQ(main_window().step_delay(), MainWindow::kNormalStepDelay);
  EXPECT_TRUE(program().options().sound_effects());
  EXPECT_TRUE(program().sound().is_open());
}

// A device lost later (its server gone) is told from its own thread; the player hears of it
// once, from the event loop, as of a device that cannot open, and input wakes it no more.
TEST_F(ProgramTest, ASoundDeviceLostLaterIsToldOnceFromTheLoop) {
  Start();
  ASSERT_TRUE(program().sound().is_open());
  Move(CellX(8), CellY(2));
  Pump();
  const int wakes = null_sound().wakes();
  EXPECT_GT(wakes, 0);
  WhenMessageShows();
  std::thread([this] { null_sound().Lose(Status::Unavailable("the server went away")); }).join();
  EXPECT_TRUE(messages_seen_.empty());  // not before the loop runs
  Pump();
  ASSERT_EQ(messages_seen_.size(), 1u);
  EXPECT_EQ(messages_seen_[0].lines[0].rfind(Utf8ToCp1251("Звуковые эффекты").value(), 0), 0u);
  EXPECT_FALSE(program().sound().is_open());
  Pump();
  EXPECT_EQ(messages_seen_.size(), 1u);
}

TEST_F(ProgramTest, SettingsAreReadAtStartAndWrittenAtTheConfirmedExit) {
  std::filesystem::create_directories(config_dir());
  {
    std::ofstream(config_dir() / "settings")
        << "# mine\nColors=7\nSoundEffects=1\nLanguage=1\nValidContacts=9\n";
  }
  Start({"S"});
  EXPECT_EQ(program().language(), Language::kEnglish);
  EXPECT_EQ(game().state().colour_count, 7);
  EXPECT_EQ(program().options().contact_rule(), engine::ContactRule::kBoth);
  EXPECT_FALSE(program().options().sound_effects());  // the switch, after the settings
  // Missing values are written at once; nothing else changes before the exit.
  std::ifstream in(config_dir() / "settings");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("# mine"), std::string::npos);
  EXPECT_NE(text.find("ShowNext=1"), std::string::npos);
  EXPECT_NE(text.find("SoundEffects=1"), std::string::npos);

  engine::Options stored;
  Language language = Language::kRussian;
  ASSERT_NO_FATAL_FAILURE(ExitAndLoadSettings(&stored, &language));
  EXPECT_FALSE(stored.sound_effects());
  EXPECT_EQ(stored.colour_count(), 7);
  EXPECT_EQ(stored.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_EQ(language, Language::kEnglish);
}

// "FullScreen=1" starts the game in full screen; F11 switches in any window, the dialogs show
// within the main window meanwhile, and the choice is stored at the confirmed exit.
TEST_F(ProgramTest, FullScreenComesFromTheSettingsAndItsKeyAndIsStoredAtTheExit) {
  std::filesystem::create_directories(config_dir());
  { std::ofstream(config_dir() / "settings") << "FullScreen=1\n"; }
  Start();
  EXPECT_TRUE(desktop().FullScreen(main_window()));
  EXPECT_EQ(Shot().width, 1920) << "the whole of the null desktop's screen";

  Tap(MainWindow::kFullScreenKey);
  Pump();
  EXPECT_FALSE(desktop().FullScreen(main_window()));
  EXPECT_FALSE(program().options().full_screen());
  // In the options dialog, where the key works too: the dialog moves into the main window.
  bool composed = false;
  WhenShown(program().options_dialog(), [&] {
    TapIn(program().options_dialog(), MainWindow::kFullScreenKey);
    TapIn(program().options_dialog(), platform::kVkEscape);
  });
  program().options_dialog().on_key_up =
      [&, up = program().options_dialog().on_key_up](platform::Key key) {
        composed = program().options_dialog().composed_within();
        up(key);
      };
  Tap(platform::KeyF(5));
  Pump();
  EXPECT_TRUE(composed);
  EXPECT_TRUE(desktop().FullScreen(main_window()));

  engine::Options stored;
  Language language = Language::kRussian;
  ASSERT_NO_FATAL_FAILURE(ExitAndLoadSettings(&stored, &language));
  EXPECT_TRUE(stored.full_screen());
}

// "Symbols" in the settings file picks the block list for every block the board draws, the next
// block and the hover arrows included; without it the board is drawn as it always was.
TEST_F(ProgramTest, TheSymbolsSettingPicksTheBlockListOfTheWholeBoard) {
  for (int symbols : {1, 0}) {
    SCOPED_TRACE(symbols);
    std::filesystem::create_directories(config_dir());
    std::ofstream(config_dir() / "settings") << "# by hand\nSymbols=" << symbols << "\n";
    Start();
    ASSERT_EQ(program().options().symbols(), symbols == 1);
    // The pointer on the top lane of a column with room: its blocks get arrows.
    for (int column = 4; column <= 13; ++column) {
      Move(CellX(column), CellY(1));
      Pump();
      if (game().board().at(column, 1).direction != engine::Direction::kNone) break;
    }
    const ListId shown = symbols == 1 ? ListId::kBlocksSymbols : ListId::kBlocks;
    const ListId other = symbols == 1 ? ListId::kBlocks : ListId::kBlocksSymbols;
    const assets::Image shot = Shot();
    int blocks = 0, arrows = 0;
    for (int i = 1; i <= 16; ++i) {
      for (int j = 1; j <= 16; ++j) {
        const engine::CellLook look = engine::LookOfCell(game().board(), i, j, true);
        if (look.kind != engine::CellLook::Kind::kBlock) continue;
        SCOPED_TRACE(::testing::Message() << "cell " << i << "," << j);
        ++blocks;
        arrows += look.frame % assets::kArrowStates != 0;
        EXPECT_TRUE(CellShows(shot, i, j, shown, look.frame));
        EXPECT_FALSE(CellShows(shot, i, j, other, look.frame));
      }
    }
    EXPECT_GT(blocks, 120);  // the lanes, the next block and the field's first blocks
    EXPECT_GT(arrows, 0);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace vantora::ui::testing
