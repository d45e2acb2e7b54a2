// The game's own message window through the real windows: a save that could not be written, the
// sound device that could not be opened, a help page that cannot be shown and the player's
// folders that could not be made, each in the language in force, on a desktop that keeps dialogs
// over the main window and on one that places every window itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "dialogs/message_window.h"
#include "ui/testing/ui_fixture.h"
#include "widgets/bitmap_text.h"

namespace vantora::ui::testing {
namespace {

using dialogs::MessageWindow;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line;
  return all;
}

std::string Cp1251(const std::string& utf8) { return Utf8ToCp1251Shown(utf8); }

class MessagesTest : public GameFixture {
 protected:
  // Every character of every line is drawn in its cell of the window: its glyph, the stand-in,
  // or (a space) black; and the window stands whole over the main window.
  void ExpectDrawnWhole(const SeenMessage& seen) {
    const assets::AssetSet& assets = program().assets();
    for (std::size_t row = 0; row < seen.lines.size(); ++row) {
      const std::string& line = seen.lines[row];
      for (std::size_t k = 0; k < line.size(); ++k) {
        const int x = MessageWindow::kTextX + 16 * static_cast<int>(k);
        const int y = MessageWindow::kTextY + MessageWindow::kLineHeight * static_cast<int>(row);
        const auto glyph = widgets::MessageGlyphFor(static_cast<std::uint8_t>(line[k]));
        if (!glyph) continue;
        const assets::ListId list =
            glyph->list == widgets::GlyphList::kFFont     ? assets::ListId::kFFont
            : glyph->list == widgets::GlyphList::kNumbers ? assets::ListId::kNumbers
                                                          : assets::ListId::kSigns;
        EXPECT_TRUE(ShowsFrame(seen.window, x, y, assets.List(list), glyph->frame))
            << "line " << row << " character " << k;
      }
    }
    const platform::Rect main{0, 0, MainWindow::kWidth, MainWindow::kHeight};
    EXPECT_EQ(seen.on_main.Intersect(main), seen.on_main) << "the message stands over the game";
    EXPECT_LE(std::abs(2 * seen.on_main.x + seen.on_main.w - main.w), 1);
    EXPECT_LE(std::abs(2 * seen.on_main.y + seen.on_main.h - main.h), 1);
    for (const std::string& line : seen.lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(MessageWindow::kColumns));
    }
  }

  // Saves the game under `name`, which a folder takes: the save fails.
  void SaveOverAFolder(const std::string& name) {
    std::filesystem::create_directories(data_dir() / (name + ".sav"));
    auto& files = program().file_dialog();
    const std::function<void()> show = files.on_show;
    files.on_show = [this, &files, show, name] {
      show();
      TypeIn(files, name);
      TapIn(files, platform::kVkReturn);
    };
    Tap(platform::KeyF(2));
    Pump();
    files.on_show = show;
  }
};

TEST_F(MessagesTest, ASaveThatFailedIsSaidOverTheGameInTheLanguageInForce) {
  for (const bool wayland : {false, true}) {
    SCOPED_TRACE(wayland ? "a desktop that places windows itself" : "a desktop that keeps them");
    Start();
    desktop().SetKeepsDialogsOverOwners(!wayland);
    WhenMessageShows();
    const engine::GameState before = game().state();
    const std::filesystem::path file = data_dir() / "mygame.sav";
    SaveOverAFolder("mygame");
    Tap(platform::KeyF(9));  // English
    Pump();
    SaveOverAFolder("mygame");
    ASSERT_EQ(messages_seen_.size(), 2u);
    const std::string words[2][3] = {
        {"Не удалось записать игру в файл", "Под этим именем уже есть папка.",
         "Игра продолжается без изменений."},
        {"The game could not be saved to the file", "A folder of that name is in the way.",
         "The game in play goes on unchanged."}};
    for (int language = 0; language < 2; ++language) {
      const SeenMessage& seen = messages_seen_[language];
      EXPECT_EQ(seen.composed_within, wayland);
      const std::string all = Joined(seen.lines);
      EXPECT_NE(all.find(Cp1251(file.string())), std::string::npos) << "the path, whole";
      for (const std::string& w : words[language]) {
        EXPECT_NE(all.find(Joined(MessageWindow::Layout(w))), std::string::npos) << w;
      }
      EXPECT_GT(seen.lines.size(), 6u) << "wrapped";
      ExpectDrawnWhole(seen);
    }
    EXPECT_EQ(game().state().board, before.board);
    EXPECT_EQ(game().ScoreText(), before.score.Text());
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(app().terminated());
    TearDown();
    SetUp();
    messages_seen_.clear();
  }
}

