// The record-name dialog: typing, the name field, Enter, the OK button, the headings and help.
#include "dialogs/record_name_dialog.h"

#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "dialogs/testing/dialog_fixture.h"

namespace vantora::dialogs {
namespace {

using platform::MouseButton;

// Drives the dialog with queued input and checks the returned name, the clicks, the field's pixels
// and the help pages opened. AskName does not return until the dialog ends, so each test wraps
// on_show: the dialog's own handler runs first, then the input is queued for the modal loop to
// take. That input has to include something that ends the dialog. The sound and help records build
// up within a test, so loops over cases forget them before each round.
class RecordNameDialogTest : public testing::DialogFixture {
 protected:
  // One step of typing: UTF-8 text, or a key tapped when `text` is empty.
  struct Typed {
    std::string text;
    platform::Key key = 0;
  };

  // Shows the dialog, types `steps` and Enter, and returns the name it gives back.
  std::string TypeAndEnter(RecordNameDialog& dialog, const std::vector<Typed>& steps,
                           Language language = Language::kEnglish) {
    // Kept for two uses: the wrapper calls it so the dialog still draws itself, and it is put back
    // afterwards.
    const auto show = dialog.on_show;
    // Capturing by reference is sound because AskName returns before steps and show go out of
    // scope.
    dialog.on_show = [&] {
      show();
      for (const Typed& s : steps) {
        // An empty text marks a key step, so {"", kVkEscape} taps Escape and types nothing.
        if (s.text.empty()) {
          desktop().KeyTap(dialog, s.key);
        } else {
          desktop().Type(dialog, s.text);
        }
      }
      // Queued after all the steps, this ends the modal loop; without it AskName would keep
      // waiting.
      desktop().KeyTap(dialog, platform::kVkReturn);
    };
    // Set before AskName because the heading is chosen while the dialog is being shown. The
    // setting stays in force after the call.
    context().language = language;
    std::string name = dialog.AskName();
    // Without this the next call would wrap this wrapper, which refers to steps that no longer
    // exist.
    dialog.on_show = show;
    return name;
  }

  int Clicks() const {
    int n = 0;
    // Counts button clicks alone, so another sound in the record does not alter the total.
    for (assets::SoundId s : PlayedSounds()) n += s == assets::SoundId::kButtonClick ? 1 : 0;
    return n;
  }

  bool FieldCellShows(const RecordNameDialog& dialog, int cell, assets::ListId list, int frame) {
    // Cell 3, for example, starts at x = 3 * 16 = 48.
    return ShowsFrame(dialog.name_field(), cell * RecordNameDialog::kCellWidth, 0,
                      assets().List(list), frame);
  }

  static bool FieldCellBlack(const RecordNameDialog& dialog, int cell) {
    // Covers the full 16 x 30 cell, so a stray pixel below a glyph counts too.
    for (int y = 0; y < RecordNameDialog::kFieldHeight; ++y) {
      for (int x = 0; x < RecordNameDialog::kCellWidth; ++x) {
        if (dialog.name_field().PixelAt(cell * RecordNameDialog::kCellWidth + x, y) !=
            assets::Rgb(0, 0, 0)) {
          return false;
        }
      }
    }
    return true;
  }

