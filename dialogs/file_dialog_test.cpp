// The file dialog: which files it lists, scrolling, choosing, typing, its keys, title and help.
#include "dialogs/file_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "base/cp1251.h"
#include "dialogs/testing/dialog_fixture.h"
#include "widgets/bitmap_text.h"

namespace vantora::dialogs {
namespace {

namespace fs = std::filesystem;
using platform::MouseButton;

// Window coordinates of the dialog's parts.
constexpr int kListX = 5, kListY = 50;
// The up arrow covers x 306 to 325 and y 50 to 69, so this point is near its middle.
constexpr int kUpX = 315, kUpY = 60;
// The down arrow has the same x range and covers y 330 to 349.
constexpr int kDownX = 315, kDownY = 340;
// A point 40 pixels right of and 15 below the button's corner at (160, 392).
constexpr int kOkX = 200, kOkY = 407;
// The same offset from the Cancel button's corner at (245, 392).
constexpr int kCancelX = 285, kCancelY = 407;
// A key the dialog ignores; its release moves the test on to the next step.
constexpr platform::Key kNextStep = platform::KeyF(2);

// The result is taken without a check, so the text must be one that converts.
std::string Cp1251(const std::string& utf8) { return Utf8ToCp1251(utf8).value(); }

// Keeps the dialog's order, so comparing the result with a vector also checks the sorting.
std::vector<std::string> NamesOf(const FileDialog& dialog) {
  std::vector<std::string> names;
  for (const store::SavedGameFile& file : dialog.files()) names.push_back(file.name);
  return names;
}

// Gives each test an empty temporary folder, which its dialogs list through saves_. A test puts
// files there with Touch before the opening that should list them, then drives that opening with
// OpenAndRun. Since the steps run while the dialog is shown, they can look at its state and
// bitmaps between one input and the next.
class FileDialogTest : public testing::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    std::string pattern = (fs::temp_directory_path() / "vantora-filedlg-XXXXXX").string();
    // mkdtemp writes the real name over the X's of the pattern, so the folder's path can be taken
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    saves_ = std::make_unique<store::SavedGamesFolder>(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code given, a failed removal is not thrown out of TearDown.
    fs::remove_all(folder_, ec);
  }

  // A file of the folder; `name` is the name on disk, any bytes.
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }

  // Opens the dialog and runs the steps one after another while it is shown: each step's
  // injected input is handled before the next step runs. A dialog still open after the last
  // step ends with -1.
  int OpenAndRun(FileDialog& dialog, assets::FileMode mode, Language language,
                 std::vector<std::function<void()>> steps) {
    // Index of the next step to run; it lives on the stack of this call, as do the handlers that
    // share it.
    std::size_t next = 0;
    // The first step runs from on_show and each later one from the release of kNextStep, so a step
    // always finds the input of the step before it handled.
    const auto run_next = [&] {
      if (next < steps.size()) {
        steps[next++]();
        // Goes in behind the input the step has just queued, and so is released after that input
        // has taken effect.
        desktop().KeyTap(dialog, kNextStep);
      } else if (dialog.modal_result() == 0) {
        // A result of 0 means that nothing has ended the dialog yet. One already set, by Enter for
        // instance, is left as it is.
        dialog.SetModalResult(-1);
      }
    };
    // Both handlers are kept, to be called from the wrappers and put back at the end.
    const auto show = dialog.on_show;
    const auto key_up = dialog.on_key_up;
    dialog.on_show = [&] {
      // The dialog's own handler lists the files and resets the scrolling, so it must run before
      // the first step looks at them.
      show();
      run_next();
    };
    dialog.on_key_up = [&](platform::Key key) {
      if (key == kNextStep) {
        run_next();
      } else {
        // Other releases still reach the dialog; without this F1 would ask for no help.
        key_up(key);
      }
    };
    // Must come before Open, which paints the Cancel face for the language in force.
    context().language = language;
    const int result = dialog.Open(mode);
    // Input queued after the dialog ended goes to no window and must not reach the next opening.
    Pump();
    // The wrappers refer to locals of this call. Left in place, they would dangle at the next
    // opening, and a reused dialog would be wrapped twice.
    dialog.on_show = show;
    dialog.on_key_up = key_up;
    return result;
  }