// Until the message is closed the game takes no input: keys and clicks meant for it do nothing,
// and once Enter has closed the message the keys reach the game again.
TEST_F(MessagesTest, TheGameRefusesInputUntilTheMessageIsClosed) {
  Start();
  const engine::GameState before = game().state();
  WhenMessageShows([this](MessageWindow& shown) {
    Tap(platform::KeyF(4));  // the records, were the game listening
    Tap(platform::kVkRight);
    QueueClickCell(3, 5);
    QueueStatusClick(40, 135, 40, 135);  // New game
    TapIn(shown, platform::kVkReturn);
  });
  SaveOverAFolder("taken");
  ASSERT_EQ(messages_seen_.size(), 1u);
  EXPECT_FALSE(RecordsShown());
  EXPECT_EQ(confirmations_, 0);
  EXPECT_EQ(game().state().board, before.board);
  Tap(platform::KeyF(4));
  Pump();
  EXPECT_TRUE(RecordsShown());
}

// The Enter that confirmed the file dialog, held down, neither repeats nor lifts into the message
// that says the save failed; a fresh press closes it.
TEST_F(MessagesTest, AnEnterHeldFromTheFileDialogDoesNotCloseTheMessage) {
  Start();
  int idle = 0;
  WhenMessageShows([this, &idle](MessageWindow& shown) {
    if (++idle == 1) {
      desktop().KeyRepeat(shown, platform::kVkReturn);
      desktop().KeyUp(shown, platform::kVkReturn);
      return;
    }
    TapIn(shown, platform::kVkReturn);
  });
  auto& files = program().file_dialog();
  std::filesystem::create_directories(data_dir() / "held.sav");
  files.on_show = [this, &files, show = files.on_show] {
    show();
    TypeIn(files, "held");
    desktop().KeyDown(files, platform::kVkReturn);  // released only once the message shows
  };
  Tap(platform::KeyF(2));
  Pump();
  EXPECT_EQ(messages_seen_.size(), 2u) << "still there after the held key's repeat and release";
  EXPECT_FALSE(app().terminated());
}

// Without a sound device the game says so once it shows, in the language in force, in its own
// words, and plays on silent.
TEST_F(MessagesTest, NoSoundDeviceIsSaidAtStartInTheLanguageInForce) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    if (english) {
      std::filesystem::create_directories(config_dir());
      std::ofstream(config_dir() / "settings") << "Language=1\n";
    }
    sound().FailOpening(Status::Unavailable("Audio target 'pulseaudio' not available", ENODEV));
    WhenMessageShows();
    Start();
    ASSERT_EQ(messages_seen_.size(), 1u);
    const std::string all = Joined(messages_seen_[0].lines);
    const char* want = english ? "No sound card or sound server answered."
                               : "Не ответили ни звуковая карта, ни звуковой сервер.";
    EXPECT_NE(all.find(Joined(MessageWindow::Layout(want))), std::string::npos);
    EXPECT_EQ(all.find("pulseaudio"), std::string::npos) << "no words of the sound library";
    ExpectDrawnWhole(messages_seen_[0]);
    EXPECT_FALSE(app().terminated());
    EXPECT_FALSE(sound().is_open());
    TearDown();
    SetUp();
    messages_seen_.clear();
    sound().FailOpening(Status::Ok());
  }
}