  // True when `picture` lies at (x, y) of a capture of the whole window.
  static bool CaptureShows(const assets::Image& shot, int x, int y, const assets::Image& picture) {
    for (int dy = 0; dy < picture.height; ++dy) {
      for (int dx = 0; dx < picture.width; ++dx) {
        if (shot.At(x + dx, y + dy) != picture.At(dx, dy)) return false;
      }
    }
    return true;
  }
};

// Each admitted character, each Backspace and the final Enter click once. "Ann_Lee-2 (x)!" has 14
// characters, which gives 15 with Enter; the refused-characters row keeps only a, b and c, which
// gives 4. Backspace clicks even when there is nothing to remove, so on an empty name the count is
// 2.
TEST_F(RecordNameDialogTest, TypingKeepsTheNameSetAndClicksForWhatItTakes) {
  RecordNameDialog dialog(context());
  const platform::Key kBack = platform::kVkBack;
  struct Case {
    const char* what;
    std::vector<Typed> steps;
    std::string name;  // Windows-1251
    int clicks;        // Enter's included
  } const kCases[] = {
      {"Latin, digits and punctuation", {{"Ann_Lee-2 (x)!"}}, "Ann_Lee-2 (x)!", 15},
      {"the font's whole punctuation", {{"!\"&()+,-.:;?@_"}}, "!\"&()+,-.:;?@_", 15},
      {"Cyrillic with both Yo", {{"Ёжик ёлкин"}}, "\xA8\xE6\xE8\xEA \xB8\xEB\xEA\xE8\xED", 11},
      {"refused characters", {{"a#b/c<>*~$%'=[]\\^`{|}"}}, "abc", 4},
      {"in the code page but without a glyph", {{"€№«»"}}, "", 1},
      {"tab and escape", {{"a\tb"}, {"", platform::kVkEscape}, {"\t"}}, "ab", 3},
      {"backspace", {{"abc"}, {"", kBack}, {"d"}}, "abd", 6},
      {"backspace past the start", {{"a"}, {"", kBack}, {"", kBack}, {"b"}}, "b", 5},
      {"backspace on an empty name", {{"", kBack}}, "", 2},
      {"Enter at once", {}, "", 1},
  };
  // All rows share one dialog, so a name left over from the row before would show up as a wrong
  // result.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ForgetSounds();
    EXPECT_EQ(TypeAndEnter(dialog, c.steps), c.name);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(dialog.modal_result(), platform::kModalOk);
  }
}

TEST_F(RecordNameDialogTest, NoLengthLimitAndTheFieldShowsTheFirstTen) {
  RecordNameDialog dialog(context());
  const std::string typed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40
  EXPECT_EQ(TypeAndEnter(dialog, {{typed}}), typed);
  // A Latin letter's frame is its character code less 64: 'a' is 97, so frame 33, and 'j' is 106,
  // so frame 42.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(FieldCellShows(dialog, i, assets::ListId::kFFont, typed[i] - 64)) << i;
  }
  // Forty characters at 16 pixels would need 640, but the bitmap keeps its 160.
  EXPECT_EQ(dialog.name_field().width(), RecordNameDialog::kFieldWidth);

  // Backspace takes from the hidden end, so the shown ten stay.
  EXPECT_EQ(TypeAndEnter(dialog, {{"abcdefghijkl"}, {"", platform::kVkBack}}), "abcdefghijk");
  // Twelve typed less one leaves eleven, so the tenth cell still holds 'j'.
  EXPECT_TRUE(FieldCellShows(dialog, 9, assets::ListId::kFFont, 'j' - 64));
}

TEST_F(RecordNameDialogTest, GlyphsSitInSixteenPixelCellsAndSpaceLeavesItsCellEmpty) {
  RecordNameDialog dialog(context());
  // The text goes in as UTF-8 and comes back with one byte per character, so a character's place
  // in the name is also its cell.
  EXPECT_EQ(TypeAndEnter(dialog, {{"Ёж 7ёЯ"}}), "\xA8\xE6 7\xB8\xDF");
  EXPECT_TRUE(FieldCellShows(dialog, 0, assets::ListId::kFFont, 72));
  EXPECT_TRUE(FieldCellShows(dialog, 1, assets::ListId::kFFont, 106));
  EXPECT_TRUE(FieldCellBlack(dialog, 2));
  // Digits are drawn from a list of their own, where the frame number is the digit itself.
  EXPECT_TRUE(FieldCellShows(dialog, 3, assets::ListId::kNumbers, 7));
  EXPECT_TRUE(FieldCellShows(dialog, 4, assets::ListId::kFFont, 105));
  EXPECT_TRUE(FieldCellShows(dialog, 5, assets::ListId::kFFont, 98));
  for (int i = 6; i < 10; ++i) EXPECT_TRUE(FieldCellBlack(dialog, i)) << i;

  // The next showing starts from an empty name and a blank field.
  EXPECT_EQ(TypeAndEnter(dialog, {}), "");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(FieldCellBlack(dialog, i)) << i;
}