  // A character without a glyph gives false, so callers that allow such characters have to ask
  // HasGlyph first.
  bool ShowsGlyph(const platform::Bitmap& b, int x, int y, std::uint8_t c) const {
    const std::optional<widgets::Glyph> g = widgets::GlyphFor(c);
    if (!g) return false;
    const assets::ListId list =
        g->list == widgets::GlyphList::kFFont ? assets::ListId::kFFont : assets::ListId::kNumbers;
    return ShowsFrame(b, x, y, assets().List(list), g->frame);
  }
  // The right and bottom edges are outside the rectangle, and one of no width counts as black.
  // NameFieldShows relies on that when a name fills the field.
  static bool IsBlack(const platform::Bitmap& b, const platform::Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (b.PixelAt(x, y) != assets::Rgb(0, 0, 0)) return false;
      }
    }
    return true;
  }
  // Row `row` of the list shows the first characters of `name` (at most 18) and nothing else.
  bool RowShows(FileDialog& dialog, int row, const std::string& name) const {
    const platform::Bitmap& b = dialog.list().bitmap();
    const int y = FileDialog::kRowHeight * row;
    const int shown = std::min<int>(name.size(), FileDialog::kMaxTypedLength);
    for (int i = 0; i < shown; ++i) {
      if (!ShowsGlyph(b, 4 + 16 * i, y, static_cast<std::uint8_t>(name[i]))) return false;
    }
    // Eighteen characters end at 4 + 16 * 18 = 292, which leaves 8 of the 300 pixels to be found
    // black; an empty name leaves 296.
    const int end = 4 + 16 * shown;
    // The four pixels before the first glyph are checked too, as DrawList starts each name at x =
    // 4.
    return IsBlack(b, {0, y, 4, 30}) && IsBlack(b, {end, y, b.width() - end, 30});
  }
  // The field is 304 pixels wide and holds 19 glyphs, one more than can be typed. Characters of a
  // listed name beyond the nineteenth are not compared.
  bool NameFieldShows(FileDialog& dialog, const std::string& name) const {
    const platform::Bitmap& b = dialog.name_field().bitmap();
    for (std::size_t i = 0; i < name.size() && 16 * i < 304; ++i) {
      const auto c = static_cast<std::uint8_t>(name[i]);
      // A character without a glyph still takes up its 16 pixels, which must then be black.
      if (widgets::HasGlyph(c) ? !ShowsGlyph(b, 16 * i, 0, c)
                               : !IsBlack(b, {static_cast<int>(16 * i), 0, 16, 30})) {
        return false;
      }
    }
    // For a 25-character name this is 304 rather than 400, so the rectangle below has no width;
    // for an empty name the whole field is checked.
    const int end = static_cast<int>(std::min<std::size_t>(16 * name.size(), 304));
    return IsBlack(b, {end, 0, 304 - end, 30});
  }
  // Counts from the last ForgetSounds, so a test with several cases has to call that before each
  // of them.
  int Clicks() const {
    const std::vector<assets::SoundId> played = PlayedSounds();
    return static_cast<int>(
        std::count(played.begin(), played.end(), assets::SoundId::kButtonClick));
  }

  fs::path folder_;
  // The dialog keeps a reference to this. The tests build their dialogs as locals, so the dialogs
  // are gone before the fixture is.
  std::unique_ptr<store::SavedGamesFolder> saves_;
};

TEST_F(FileDialogTest, TypedNamesHoldNoPathOrExtensionAndEveryCharacterIsDrawn) {
  for (std::uint8_t c : {'.', ':', '/', '\\', '"', '\'', '+', '&', '?', '*', '<', '>', '|', '\t'}) {
    EXPECT_FALSE(IsFileNameCharacter(c)) << c;
  }
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    // Space may be typed but need not have a glyph; its place in the name is simply left blank.
    if (c != ' ' && IsFileNameCharacter(static_cast<std::uint8_t>(c))) {
      EXPECT_TRUE(widgets::HasGlyph(static_cast<std::uint8_t>(c))) << c;
    }
  }
}

TEST_F(FileDialogTest, EmptyFolderArrowsAndListDoNothing) {
  FileDialog dialog(context(), *saves_);
  const int result =
      OpenAndRun(dialog, assets::FileMode::kLoad, Language::kEnglish,
                 {[&] {
                    EXPECT_TRUE(dialog.files().empty());
                    EXPECT_TRUE(IsBlack(dialog.list().bitmap(), {0, 0, 300, 300}));
                    desktop().Type(dialog, "ab");
                    // With no files the test for scrolling is 0 > 0 + 10, so the list stays at the
                    // top.
                    desktop().MouseDown(dialog, MouseButton::kLeft, kDownX, kDownY);
                    desktop().MouseUp(dialog, MouseButton::kLeft, kDownX, kDownY);
                    // The click falls on row 0, but index 0 is not below the count of 0, so the
                    // typed name has to stay.
                    desktop().MouseDown(dialog, MouseButton::kLeft, kListX + 10, kListY + 5);
                    desktop().MouseUp(dialog, MouseButton::kLeft, kListX + 10, kListY + 5);
                    // ListKey must return before its clamp, whose bounds would be 0 and -1 for an
                    // empty list.
                    for (platform::Key key : {platform::kVkDown, platform::kVkEnd}) {
                      desktop().KeyTap(dialog, key);
                    }
                  },
                  [&] {
                    EXPECT_EQ(dialog.first_shown(), 0);
                    EXPECT_EQ(dialog.chosen_index(), -1);
                    EXPECT_EQ(dialog.chosen_name(), "ab");
                    EXPECT_TRUE(NameFieldShows(dialog, "ab"));
                  }});
  // The -1 comes from the end of the steps, so none of this input closed the dialog.
  EXPECT_EQ(result, -1);
}

