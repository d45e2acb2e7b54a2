// The message window: its layout of any text, the keys and the button that close it, and the help
// failure it says.
#include "dialogs/message_window.h"

#include <filesystem>

#include "base/cp1251.h"
#include "dialogs/testing/dialog_fixture.h"
#include "widgets/bitmap_text.h"

namespace vantora::dialogs {
namespace {

using Lines = std::vector<std::string>;

class MessageWindowTest : public testing::DialogFixture {
 protected:
  // Shows a message in its own window and answers it with `answer` once it waits.
  int ShowAnswered(const std::string& text, const std::function<void(MessageWindow&)>& answer) {
    MessageWindow window(context(), MessageWindow::Layout(text));
    desktop().on_idle = [&] {
      desktop().on_idle = nullptr;
      answer(window);
    };
    return window.ShowModal();
  }
};

TEST(MessageLayout, WrapsAtSpacesThenAfterSlashesAndMarksWhatTheCodePageLacks) {
  const std::string none(1, kCp1251NoCharacter);
  struct Case {
    const char* what;
    const char* text;
    Lines lines;
  } const kCases[] = {
      {"short lines stay", "Short.\n\nNext.", {"Short.", "", "Next."}},
      {"words wrap at spaces",
       "The game could not be saved to the file",
       {"The game could not be saved to", "the file"}},
      {"a path breaks after its slashes",
       "/home/player/.local/share/vantora/game.sav",
       {"/home/player/.local/share/", "vantora/game.sav"}},
      {"a name longer than a line breaks anywhere",
       "abcdefghijklmnopqrstuvwxyz0123456789",
       {"abcdefghijklmnopqrstuvwxyz0123", "456789"}},
      {"Cyrillic counts a character a letter",
       "Игра продолжается без изменений.",
       {Utf8ToCp1251Shown("Игра продолжается без"), Utf8ToCp1251Shown("изменений.")}},
      {"an ideograph keeps its place", "a中b", {"a" + none + "b"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessageWindow::Layout(c.text), c.lines);
  }
}

// A path too long to show whole keeps its start and its file name, with an ellipsis between; the
// other paragraphs stay whole.
TEST(MessageLayout, ATooLongPathGivesUpItsMiddle) {
  std::string path = "/start";
  for (int k = 0; k < 40; ++k) path += "/folder" + std::to_string(k);
  path += "/game.sav";
  const Lines lines = MessageWindow::Layout("Could not save to\n" + path + "\n\nThe game goes on.");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(MessageWindow::kMaxLines));
  EXPECT_EQ(lines.front(), "Could not save to");
  EXPECT_EQ(lines[1].rfind("/start/folder0/", 0), 0u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\x85"), 1);
  EXPECT_NE(lines[lines.size() - 3].find("game.sav"), std::string::npos);
  EXPECT_EQ(lines.back(), "The game goes on.");
  // Text of nothing but paragraphs is cut at the last line that fits.
  const Lines many = MessageWindow::Layout(std::string(40, '\n'));
  ASSERT_EQ(many.size(), static_cast<std::size_t>(MessageWindow::kMaxLines));
  EXPECT_EQ(many.back(), "\x85");
}

// Enter, keypad Enter (the same key to the game), Space, Escape and a controller's A and B close
// the message; other keys do not.
TEST_F(MessageWindowTest, TheKeysThatCloseIt) {
  struct Case {
    const char* what;
    platform::Key key;
  } const kCases[] = {
      {"Enter", platform::kVkReturn},        {"Space", platform::kVkSpace},
      {"Escape", platform::kVkEscape},       {"a controller's A", platform::kPadA},
      {"a controller's B", platform::kPadB},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    EXPECT_EQ(ShowAnswered("Sound effects are off.",
                           [&](MessageWindow& w) {
                             for (platform::Key other :
                                  {platform::KeyLetter('A'), platform::KeyF(1), platform::kVkLeft,
                                   platform::kPadX, platform::kVkBack}) {
                               desktop().KeyTap(w, other);
                             }
                             desktop().KeyTap(w, c.key);
                           }),
              platform::kModalOk);
    EXPECT_FALSE(app().terminated()) << "closed by its key, not by a dry queue";
  }
  EXPECT_TRUE(PlayedSounds().empty()) << "keys play no click";
}

// The OK button: a left press shows its pressed face and clicks; the release inside closes.
TEST_F(MessageWindowTest, TheOkButtonClosesItAndClicks) {
  platform::Rect ok;
  bool pressed_shown = false;
  EXPECT_EQ(ShowAnswered("The disk is full.",
                         [&](MessageWindow& w) {
                           ok = w.ok().face().bounds();
                           desktop().MouseDown(w, platform::MouseButton::kLeft, ok.x + 5, ok.y + 5);
                           desktop().on_idle = [&] {
                             pressed_shown = w.ok().pressed().visible();
                             desktop().MouseUp(w, platform::MouseButton::kLeft, ok.x + 6, ok.y + 6);
                           };
                         }),
            platform::kModalOk);
  EXPECT_TRUE(pressed_shown);
  EXPECT_EQ(PlayedSounds(), std::vector<assets::SoundId>{assets::SoundId::kButtonClick});
}

// The window fits its text and the main window at scale 1: the icon, the lines from (75, 10), and
// OK under them at the right.
TEST_F(MessageWindowTest, ItsSizeFollowsItsText) {
  MessageWindow one(context(), MessageWindow::Layout("OK?"));
  EXPECT_EQ(one.width(), 260);
  EXPECT_EQ(one.height(), 65 + 8 + 30 + 10);
  MessageWindow full(context(), MessageWindow::Layout(std::string(500, 'x')));
  EXPECT_EQ(full.width(), 75 + 16 * MessageWindow::kColumns + 12);
  EXPECT_LE(full.width(), 609);
  EXPECT_LE(full.height(), 526);
  EXPECT_EQ(full.ok().face().bounds().right(), full.width() - 12);
  EXPECT_EQ(full.text_rect(), (platform::Rect{75, 10, 16 * 30, 30 * MessageWindow::kMaxLines}));
}

// F1 for a topic whose page is missing names that page in the topic's language.
TEST_F(MessageWindowTest, AMissingHelpPageIsSaid) {
  for (const Language language : {Language::kRussian, Language::kEnglish}) {
    const std::filesystem::path page =
        widgets::Help(app(), messages(), "/nonexistent-help")
            .PageFor(widgets::HelpContext(widgets::HelpTopic::kOptions, language));
    std::vector<std::string> seen;
    desktop().on_idle = [&] {
      if (MessageWindow* w = messages().showing()) {
        seen = w->lines();
        desktop().KeyTap(*w, platform::kVkReturn);
      }
    };
    widgets::Help(app(), messages(), "/nonexistent-help")
        .Request(widgets::HelpTopic::kOptions, language);
    std::string all;
    for (const std::string& line : seen) all += line;
    EXPECT_EQ(all.rfind(Utf8ToCp1251Shown(language == Language::kEnglish ? "The help page is"
                                                                         : "Страница справки"),
                        0),
              0u)
        << all;
    EXPECT_NE(all.find(page.filename().string()), std::string::npos) << all;
    EXPECT_FALSE(app().terminated());
  }
}

}  // namespace
}  // namespace vantora::dialogs