// F1 with no program to show the page: the message names the page in the topic's language.
TEST_F(MessagesTest, AHelpPageThatCannotBeOpenedIsSaidWithItsPath) {
  Start();
  desktop().SetKeepsDialogsOverOwners(false);
  desktop().SetUrlOpeners({{"/nonexistent/vantora-test-opener"}});
  WhenMessageShows();
  Tap(platform::KeyF(1));
  Pump();
  Tap(platform::KeyF(9));
  Tap(platform::KeyF(1));
  Pump();
  ASSERT_EQ(messages_seen_.size(), 2u);
  const char* opening[] = {"Не удалось открыть страницу", "The help page could not be"};
  const char* page[] = {"/help/0.html", "/help/1000.html"};
  for (int k = 0; k < 2; ++k) {
    const std::string all = Joined(messages_seen_[k].lines);
    EXPECT_EQ(all.rfind(Cp1251(opening[k]), 0), 0u) << all;
    EXPECT_NE(all.find(page[k]), std::string::npos) << all;
    EXPECT_TRUE(messages_seen_[k].composed_within);
    ExpectDrawnWhole(messages_seen_[k]);
  }
}

// A data folder that cannot be made (a file stands where it should be) is said at start in the
// language in force: the game plays on but keeps nothing there.
TEST_F(MessagesTest, AFolderForThePlayersFilesThatCannotBeMadeIsSaidAtStart) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    std::filesystem::create_directories(config_dir());
    std::ofstream(config_dir() / "settings") << "Language=" << (english ? 1 : 0) << "\n";
    std::filesystem::create_directories(data_dir().parent_path());
    std::ofstream(data_dir()) << "not a folder";
    WhenMessageShows();
    Start();
    ASSERT_EQ(messages_seen_.size(), 1u);
    const std::string all = Joined(messages_seen_[0].lines);
    // A path too long to show whole keeps its start and its end.
    const std::string path = Cp1251(data_dir().string());
    EXPECT_NE(all.find(MessageWindow::Layout(data_dir().string()).front()), std::string::npos)
        << all;
    EXPECT_NE(all.find(path.substr(path.size() - 20)), std::string::npos) << all;
    const char* closing = english ? "The game plays on, but it keeps no saved games or high scores."
                                  : "Игра продолжается, но не сохранит ни игр, ни рекордов.";
    EXPECT_NE(all.find(Joined(MessageWindow::Layout(closing))), std::string::npos) << all;
    ExpectDrawnWhole(messages_seen_[0]);
    EXPECT_FALSE(app().terminated());
    TearDown();
    SetUp();
    messages_seen_.clear();
  }
}

// A quit request (SIGTERM) while a message shows ends the game as it would without one; the
// close box of the main window closes the message and asks the quit question, as always.
TEST_F(MessagesTest, AQuitRequestOrTheCloseBoxWhileAMessageShows) {
  Start();
  auto& question = program().confirm_dialog();
  WhenShown(question, [this, &question] { TapIn(question, platform::kVkEscape); });  // play on
  WhenMessageShows([this](MessageWindow&) { CloseRequest(); });
  SaveOverAFolder("closed");
  EXPECT_EQ(messages_seen_.size(), 1u);
  EXPECT_EQ(confirmations_, 1);
  EXPECT_FALSE(app().terminated());
  EXPECT_EQ(program().messages().showing(), nullptr);

  WhenMessageShows([this](MessageWindow&) { desktop().Quit(); });
  SaveOverAFolder("quit");
  EXPECT_EQ(messages_seen_.size(), 2u);
  EXPECT_TRUE(app().terminated());
  EXPECT_EQ(confirmations_, 1) << "a quit request asks nothing";
  EXPECT_EQ(about_boxes_, 0);
}

}  // namespace
}  // namespace vantora::ui::testing