TEST_F(FileDialogTest, ElevenNamesScrollByOneRowOnce) {
  std::vector<std::string> names;
  // Eleven names over ten rows leave exactly one step: 11 > 0 + 10 scrolls, 11 > 1 + 10 does not.
  // The numbers 10 to 20 all have two digits, so sorting by name keeps them in this order.
  for (int i = 0; i < 11; ++i) {
    names.push_back("game" + std::to_string(10 + i));
    Touch(names.back() + ".sav");
  }
  FileDialog dialog(context(), *saves_);
  const auto& arrows = assets().List(assets::ListId::kScrollArrows);
  // Press and release are apart so that a step can look at the pressed arrow in between.
  const auto press = [&](int x, int y) { desktop().MouseDown(dialog, MouseButton::kLeft, x, y); };
  const auto release = [&](int x, int y) { desktop().MouseUp(dialog, MouseButton::kLeft, x, y); };
  OpenAndRun(
      dialog, assets::FileMode::kSave, Language::kRussian,
      {[&] {
         EXPECT_EQ(NamesOf(dialog), names);
         EXPECT_TRUE(ShowsFrame(dialog.up_arrow().bitmap(), 0, 0, arrows, assets::kFrameArrowUp));
         EXPECT_TRUE(
             ShowsFrame(dialog.down_arrow().bitmap(), 0, 0, arrows, assets::kFrameArrowDown));
         for (int row = 0; row < 10; ++row) EXPECT_TRUE(RowShows(dialog, row, names[row]));
         press(kDownX, kDownY);
       },
       [&] {
         EXPECT_EQ(dialog.first_shown(), 1);
         EXPECT_TRUE(ShowsFrame(dialog.down_arrow().bitmap(), 0, 0, arrows,
                                assets::kFrameArrowDownPressed));
         // One row down, row 0 shows names[1] and row 9 shows names[10], the last.
         for (int row = 0; row < 10; ++row) EXPECT_TRUE(RowShows(dialog, row, names[row + 1]));
         release(kDownX, kDownY);
       },
       [&] {
         EXPECT_TRUE(
             ShowsFrame(dialog.down_arrow().bitmap(), 0, 0, arrows, assets::kFrameArrowDown));
         // Any button scrolls, but there is nothing further down.
         desktop().MouseDown(dialog, MouseButton::kRight, kDownX, kDownY);
         desktop().MouseUp(dialog, MouseButton::kRight, kDownX, kDownY);
       },
       [&] {
         EXPECT_EQ(dialog.first_shown(), 1);
         press(kUpX, kUpY);
       },
       [&] {
         EXPECT_EQ(dialog.first_shown(), 0);
         EXPECT_TRUE(
             ShowsFrame(dialog.up_arrow().bitmap(), 0, 0, arrows, assets::kFrameArrowUpPressed));
         // This ends the press that scrolled. The one after it finds first_shown_ at 0 and must
         // leave it there.
         release(kUpX, kUpY);
         press(kUpX, kUpY);
         release(kUpX, kUpY);
       },
       [&] {
         EXPECT_EQ(dialog.first_shown(), 0);
         EXPECT_TRUE(ShowsFrame(dialog.up_arrow().bitmap(), 0, 0, arrows, assets::kFrameArrowUp));
         EXPECT_TRUE(RowShows(dialog, 0, names[0]));
       }});
  EXPECT_EQ(Clicks(), 0);  // the arrows make no sound
}