// The letters r, p and o are markers queued between mouse events. As each one arrives, the wrapped
// key handler records the button's faces and the modal result, which shows the state after the
// events before it.
TEST_F(RecordNameDialogTest, OkActsOnlyOnALeftPressReleasedInside) {
  RecordNameDialog dialog(context());
  const int x = RecordNameDialog::kOkX, y = RecordNameDialog::kOkY;
  // What the dialog looked like when each marker character arrived.
  struct Look {
    bool face, pressed;
    int result;
  };
  std::vector<Look> looks;
  const auto type = dialog.on_key_press;
  dialog.on_key_press = [&](std::uint8_t c) {
    looks.push_back(
        {dialog.ok().face().visible(), dialog.ok().pressed().visible(), dialog.modal_result()});
    // Passing the character on keeps normal typing, so the markers also form the returned name and
    // add clicks.
    type(c);
  };
  const auto show = dialog.on_show;
  dialog.on_show = [&] {
    show();
    desktop().MouseDown(dialog, MouseButton::kRight, x + 10, y + 10);
    desktop().MouseUp(dialog, MouseButton::kRight, x + 10, y + 10);
    desktop().Type(dialog, "r");  // the right button left it alone
    desktop().MouseDown(dialog, MouseButton::kLeft, x + 10, y + 10);
    desktop().Type(dialog, "p");  // held: pressed face
    desktop().MouseMove(dialog, x + 100, y + 10);
    // x + 80 is one column past x + 79, where the later press still counts as inside.
    desktop().MouseUp(dialog, MouseButton::kLeft, x + 80, y + 10);
    desktop().Type(dialog, "o");  // released off the button: face back, still open
    // Presses and releases at the far corner, the last point expected to work.
    desktop().MouseDown(dialog, MouseButton::kLeft, x + 79, y + 29);
    desktop().MouseUp(dialog, MouseButton::kLeft, x + 79, y + 29);
    // Ends, as Cancel, a dialog that the button failed to end.
    desktop().CloseRequest(dialog);
  };
  context().language = Language::kRussian;
  EXPECT_EQ(dialog.AskName(), "rpo");
  EXPECT_EQ(dialog.modal_result(), platform::kModalOk);
  Pump();  // the close request, now for a hidden dialog
  // Stops the test on a wrong count, since the checks below index looks directly.
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_TRUE(looks[0].face && !looks[0].pressed);
  EXPECT_TRUE(!looks[1].face && looks[1].pressed);
  EXPECT_TRUE(looks[2].face && !looks[2].pressed);
  // Zero at every marker means that neither the right button nor the release outside had ended the
  // dialog.
  for (const Look& l : looks) EXPECT_EQ(l.result, 0);
  EXPECT_TRUE(dialog.ok().face().visible());
  EXPECT_FALSE(dialog.ok().pressed().visible());
  // Three typed letters and the two left presses.
  EXPECT_EQ(Clicks(), 5);
}

TEST_F(RecordNameDialogTest, HeadingOkFacesAndHelpFollowTheLanguage) {
  RecordNameDialog dialog(context());
  const auto show = dialog.on_show;
  dialog.on_show = [&] {
    show();
    // F1 comes before Enter so that its release is handled while the dialog is still open.
    desktop().KeyTap(dialog, platform::KeyF(1));
    desktop().KeyTap(dialog, platform::kVkReturn);
  };
  struct Case {
    Language language;
    assets::PictureId heading;
    int help;
  } const kCases[] = {
      {Language::kEnglish, assets::PictureId::kRecordHeadingE, 1005},
      {Language::kRussian, assets::PictureId::kRecordHeadingR, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToInt(c.language));
    ForgetHelp();
    ForgetSounds();
    context().language = c.language;
    EXPECT_EQ(dialog.AskName(), "");
    // Comparing with a one-element list also checks that F1 opened no second page.
    EXPECT_EQ(HelpContexts(), std::vector<int>{c.help});
    EXPECT_EQ(Clicks(), 1);  // Enter's; F1 makes no sound
    EXPECT_EQ(dialog.heading_english().visible(), c.language == Language::kEnglish);
    EXPECT_EQ(dialog.heading_russian().visible(), c.language == Language::kRussian);
    // The dialog has ended by now, so this is the picture it last presented.
    const assets::Image shot = Shot(dialog);
    EXPECT_TRUE(CaptureShows(shot, 70, 5, assets().Picture(c.heading)));
    EXPECT_TRUE(CaptureShows(shot, 5, 5, assets().Picture(assets::PictureId::kRecordIcon)));
    // The expected face comes from the English list in both rounds, whichever heading is showing.
    EXPECT_TRUE(CaptureShows(shot, RecordNameDialog::kOkX, RecordNameDialog::kOkY,
                             assets().List(assets::ListId::kEnglish).frames[assets::kFrameOkFace]));
  }
}

}  // namespace
}  // namespace vantora::dialogs