// Each key chooses a name as a click on its row would, and the list scrolls as little as keeps
// it in view.
TEST_F(FileDialogTest, KeysChooseNamesAndScrollTheListToShowThem) {
  std::vector<std::string> names;
  // The names run from n100 to n124, all of one length, so their sorted order is that of their
  // numbers.
  for (int i = 0; i < 25; ++i) {
    names.push_back("n" + std::to_string(100 + i));
    Touch(names.back() + ".sav");
  }
  // Each row holds the state after its key, starting from what the row before left, so the order
  // of the rows matters.
  struct Step {
    const char* what;
    platform::Key key;
    int chosen;
    int first_shown;
  };
  // Choose clamps the top row between index - 9 and index. Page Down from 3 gives 13, so a top of
  // 2 rises to 4; End gives 24 and a top of 15; Page Up from 23 gives 13, and the top falls from
  // 15 to 13.
  const Step kSteps[] = {
      {"Up before any choice takes the top row shown", platform::kVkUp, 2, 2},
      {"Down steps on", platform::kVkDown, 3, 2},
      {"Page Down goes ten on, scrolling only as far as it shows", platform::kVkPageDown, 13, 4},
      {"End goes to the last name", platform::kVkEnd, 24, 15},
      {"Down at the last name stays", platform::kVkDown, 24, 15},
      {"Up within the rows shown does not scroll", platform::kVkUp, 23, 15},
      {"Page Up goes ten back, its row at the top", platform::kVkPageUp, 13, 13},
      {"Page Up again", platform::kVkPageUp, 3, 3},
      {"Page Up stops at the first name", platform::kVkPageUp, 0, 0},
      {"Up at the first name stays", platform::kVkUp, 0, 0},
      {"Page Down from the first", platform::kVkPageDown, 10, 1},
      {"Home goes to the first name", platform::kVkHome, 0, 0},
  };
  FileDialog dialog(context(), *saves_);
  std::vector<std::function<void()>> steps;
  // The arrows scroll two rows down with nothing chosen.
  steps.push_back([&] {
    // This gives the first key a top row of 2 with nothing chosen, so Up has to take index 2
    // itself and not step above it.
    for (int i = 0; i < 2; ++i) {
      desktop().MouseDown(dialog, MouseButton::kLeft, kDownX, kDownY);
      desktop().MouseUp(dialog, MouseButton::kLeft, kDownX, kDownY);
    }
  });
  for (std::size_t k = 0; k < std::size(kSteps); ++k) {
    // k is captured by value because the steps run after the loop has ended; the names and the
    // table outlive them and are held by reference.
    steps.push_back([&, k] {
      if (k > 0) {
        // A failure leaves only this lambda: its key is not sent, but the steps after it still
        // run.
        ASSERT_EQ(dialog.chosen_index(), kSteps[k - 1].chosen) << kSteps[k - 1].what;
      }
      desktop().KeyTap(dialog, kSteps[k].key);
    });
    // The check is a step of its own because the key takes effect only after the step that tapped
    // it has returned.
    steps.push_back([&, k] {
      const Step& s = kSteps[k];
      SCOPED_TRACE(s.what);
      EXPECT_EQ(dialog.chosen_index(), s.chosen);
      EXPECT_EQ(dialog.chosen_name(), names[s.chosen]);
      EXPECT_TRUE(NameFieldShows(dialog, names[s.chosen]));
      EXPECT_EQ(dialog.first_shown(), s.first_shown);
      // The largest top row in the table is 15, so the last index read is 24, the last name.
      for (int row = 0; row < 10; ++row) {
        EXPECT_TRUE(RowShows(dialog, row, names[s.first_shown + row]));
      }
    });
  }
  // A click takes its row, and the keys go on from there.
  steps.push_back([&] {
    // Home left the list at the top, so a press 155 pixels down falls on row 155 / 30 = 5 and
    // chooses index 5; Down then goes to 6.
    desktop().MouseDown(dialog, MouseButton::kLeft, kListX + 10, kListY + 5 * 30 + 5);
    desktop().MouseUp(dialog, MouseButton::kLeft, kListX + 10, kListY + 5 * 30 + 5);
    desktop().KeyTap(dialog, platform::kVkDown);
  });
  steps.push_back([&] {
    EXPECT_EQ(dialog.chosen_index(), 6);
    EXPECT_EQ(dialog.chosen_name(), names[6]);
  });
  const int result = OpenAndRun(dialog, assets::FileMode::kLoad, Language::kEnglish, steps);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Clicks(), 0);  // as the arrows and the list, the keys make no sound
}

TEST_F(FileDialogTest, ClickOnThirdRowScrolledByTwoChoosesTheFifthNameWhole) {
  const std::string long_name = "a5abcdefghijklmnopqrstuvw";  // 25 characters
  ASSERT_EQ(long_name.size(), 25u);
  // With the long name these make twelve files, enough for two scrolls. Sorted, the long name
  // comes after a4, at index 4.
  for (const char* n : {"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4", "b5", "b6", "b7"}) {
    Touch(std::string(n) + ".sav");
  }
  Touch(long_name + ".sav");
  FileDialog dialog(context(), *saves_);
  const int result =
      OpenAndRun(dialog, assets::FileMode::kLoad, Language::kRussian,
                 {[&] {
                    for (int i = 0; i < 2; ++i) {
                      desktop().MouseDown(dialog, MouseButton::kLeft, kDownX, kDownY);
                      desktop().MouseUp(dialog, MouseButton::kLeft, kDownX, kDownY);
                    }
                    // Puts a typed name in the field, so the click has to replace it and not add
                    // to it.
                    desktop().Type(dialog, "xyz");
                  },
                  [&] {
                    EXPECT_EQ(dialog.first_shown(), 2);
                    // The list shows 18 characters of it.
                    EXPECT_TRUE(RowShows(dialog, 2, long_name));
                    // This is 89 pixels down, the last line of the third row: 89 / 30 = 2, and
                    // with two rows scrolled away the index is 4.
                    const int x = kListX + 150, y = kListY + 2 * 30 + 29;
                    // The right button serves as well, since the list does not look at which
                    // button was pressed.
                    desktop().MouseDown(dialog, MouseButton::kRight, x, y);
                    desktop().MouseUp(dialog, MouseButton::kRight, x, y);
                  },
                  [&] {
                    EXPECT_EQ(dialog.chosen_name(), long_name);
                    EXPECT_TRUE(NameFieldShows(dialog, long_name));
                    // Typing cannot lengthen it; Backspace shortens it by one.
                    desktop().Type(dialog, "k");
                    desktop().KeyTap(dialog, platform::kVkBack);
                  },
                  [&] {
                    // The name was already past 18 characters, so k was not added, and Backspace
                    // took the last of the 25.
                    EXPECT_EQ(dialog.chosen_name(), long_name.substr(0, 24));
                    desktop().KeyTap(dialog, platform::kVkReturn);
                  }});
  EXPECT_EQ(result, platform::kModalOk);
  EXPECT_EQ(dialog.chosen_name(), long_name.substr(0, 24));
}

TEST_F(FileDialogTest, TypingKeepsFileNameCharactersUpToEighteenAndClicksForThem) {
  // Clicks count the accepted characters and the Backspaces, whether or not the name changes: 19
  // letters and one Backspace make 20, although the nineteenth letter is not kept.
  struct Case {
    const char* what;
    std::string typed;  // UTF-8, converted by the toolkit
    int backspaces;
    std::string name;  // Windows-1251
    int clicks;
  } const kCases[] = {
      {"dot", ".", 0, "", 0},
      {"colon", ":", 0, "", 0},
      {"slash", "/", 0, "", 0},
      {"path and extension", "../a.b:c/d", 0, "abcd", 4},
      {"quotes and symbols", "\"'+&?*", 0, "", 0},
      {"file-name set", "Az09 !(),-;@_", 0, "Az09 !(),-;@_", 13},
      {"nineteenth ignored but clicks", "abcdefghijklmnopqrs", 0, "abcdefghijklmnopqr", 19},
      {"Backspace takes the eighteenth", "abcdefghijklmnopqrs", 1, "abcdefghijklmnopq", 20},
      {"Backspace on nothing clicks", "", 1, "", 1},
      {"Cyrillic", "Иван Ёлкин ёж", 0, Cp1251("Иван Ёлкин ёж"), 13},
      {"character the code page lacks", "日a", 0, "a", 1},
  };
  // One dialog serves all the cases, as Open clears the name that the case before left.
  FileDialog dialog(context(), *saves_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ForgetSounds();
    OpenAndRun(dialog, assets::FileMode::kSave, Language::kEnglish,
               {[&] {
                  // The text goes in as UTF-8 and is compared as Windows-1251, so each Cyrillic
                  // letter must come out as one byte.
                  desktop().Type(dialog, c.typed);
                  for (int i = 0; i < c.backspaces; ++i) {
                    desktop().KeyTap(dialog, platform::kVkBack);
                  }
                },
                [&] {
                  EXPECT_EQ(dialog.chosen_name(), c.name);
                  EXPECT_TRUE(NameFieldShows(dialog, c.name));
                  EXPECT_EQ(Clicks(), c.clicks);
                }});
  }
}

TEST_F(FileDialogTest, EndsByKeysButtonsAndCloseRequest) {
  // The case that chooses from the list needs a file on the first row.
  Touch("kept.sav");
  struct Case {
    const char* what;
    std::function<void(FileDialog&)> input;
    int result;
    std::string name;
    int clicks;
  } const kCases[] = {
      {"Enter with a typed name",
       [this](FileDialog& d) {
         // Three letters and Enter make the four clicks expected.
         desktop().Type(d, "new");
         desktop().KeyTap(d, platform::kVkReturn);
       },
       platform::kModalOk, "new", 4},
      {"Enter with no name still ends with OK",
       [this](FileDialog& d) { desktop().KeyTap(d, platform::kVkReturn); }, platform::kModalOk, "",
       1},
      {"Escape",
       [this](FileDialog& d) {
         // Cancelling does not clear the name, so a caller has to go by the result and not by
         // whether there is a name.
         desktop().Type(d, "new");
         desktop().KeyTap(d, platform::kVkEscape);
       },
       platform::kModalCancel, "new", 4},
      {"OK button after choosing",
       [this](FileDialog& d) {
         // Choosing from the list is silent; the one click expected is that of the OK button.
         desktop().MouseDown(d, MouseButton::kLeft, kListX + 5, kListY + 5);
         desktop().MouseUp(d, MouseButton::kLeft, kListX + 5, kListY + 5);
         desktop().MouseDown(d, MouseButton::kLeft, kOkX, kOkY);
         desktop().MouseUp(d, MouseButton::kLeft, kOkX, kOkY);
       },
       platform::kModalOk, "kept", 1},
      {"Cancel button",
       [this](FileDialog& d) {
         desktop().MouseDown(d, MouseButton::kLeft, kCancelX, kCancelY);
         desktop().MouseUp(d, MouseButton::kLeft, kCancelX, kCancelY);
       },
       platform::kModalCancel, "", 1},
      {"OK released off the button, then the close box",
       [this](FileDialog& d) {
         desktop().MouseDown(d, MouseButton::kLeft, kOkX, kOkY);
         // Released 40 pixels higher, the press sounds but does not answer, and it is the close
         // request that ends the dialog with Cancel.
         desktop().MouseUp(d, MouseButton::kLeft, kOkX, kOkY - 40);
         desktop().CloseRequest(d);
       },
       platform::kModalCancel, "", 1},
  };
  FileDialog dialog(context(), *saves_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ForgetSounds();
    // Each case is a single step, so input that failed to end the dialog would show up as -1.
    EXPECT_EQ(
        OpenAndRun(dialog, assets::FileMode::kSave, Language::kRussian, {[&] { c.input(dialog); }}),
        c.result);
    EXPECT_EQ(dialog.chosen_name(), c.name);
    EXPECT_EQ(Clicks(), c.clicks);
  }
}

// A controller has no letters: X puts a free name in the field when saving, in silence, and A
// saves under it.
TEST_F(FileDialogTest, ControllerXGivesTheNextFreeNameWhenSaving) {
  // With 1 and 3 taken, X gives 2, then 4, then 5. The Russian file has another stem and does not
  // affect the English numbers.
  Touch("Game 1.sav");
  Touch("Game 3.sav");
  Touch("Игра 1.sav");
  // Where Game 4 is typed first, it is not a name that X gave, so the count starts again and gives
  // Game 2, not Game 5.
  struct Case {
    const char* what;
    assets::FileMode mode;
    Language language;
    std::string typed_first;  // UTF-8
    int presses;
    std::string name;  // Windows-1251, after the presses
  } const kCases[] = {
      {"the first free number", assets::FileMode::kSave, Language::kEnglish, "", 1, "Game 2"},
      {"again: the next free after it", assets::FileMode::kSave, Language::kEnglish, "", 2,
       "Game 4"},
      {"and on", assets::FileMode::kSave, Language::kEnglish, "", 3, "Game 5"},
      {"over a typed name, from 1", assets::FileMode::kSave, Language::kEnglish, "Game 4", 1,
       "Game 2"},
      {"in Russian", assets::FileMode::kSave, Language::kRussian, "", 1, Cp1251("Игра 2")},
      {"nothing when loading", assets::FileMode::kLoad, Language::kEnglish, "", 2, ""},
      {"a typed name stays when loading", assets::FileMode::kLoad, Language::kRussian, "ab", 1,
       "ab"},
  };
  FileDialog dialog(context(), *saves_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const int result =
        OpenAndRun(dialog, c.mode, c.language,
                   {[&] { desktop().Type(dialog, c.typed_first); },
                    [&] {
                      // Typing the first name clicked for each character; from here on only X and
                      // A can be heard.
                      ForgetSounds();
                      for (int i = 0; i < c.presses; ++i) {
                        desktop().KeyTap(dialog, platform::kPadX);
                      }
                    },
                    [&] {
                      EXPECT_EQ(dialog.chosen_name(), c.name);
                      // Drawn whole in the dialog's own letters.
                      EXPECT_TRUE(NameFieldShows(dialog, c.name));
                      // NameFieldShows accepts a blank for a character without a glyph, so this
                      // makes sure that only the space is one.
                      for (char ch : c.name) {
                        EXPECT_TRUE(ch == ' ' || widgets::HasGlyph(static_cast<std::uint8_t>(ch)));
                      }
                      EXPECT_EQ(Clicks(), 0);
                      // The pad's A ends with OK as Enter does, even where the field is empty
                      // because X does nothing when loading.
                      desktop().KeyTap(dialog, platform::kPadA);
                    }});
    EXPECT_EQ(result, platform::kModalOk);
    EXPECT_EQ(dialog.chosen_name(), c.name);
    EXPECT_EQ(Clicks(), 1);  // A's, as Enter's
  }
}

TEST_F(FileDialogTest, TitleFacesAndHelpByModeAndLanguage) {
  // The title frames go in pairs, Russian before English, for saving and then loading. The English
  // help numbers are the Russian ones plus 1000.
  struct Case {
    assets::FileMode mode;
    Language language;
    int title_frame;
    int help;
  } const kCases[] = {
      {assets::FileMode::kSave, Language::kRussian, 0, 9},
      {assets::FileMode::kSave, Language::kEnglish, 1, 1009},
      {assets::FileMode::kLoad, Language::kRussian, 2, 10},
      {assets::FileMode::kLoad, Language::kEnglish, 3, 1010},
  };
  const auto& titles = assets().List(assets::ListId::kFileTitles);
  const auto& english = assets().List(assets::ListId::kEnglish);
  const auto& russian = assets().List(assets::ListId::kRussian);
  FileDialog dialog(context(), *saves_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title_frame);
    // Exactly one topic is expected per case, so those of earlier openings must go.
    ForgetHelp();
    OpenAndRun(
        dialog, c.mode, c.language, {[&] {
          EXPECT_EQ(dialog.title_frame(), c.title_frame);
          EXPECT_TRUE(ShowsFrame(dialog.title().bitmap(), 0, 0, titles, c.title_frame));
          // The OK face comes from the English list in both languages; of the two buttons only
          // Cancel changes with the language.
          EXPECT_TRUE(ShowsFrame(dialog.ok().face().bitmap(), 0, 0, english, assets::kFrameOkFace));
          const bool en = c.language == Language::kEnglish;
          EXPECT_TRUE(ShowsFrame(dialog.cancel().face().bitmap(), 0, 0, en ? english : russian,
                                 en ? assets::kFrameCancelFace : assets::kFrameRussianCancelFace));
          // Queued ahead of kNextStep, so the help is asked for before the steps run out and the
          // dialog ends.
          desktop().KeyTap(dialog, platform::KeyF(1));
        }});
    EXPECT_EQ(HelpContexts(), std::vector<int>{c.help});
  }
}

TEST_F(FileDialogTest, EachOpeningListsAfreshFromTheTopWithNoName) {
  // Twelve names, n10 to n21, leave room to scroll, so the second opening has a position to reset.
  for (int i = 0; i < 12; ++i) Touch("n" + std::to_string(10 + i) + ".sav");
  FileDialog dialog(context(), *saves_);
  OpenAndRun(dialog, assets::FileMode::kSave, Language::kEnglish, {[&] {
               desktop().MouseDown(dialog, MouseButton::kLeft, kDownX, kDownY);
               desktop().MouseUp(dialog, MouseButton::kLeft, kDownX, kDownY);
               desktop().KeyTap(dialog, platform::kVkEnd);
               desktop().Type(dialog, "typed");
             }});
  // The name is still there after the dialog ends, which also proves that the next opening has
  // something to clear.
  ASSERT_EQ(dialog.chosen_name(), "n21typed");
  // Made between two openings of the same dialog, so it can be listed only if Open reads the
  // folder again.
  Touch("autosave.sav");
  OpenAndRun(dialog, assets::FileMode::kLoad, Language::kEnglish, {[&] {
               EXPECT_EQ(dialog.first_shown(), 0);
               EXPECT_EQ(dialog.chosen_index(), -1);
               EXPECT_EQ(dialog.chosen_name(), "");
               EXPECT_TRUE(NameFieldShows(dialog, ""));
               // The twelve files and the autosave. The check must stop here on failure, because
               // the next line indexes the list.
               ASSERT_EQ(dialog.files().size(), 13u);
               // It sorts ahead of the names in n, so it takes the top row.
               EXPECT_EQ(dialog.files()[0].name, "autosave");
               EXPECT_TRUE(RowShows(dialog, 0, "autosave"));
             }});
}

// A file named in Windows-1251 bytes, as a folder copied from another system holds it: listed
// under its letters, and chosen from the list it stands for itself, byte for byte, until the
// player changes the name, which then stands for the file of the typed name, in UTF-8.
TEST_F(FileDialogTest, AFileNamedInOtherBytesIsListedAndChosenAsItself) {
  const std::string bytes = "\xC8\xE3\xF0\xE0";  // "Игра" in Windows-1251
  Touch(bytes + ".sav");
  Touch("\xFF\x98.sav");  // not UTF-8, and one byte no letter at all
  FileDialog dialog(context(), *saves_);
  // The two have the same name to show and differ only in the name on disk, so comparing
  // chosen_file() tells them apart where chosen_name() could not.
  const store::SavedGameFile listed{Cp1251("Игра"), bytes};
  const store::SavedGameFile typed{Cp1251("Игра"), "Игра"};
  OpenAndRun(dialog, assets::FileMode::kSave, Language::kRussian,
             {[&] {
                // Byte FF is a letter in Windows-1251 and is kept; 98 has none there and is listed
                // as a question mark.
                EXPECT_EQ(NamesOf(dialog), (std::vector<std::string>{Cp1251("Игра"), "\xFF?"}));
                EXPECT_TRUE(RowShows(dialog, 0, Cp1251("Игра")));
                EXPECT_TRUE(RowShows(dialog, 1, "\xFF?"));
                desktop().MouseDown(dialog, MouseButton::kLeft, kListX + 10, kListY + 5);
                desktop().MouseUp(dialog, MouseButton::kLeft, kListX + 10, kListY + 5);
              },
              [&] {
                EXPECT_EQ(dialog.chosen_file(), listed);
                desktop().Type(dialog, ".");  // refused: the name stays as listed
              },
              [&] {
                EXPECT_EQ(dialog.chosen_file(), listed);
                // Adding a letter and taking it away leaves the same text, but the first change
                // already cut its tie to the listed file.
                desktop().Type(dialog, "а");
                desktop().KeyTap(dialog, platform::kVkBack);
              },
              [&] {
                EXPECT_EQ(dialog.chosen_name(), Cp1251("Игра"));
                EXPECT_EQ(dialog.chosen_file(), typed);
                // Typing does not reset chosen_index_, so Down goes from 0 to 1 and the name
                // stands for a listed file again.
                desktop().KeyTap(dialog, platform::kVkDown);
              },
              [&] {
                EXPECT_EQ(dialog.chosen_file(), (store::SavedGameFile{"\xFF?", "\xFF\x98"}));
                desktop().KeyTap(dialog, platform::kVkBack);
              },
              [&] {
                // Without the question mark the name is a typed one, so it stands for a file named
                // in UTF-8 and no longer for the listed bytes.
                EXPECT_EQ(dialog.chosen_file(), (store::SavedGameFile{"\xFF", "я"}));
              }});
}

// Pictures of the dialog for checking by eye: run with --gtest_also_run_disabled_tests and
// VANTORA_SHOTS_DIR naming an existing folder.
TEST_F(FileDialogTest, DISABLED_WritesCaptures) {
  const char* dir = std::getenv("VANTORA_SHOTS_DIR");
  // Skipping also returns from the test, so dir is not null below.
  if (dir == nullptr) GTEST_SKIP() << "VANTORA_SHOTS_DIR is not set";
  FileDialog dialog(context(), *saves_);
  const auto capture = [&](const std::string& file) {
    EXPECT_TRUE(assets::WritePngFile(fs::path(dir) / file, Shot(dialog)).ok());
  };
  // The first step runs inside on_show; leaving it empty moves the capture to a key release in the
  // modal loop.
  OpenAndRun(dialog, assets::FileMode::kSave, Language::kRussian,
             {[&] {}, [&] { capture("empty_save_russian.png"); }});
  // Both empty captures have to come before the files are made below.
  OpenAndRun(dialog, assets::FileMode::kLoad, Language::kEnglish,
             {[&] {}, [&] { capture("empty_load_english.png"); }});
  for (const char* n :
       {"autosave", "Ivan", "Иван Петров", "Ёлка", "level_90 (hard)", "a5abcdefghijklmnopqrstuvw",
        "Maria-2", "ёжик", "Test;1", "Zed", "mail@home", "Alpha, Beta!", "dot.name#1"}) {
    Touch(std::string(n) + ".sav");
  }
  OpenAndRun(dialog, assets::FileMode::kLoad, Language::kEnglish,
             {[&] {},
              [&] {
                capture("many_load_english.png");
                // A press 280 pixels down falls on the last row, index 9.
                desktop().MouseDown(dialog, MouseButton::kLeft, kListX + 20, kListY + 30 * 9 + 10);
                desktop().MouseUp(dialog, MouseButton::kLeft, kListX + 20, kListY + 30 * 9 + 10);
                // Held until after the next capture, so that the picture has the arrow pressed and
                // the list one row down.
                desktop().MouseDown(dialog, MouseButton::kLeft, kDownX, kDownY);
              },
              [&] {
                capture("many_scrolled_chosen_english.png");
                desktop().MouseUp(dialog, MouseButton::kLeft, kDownX, kDownY);
              }});
  OpenAndRun(dialog, assets::FileMode::kSave, Language::kRussian,
             {[&] { desktop().Type(dialog, "Сохранённая Ёлка_1"); },
              [&] {
                // The typed name has exactly 18 characters, the most the keyboard can build, so
                // this shows the field at its fullest for typing.
                capture("many_typed_cyrillic_russian.png");
                desktop().MouseDown(dialog, MouseButton::kLeft, kCancelX, kCancelY);
              },
              [&] {
                capture("cancel_pressed_russian.png");
                // The release is what answers with Cancel, so it waits until the pressed button
                // has been captured.
                desktop().MouseUp(dialog, MouseButton::kLeft, kCancelX, kCancelY);
              }});
}

}  // namespace
}  // namespace vantora::dialogs
