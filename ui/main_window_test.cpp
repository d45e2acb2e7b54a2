// The main window driven through its real windows: panel, keys, commands, closing, game over.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/catalogue.h"
#include "dialogs/confirm_dialog.h"
#include "engine/test_board.h"
#include "store/high_scores.h"
#include "store/saved_game.h"
#include "widgets/bitmap_text.h"
#include "store/settings_store.h"
#include "ui/ui_test_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using engine::Effect;
using platform::Key;
using platform::MouseButton;

// The digits drawn in a status panel row, read back by matching each slot against the digit
// frames; '?' for a slot that matches none.
std::string ReadDigits(const platform::Bitmap& b, const assets::ImageList& digits, int y) {
  const int w = digits.frame_width;
  std::string text;
  for (int x = 64; x >= 0; x -= w) {
    char found = '?';
    bool blank = true;
    for (int d = 0; d < digits.FrameCount() && found == '?'; ++d) {
      bool same = true;
      for (int dy = 0; dy < digits.frame_height && same; ++dy) {
        for (int dx = 0; dx < w && same; ++dx) {
          same = b.PixelAt(x + dx, y + dy) == digits.frames[d].At(dx, dy);
        }
      }
      if (same) found = static_cast<char>('0' + d);
    }
    for (int dy = 0; dy < digits.frame_height && blank; ++dy) {
      for (int dx = 0; dx < w && blank; ++dx) blank = b.PixelAt(x + dx, y + dy) == assets::Rgb(0, 0, 0);
    }
    if (blank) break;
    text.insert(text.begin(), found);
  }
  return text;
}

bool RegionShowsFrame(const platform::Bitmap& b, int x, int y, const assets::ImageList& list,
                      int frame) {
  const assets::Image& f = list.frames[frame];
  for (int dy = 0; dy < f.height; ++dy) {
    for (int dx = 0; dx < f.width; ++dx) {
      if (b.PixelAt(x + dx, y + dy) != f.At(dx, dy)) return false;
    }
  }
  return true;
}

class MainWindowTest : public GameFixture {
 protected:
  const assets::ImageList& List(ListId id) { return program().assets.List(id); }
  std::string ScoreOnPanel() {
    const bool narrow = game().ScoreText().size() >= 6;
    return ReadDigits(form().status_panel().bitmap(), List(narrow ? ListId::kN2 : ListId::kNumbers), 90);
  }
  std::string LevelOnPanel() {
    return ReadDigits(form().status_panel().bitmap(), List(ListId::kNumbers), 30);
  }
};

TEST_F(MainWindowTest, StartsWithAFirstGameDealt) {
  Start();
  EXPECT_EQ(form().Capture().width, MainWindow::kWidth);
  EXPECT_EQ(form().Capture().height, MainWindow::kHeight);
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_EQ(ScoreOnPanel(), "0");
  EXPECT_FALSE(form().UndoEnabled());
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
  const platform::Bitmap& board = form().board_view().bitmap();
  int opaque = 0;
  for (int y = 0; y < red.height; ++y) {
    for (int x = 0; x < red.width; ++x) {
      if (assets::AlphaOf(red.At(x, y)) != 255) continue;
      ++opaque;
      ASSERT_EQ(board.PixelAt(32 * 9 + x, 32 * 8 + y), red.At(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 500);
  EXPECT_EQ(board.PixelAt(32 * 9 + 16, 32 * 8 + 16), assets::Rgb(192, 0, 0));
}

TEST_F(MainWindowTest, PushThatScoresShowsTheNewScore) {
  Start();
  engine::Board board = engine::testing::LanesBoard();
  engine::testing::SetField(board,
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . . . . . . . . \n"
                            ". . . 1 . . . . 2 . \n"
                            ". . . 1 . . . . . . \n");
  board.at(7, 3).colour = engine::BlockColour(1);
  SetBoard(board);
  effects_.clear();
  QueueClickCell(7, 3);
  Pump();
  EXPECT_EQ(game().ScoreText(), "3");  // 3 * (3 - 2) * (5 - 4)
  EXPECT_EQ(ScoreOnPanel(), "3");
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_TRUE(form().UndoEnabled());
  EXPECT_EQ(effects_, (std::vector<Effect>{Effect::kGo, Effect::kDestroy}));
}

TEST_F(MainWindowTest, ScoreDigitsNarrowFromSixDigits) {
  Start();
  struct Case {
    const char* score;
    int first_x;  // where the first digit starts
  };
  for (const Case& c : {Case{"12345", 0}, Case{"123456", 14}, Case{"1234567", 4}}) {
    SCOPED_TRACE(c.score);
    SetScore(std::stoll(c.score));
    form().DrawStatusDigits();
    EXPECT_EQ(ScoreOnPanel(), c.score);
    const bool narrow = std::string(c.score).size() >= 6;
    EXPECT_TRUE(RegionShowsFrame(form().status_panel().bitmap(), c.first_x, 90,
                                 List(narrow ? ListId::kN2 : ListId::kNumbers), 1));
  }
}

TEST_F(MainWindowTest, StatusButtonsActOnlyOnAPressAndReleaseWithinOneEnabledButton) {
  Start();
  const platform::Bitmap& panel = form().status_panel().bitmap();
  const assets::ImageList& russian = List(ListId::kRussian);

  // New game pressed, dragged off the panel and released: the face comes back, nothing asked.
  QueueStatusClick(40, 130, -50, 130);
  Pump();
  EXPECT_EQ(confirmations_, 0);
  EXPECT_EQ(form().PressedButton(), 0);
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 120, russian, assets::kFrameNew));

  // Exit pressed and released over Options: nothing runs.
  QueueStatusClick(40, 310, 40, 360);
  Pump();
  EXPECT_EQ(confirmations_, 0);
  EXPECT_FALSE(app().terminated());
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 300, russian, assets::kFrameQuit));

  // Undo is disabled after a new game: no pressed look, no click, nothing on release.
  effects_.clear();
  form().InjectMouseDown(MouseButton::kLeft, 524 + 40, 8 + 260);
  Pump();
  EXPECT_EQ(form().PressedButton(), 0);
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 250, russian, assets::kFrameUndo + 2));
  form().InjectMouseUp(MouseButton::kLeft, 524 + 40, 8 + 260);
  Pump();
  EXPECT_TRUE(effects_.empty());

  // A right press on New game does nothing at all.
  form().InjectMouseDown(MouseButton::kRight, 524 + 40, 8 + 130);
  Pump();
  EXPECT_EQ(form().PressedButton(), 0);
  EXPECT_TRUE(effects_.empty());
  form().InjectMouseUp(MouseButton::kRight, 524 + 40, 8 + 130);
  Pump();

  // Pressed and released on New game: the click sounds on the press and the question is asked.
  QueueStatusClick(40, 130, 40, 140);
  program().confirm_dialog->InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(effects_, std::vector<Effect>{Effect::kButtonClick});
}

TEST_F(MainWindowTest, NewGameAnsweredWithCancelChangesNothingAndWithOkDealsAgain) {
  Start();
  SetScore(42);
  const engine::Board before = game().board();
  form().InjectKeyTap(platform::kVkSpace);
  program().confirm_dialog->InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(program().confirm_dialog->question_frame(), 0);  // Russian new-game question
  EXPECT_EQ(game().board(), before);
  EXPECT_EQ(high_score_checks_, 0);

  // 42 ranks seventh in the default table: the name is asked, the table shown.
  auto& names = *program().record_name_dialog;
  names.on_show = [&names, show = names.on_show] {
    if (show) show();
    names.InjectText("Ann");
    names.InjectKeyTap(platform::kVkReturn);
  };
  form().InjectKeyTap(platform::kVkSpace);
  program().confirm_dialog->InjectKeyTap(platform::kVkReturn);
  Pump();
  EXPECT_EQ(confirmations_, 2);
  EXPECT_EQ(high_score_checks_, 1);
  EXPECT_EQ(game().ScoreText(), "0");
  EXPECT_NE(game().board(), before);
  EXPECT_TRUE(form().records_shown());
  const store::HighScoreTable table = store::HighScoreFile(data_dir() / "scores.dat").Load();
  EXPECT_EQ(table[6], (store::HighScoreEntry{"Ann", "42", "1"}));
  EXPECT_EQ(table[9].score, "20");
}

// The records that a confirmed new game shows stand over the new game: once they are hidden
// there is nothing to undo, and the abandoned game's last push can never come back.
TEST_F(MainWindowTest, RecordsShownByANewGameHideWithoutUndoingIntoTheOldGame) {
  Start();
  engine::Board board = engine::testing::LanesBoard();
  board.at(7, 10) = engine::testing::Block(1);
  SetBoard(board);
  SetScore(42);  // ranks seventh in the default table
  QueueClickCell(7, 3);
  Pump();
  ASSERT_TRUE(form().UndoEnabled());
  auto& names = *program().record_name_dialog;
  names.on_show = [&names, show = names.on_show] {
    if (show) show();
    names.InjectKeyTap(platform::kVkReturn);
  };
  form().InjectKeyTap(platform::kVkSpace);
  program().confirm_dialog->InjectKeyTap(platform::kVkReturn);
  Pump();
  ASSERT_TRUE(form().records_shown());
  const engine::Board dealt = game().board();
  form().InjectKeyTap(platform::kVkEscape);
  Pump();
  ASSERT_FALSE(form().records_shown());
  EXPECT_FALSE(form().UndoEnabled());
  EXPECT_TRUE(RegionShowsFrame(form().status_panel().bitmap(), 0, 250, List(ListId::kRussian),
                               assets::kFrameUndo + 2));
  form().InjectKeyTap(platform::kVkBack);
  Pump();
  EXPECT_EQ(game().board(), dealt);
  EXPECT_EQ(game().ScoreText(), "0");
}

TEST_F(MainWindowTest, KeysActOnReleaseOnlyWhenTheReleaseMatchesTheLastPress) {
  Start();
  struct Case {
    const char* what;
    std::vector<std::pair<bool, Key>> events;  // true: down
    bool records_shown;
  };
  const Key f4 = platform::KeyF(4);
  const Case kCases[] = {
      {"press and release", {{true, f4}, {false, f4}}, true},
      {"release alone", {{false, f4}}, false},
      {"another key pressed last", {{true, f4}, {true, platform::kVkLeft}, {false, f4}}, false},
      {"auto-repeat acts once", {{true, f4}, {true, f4}, {true, f4}, {false, f4}}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (auto [down, key] : c.events) {
      if (down) {
        form().InjectKeyDown(key);
      } else {
        form().InjectKeyUp(key);
      }
    }
    Pump();
    EXPECT_EQ(form().records_shown(), c.records_shown);
    EXPECT_EQ(form().LastKeyDown(), c.events.back().first ? c.events.back().second : 0);
    if (form().records_shown()) form().Run(Command::kRecords);
  }
}

TEST_F(MainWindowTest, RecordsPanelDisablesCommandsAndRestoresUndo) {
  Start();
  // A push makes Undo available.
  engine::Board board = engine::testing::LanesBoard();
  board.at(7, 10) = engine::testing::Block(1);
  SetBoard(board);
  QueueClickCell(7, 3);
  Pump();
  ASSERT_TRUE(form().UndoEnabled());
  form().InjectKeyTap(platform::KeyF(4));
  Pump();
  ASSERT_TRUE(form().records_shown());
  EXPECT_FALSE(form().enabled(Command::kNewGame) || form().enabled(Command::kSave) || form().enabled(Command::kLoad) ||
               form().enabled(Command::kExit) || form().enabled(Command::kOptions) || form().UndoEnabled());
  EXPECT_TRUE(form().enabled(Command::kRecords) && form().enabled(Command::kLanguage));
  // The board takes no clicks while the table is shown.
  const engine::Board before = game().board();
  effects_.clear();
  QueueClickCell(7, 3);
  Pump();
  EXPECT_EQ(game().board(), before);
  EXPECT_TRUE(effects_.empty());
  // Escape hides it, Exit being disabled.
  form().InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_FALSE(form().records_shown());
  EXPECT_TRUE(form().UndoEnabled());
  EXPECT_TRUE(form().enabled(Command::kExit));
}

TEST(Switches, WholeArgumentMatchesOnly) {
  struct Case {
    std::vector<std::string> args;
    bool t, s;
  };
  const Case kCases[] = {
      {{"t"}, true, false},  {{"T"}, true, false},       {{"S"}, false, true},
      {{"s"}, false, true},  {{"T", "S"}, false, false}, {{"-T"}, false, false},
      {{"/T"}, false, false}, {{"TS"}, false, false},    {{}, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
    EXPECT_EQ(IsSwitch(c.args, 'T'), c.t);
    EXPECT_EQ(IsSwitch(c.args, 'S'), c.s);
  }
}

TEST_F(MainWindowTest, SwitchTSlowsTheSlide) {
  Start({"t"});
  EXPECT_EQ(form().step_delay(), MainWindow::kSlowStepDelay);
  EXPECT_TRUE(program().options.sound_effects());
  EXPECT_TRUE(program().sound.is_open());
}

TEST_F(MainWindowTest, SwitchSTurnsSoundOffWithoutOpeningTheDevice) {
  Start({"s"});
  EXPECT_EQ(form().step_delay(), MainWindow::kNormalStepDelay);
  EXPECT_FALSE(program().options.sound_effects());
  EXPECT_FALSE(program().sound.is_open());
}

TEST_F(MainWindowTest, TwoArgumentsAreNoSwitch) {
  Start({"T", "S"});
  EXPECT_EQ(form().step_delay(), MainWindow::kNormalStepDelay);
  EXPECT_TRUE(program().options.sound_effects());
  EXPECT_TRUE(program().sound.is_open());
}

TEST_F(MainWindowTest, HelpContextsOfTheMainWindow) {
  Start();
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::KeyF(4));  // records shown
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::KeyF(9));  // English
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::KeyF(4));  // records hidden
  form().InjectKeyTap(platform::KeyF(1));
  Pump();
  EXPECT_EQ(help_, (std::vector<int>{0, 6, 1006, 1000}));
  EXPECT_NE(app().last_url().find("/help/1000.html"), std::string::npos) << app().last_url();
}

TEST_F(MainWindowTest, HelpContextsOfTheConfirmationDialog) {
  Start();
  form().InjectKeyTap(platform::kVkSpace);
  program().confirm_dialog->InjectKeyTap(platform::KeyF(1));
  program().confirm_dialog->InjectKeyTap(platform::kVkEscape);
  form().InjectKeyTap(platform::KeyF(9));
  form().InjectCloseRequest();
  program().confirm_dialog->InjectKeyTap(platform::KeyF(1));
  program().confirm_dialog->InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_EQ(help_, (std::vector<int>{2, 1003}));
}

TEST_F(MainWindowTest, ClosingAsksAndCanBeRefused) {
  // Left by a game killed before its exit.
  const std::filesystem::path autosave = data_dir() / "autosave.sav";
  std::filesystem::create_directories(data_dir());
  { std::ofstream(autosave) << "x"; }
  Start();
  // Someone else's file of that name in the folder the game was started from is not the game's.
  { std::ofstream("autosave.sav") << "x"; }
  form().InjectCloseRequest();
  program().confirm_dialog->InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(program().confirm_dialog->question_frame(), 2);
  EXPECT_FALSE(app().terminated());
  EXPECT_TRUE(std::filesystem::exists(autosave));
  EXPECT_EQ(about_boxes_, 0);
  EXPECT_EQ(high_score_checks_, 0);

  // F1 after Escape shows which window has the keys: the about box's topic is 8.
  std::vector<bool> about_shown_at_help;
  program().help->on_request = [&](int topic) {
    help_.push_back(topic);
    about_shown_at_help.push_back(program().about_box->visible());
  };
  form().InjectKeyTap(platform::kVkEscape);  // the Exit command asks the same question
  program().confirm_dialog->InjectKeyTap(platform::kVkReturn);
  program().about_box->InjectKeyTap(platform::kVkEscape);  // the about box has no Cancel
  program().about_box->InjectKeyTap(platform::KeyF(1));
  program().about_box->InjectKeyTap(platform::kVkReturn);
  Pump();
  EXPECT_EQ(help_, std::vector<int>{8});
  EXPECT_EQ(about_shown_at_help, std::vector<bool>{true});
  EXPECT_TRUE(app().terminated());
  EXPECT_FALSE(std::filesystem::exists(autosave));
  EXPECT_TRUE(std::filesystem::exists("autosave.sav"));
  EXPECT_EQ(about_boxes_, 1);
  EXPECT_EQ(high_score_checks_, 1);
}

// A full field with one free entry cell at (4, 5); the blocks never form a group, so the push
// there leaves no push at all.
engine::Board LastPushBoard() {
  engine::Board board = engine::testing::LanesBoard();
  for (int i = 4; i <= 13; ++i) {
    for (int j = 4; j <= 13; ++j) board.at(i, j) = engine::testing::Block((i + 2 * j) % 5 + 1);
  }
  board.at(4, 5) = engine::Cell{};
  board.at(3, 5).colour = engine::BlockColour(4);  // differs from every neighbour of (4, 5)
  return board;
}

constexpr int kGameOverOkX = 148 + 75 + 10;
constexpr int kGameOverOkY = 208 + 70 + 10;

TEST_F(MainWindowTest, GameOverWaitsForThePanelsOkThenDealsANewGame) {
  Start();
  SetBoard(LastPushBoard());
  SetScore(7);  // below every default record, so no name is asked
  effects_.clear();
  // Each F1 during the wait records whether Undo could be used at that moment.
  std::vector<bool> undo_at_help;
  program().help->on_request = [&](int topic) {
    help_.push_back(topic);
    undo_at_help.push_back(form().UndoEnabled());
  };
  QueueClickCell(3, 5);
  // While the panel waits: help for the panel, disabled commands, a click on a moved block
  // (which takes an undo step in play) and Backspace.
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::kVkSpace);
  form().InjectMouseDown(MouseButton::kLeft, CellX(4), CellY(5));
  form().InjectMouseUp(MouseButton::kLeft, CellX(4), CellY(5));
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::kVkBack);
  // OK released off the button keeps the panel; released on it ends the wait.
  form().InjectMouseDown(MouseButton::kRight, kGameOverOkX, kGameOverOkY);
  form().InjectMouseUp(MouseButton::kRight, kGameOverOkX + 200, kGameOverOkY);
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectMouseDown(MouseButton::kRight, kGameOverOkX, kGameOverOkY);
  form().InjectMouseUp(MouseButton::kRight, kGameOverOkX, kGameOverOkY);
  Pump();

  EXPECT_EQ(help_, (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(undo_at_help, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(confirmations_, 0);
  EXPECT_EQ(high_score_checks_, 1);
  EXPECT_FALSE(form().game_over_shown());
  EXPECT_FALSE(form().in_game_over_wait());
  EXPECT_EQ(game().ScoreText(), "0");
  EXPECT_EQ(game().LevelText(), "1");
  EXPECT_TRUE(form().enabled(Command::kNewGame) && form().enabled(Command::kExit) &&
              form().enabled(Command::kRecords));
  EXPECT_FALSE(form().UndoEnabled());
  const std::vector<Effect> expected = {Effect::kGo,          Effect::kGameOver,
                                        Effect::kNoMove,      Effect::kButtonClick,
                                        Effect::kButtonClick};
  EXPECT_EQ(effects_, expected);
}

TEST_F(MainWindowTest, ClosingDuringTheGameOverWaitOffersTheGameOnce) {
  Start();
  SetBoard(LastPushBoard());
  QueueClickCell(3, 5);
  form().InjectCloseRequest();
  program().confirm_dialog->InjectKeyTap(platform::kVkReturn);
  program().about_box->InjectKeyTap(platform::kVkReturn);
  Pump();
  EXPECT_TRUE(app().terminated());
  EXPECT_EQ(high_score_checks_, 1);
  EXPECT_EQ(about_boxes_, 1);
}

TEST_F(MainWindowTest, LanguageSwitchRedrawsThePanelInTheOtherLanguage) {
  Start();
  const platform::Bitmap& panel = form().status_panel().bitmap();
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 430, List(ListId::kEnglish), assets::kFrameLanguage));
  form().InjectKeyTap(platform::KeyF(9));
  Pump();
  EXPECT_EQ(program().language, Language::kEnglish);
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 430, List(ListId::kRussian), assets::kFrameLanguage));
  EXPECT_TRUE(RegionShowsFrame(panel, 0, 0, List(ListId::kEnglish), assets::kFrameLevelLabel));
  EXPECT_TRUE(RegionShowsFrame(form().board_view().bitmap(), 425, 1, List(ListId::kEnglish),
                               assets::kFrameNextLabel));
  EXPECT_TRUE(form().game_over_english().visible());
  EXPECT_FALSE(form().game_over_russian().visible());
}

// True when character `code` of the bitmap font is drawn at (x, y) of `b`.
bool ShowsGlyph(const platform::Bitmap& b, const assets::AssetSet& assets, char code, int x,
                int y) {
  const auto glyph = widgets::GlyphFor(static_cast<std::uint8_t>(code));
  if (!glyph) return false;
  const assets::ImageList& list = assets.List(
      glyph->list == widgets::GlyphList::kFFont ? ListId::kFFont : ListId::kNumbers);
  return RegionShowsFrame(b, x, y, list, glyph->frame);
}

TEST_F(MainWindowTest, RecordsTableDrawsNamesLeftAndNumbersRightOverLongNames) {
  std::filesystem::create_directories(data_dir());
  store::HighScoreTable table = store::DefaultHighScores();
  table[0] = {std::string(30, 'W'), "2147483647", "12"};
  table[1] = {"\xC0\xED\xEE\xED\xE8\xEC", "95", "3"};  // a Cyrillic name
  ASSERT_TRUE(store::HighScoreFile(data_dir() / "scores.dat").Save(table).ok());
  Start();
  form().InjectKeyTap(platform::KeyF(4));
  Pump();
  ASSERT_TRUE(form().records_shown());
  const platform::Bitmap& b = form().records_table().bitmap();
  const assets::AssetSet& a = program().assets;
  // Row 1: the long name runs from x 96; score and level, right-aligned, are drawn over it.
  EXPECT_TRUE(ShowsGlyph(b, a, 'W', 96, 30));
  EXPECT_FALSE(ShowsGlyph(b, a, 'W', 96 + 16 * 5, 30));  // partly under the score
  EXPECT_TRUE(ShowsGlyph(b, a, 'W', 96 + 16 * 4, 30));
  EXPECT_TRUE(ShowsGlyph(b, a, '2', 346 - 16 * 10, 30));
  EXPECT_TRUE(ShowsGlyph(b, a, '7', 346 - 16, 30));
  EXPECT_TRUE(ShowsGlyph(b, a, '1', 416 - 32, 30));
  EXPECT_TRUE(ShowsGlyph(b, a, '2', 416 - 16, 30));
  // Row 2: the Cyrillic name, then the default entries move down.
  EXPECT_TRUE(ShowsGlyph(b, a, '\xC0', 96, 60));
  EXPECT_TRUE(ShowsGlyph(b, a, '\xEC', 96 + 16 * 5, 60));
  EXPECT_TRUE(ShowsGlyph(b, a, '5', 346 - 16, 60));
  EXPECT_TRUE(ShowsGlyph(b, a, 'Q', 96, 90));
  // Rank numbers stay; Escape hides the table again.
  EXPECT_TRUE(RegionShowsFrame(b, 32, 30, List(ListId::kNumbers), 1));
  form().InjectKeyTap(platform::kVkEscape);
  Pump();
  EXPECT_FALSE(form().records_shown());
}

TEST_F(MainWindowTest, RecordsHeadersFollowTheLanguageAlsoWhileShown) {
  Start();
  const platform::Bitmap& table = form().records_table().bitmap();
  auto headers_are = [&](Language l) {
    const bool english = l == Language::kEnglish;
    const assets::ImageList& in_use = List(english ? ListId::kEnglish : ListId::kRussian);
    EXPECT_TRUE(RegionShowsFrame(table, 0, 0, List(ListId::kRussian), english ? 26 : 25));
    EXPECT_TRUE(RegionShowsFrame(table, 135, 0, List(ListId::kRussian), english ? 29 : 28));
    EXPECT_TRUE(RegionShowsFrame(table, 270, 0, in_use, assets::kFrameScoreLabel));
    EXPECT_TRUE(RegionShowsFrame(table, 350, 0, in_use, assets::kFrameLevelLabel));
    EXPECT_EQ(form().records_title_english().visible(), english);
    EXPECT_EQ(form().records_title_russian().visible(), !english);
  };
  headers_are(Language::kRussian);
  form().InjectKeyTap(platform::KeyF(9));
  form().InjectKeyTap(platform::KeyF(4));
  Pump();
  ASSERT_TRUE(form().records_shown());
  headers_are(Language::kEnglish);
  form().InjectKeyTap(platform::KeyF(9));
  Pump();
  headers_are(Language::kRussian);
}

}  // namespace
}  // namespace vantora::ui::testing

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
    program().options.set_autosave(autosave);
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

// Saving through the real windows into a name that a folder already takes: the error box, in the
// language in force, names the file; the game in play is not touched.
TEST_F(PlayerFilesTest, ASaveThatCannotBeWrittenShowsTheErrorBoxInTheLanguageInForce) {
  Start();
  std::filesystem::create_directories(data_dir() / "mygame.sav");
  const engine::GameState before = game().state();
  auto& files = *program().file_dialog;
  files.on_show = [&files, show = files.on_show] {
    show();
    files.InjectText("mygame");
    files.InjectKeyTap(platform::kVkReturn);
  };
  for (const char* expected : {"Вантора: Не удалось записать игру в файл",
                               "Vantora: The game could not be saved to the file"}) {
    ::testing::internal::CaptureStderr();
    form().InjectKeyTap(platform::KeyF(2));
    Pump();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_NE(said.find((data_dir() / "mygame.sav").string()), std::string::npos) << said;
    form().InjectKeyTap(platform::KeyF(9));
    Pump();
  }
  EXPECT_EQ(confirmations_, 0);  // a folder is no file to overwrite
  EXPECT_EQ(game().state().board, before.board);
  EXPECT_EQ(game().ScoreText(), before.score.Text());
  EXPECT_TRUE(std::filesystem::is_directory(data_dir() / "mygame.sav"));
}

TEST_F(PlayerFilesTest, SettingsAreReadAtStartAndWrittenAtTheConfirmedExit) {
  std::filesystem::create_directories(config_dir());
  {
    std::ofstream(config_dir() / "settings")
        << "# mine\nColors=7\nSoundEffects=1\nLanguage=1\nValidContacts=9\n";
  }
  Start({"S"});
  EXPECT_EQ(program().language, Language::kEnglish);
  EXPECT_EQ(game().state().colour_count, 7);
  EXPECT_EQ(program().options.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_FALSE(program().options.sound_effects());  // the switch, after the settings
  // Missing values are written at once; nothing else changes before the exit.
  std::ifstream in(config_dir() / "settings");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("# mine"), std::string::npos);
  EXPECT_NE(text.find("ShowNext=1"), std::string::npos);
  EXPECT_NE(text.find("SoundEffects=1"), std::string::npos);

  form().InjectCloseRequest();
  program().confirm_dialog->InjectKeyTap(platform::kVkReturn);
  program().about_box->InjectKeyTap(platform::kVkReturn);
  Pump();
  ASSERT_TRUE(app().terminated());
  engine::Options stored;
  Language language = Language::kRussian;
  store::SettingsStore(config_dir() / "settings").Load(&stored, &language);
  EXPECT_FALSE(stored.sound_effects());
  EXPECT_EQ(stored.colour_count(), 7);
  EXPECT_EQ(stored.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_EQ(language, Language::kEnglish);
}

}  // namespace
}  // namespace vantora::ui::testing

namespace vantora::ui::testing {
namespace {

class LanguageTest : public GameFixture {};

// Every dialog learns the language from its opener: after F9, each one opened from the main
// window asks for its English help topic and shows its English pictures.
TEST_F(LanguageTest, EveryDialogFollowsTheLanguageInForce) {
  Start();
  form().InjectKeyTap(platform::KeyF(9));
  Pump();
  ASSERT_EQ(program().language, Language::kEnglish);
  const assets::ImageList& english = program().assets.List(assets::ListId::kEnglish);

  // Each dialog: F1 while it shows, then Escape (or Enter where there is no Cancel); the key for
  // the next dialog reaches the main window only once this one has closed, so it is queued
  // behind them.
  auto f1_then = [&](platform::Window& dialog, platform::Key close, platform::Key next) {
    auto show = dialog.on_show;
    dialog.on_show = [this, &dialog, show, close, next] {
      if (show) show();
      dialog.InjectKeyTap(platform::KeyF(1));
      dialog.InjectKeyTap(close);
      if (next != 0) form().InjectKeyTap(next);
    };
  };
  f1_then(*program().confirm_dialog, platform::kVkEscape, platform::KeyF(5));
  f1_then(*program().options_dialog, platform::kVkEscape, platform::KeyF(2));
  int file_dialog_shows = 0;
  auto file_show = program().file_dialog->on_show;
  program().file_dialog->on_show = [&] {
    file_show();
    program().file_dialog->InjectKeyTap(platform::KeyF(1));
    program().file_dialog->InjectKeyTap(platform::kVkEscape);
    if (++file_dialog_shows == 1) form().InjectKeyTap(platform::KeyF(3));
  };
  f1_then(*program().about_box, platform::kVkReturn, 0);
  form().InjectKeyTap(platform::kVkSpace);  // new game: question 1, then options, save, load
  Pump();
  program().main_window->ShowAbout();
  EXPECT_EQ(help_, (std::vector<int>{1002, 1001, 1009, 1010, 1008}));
  EXPECT_EQ(program().confirm_dialog->question_frame(), 1);
  EXPECT_EQ(program().file_dialog->title_frame(), 3);
  // The confirmation's Cancel face is the English one.
  const assets::Image shot = program().confirm_dialog->Capture();
  EXPECT_EQ(shot.At(290 + 40, 70 + 15), english.frames[assets::kFrameCancelFace].At(40, 15));
}

TEST_F(LanguageTest, TheGameOverCaptionSwitchesWhileItsPanelWaits) {
  Start();
  std::vector<bool> english_shown;
  program().help->on_request = [&](int topic) {
    help_.push_back(topic);
    english_shown.push_back(form().game_over_english().visible());
  };
  engine::Board board = engine::testing::LanesBoard();
  for (int i = 4; i <= 13; ++i) {
    for (int j = 4; j <= 13; ++j) board.at(i, j) = engine::testing::Block((i + 2 * j) % 5 + 1);
  }
  board.at(4, 5) = engine::Cell{};
  board.at(3, 5).colour = engine::BlockColour(4);
  SetBoard(board);
  SetScore(0);
  QueueClickCell(3, 5);
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectKeyTap(platform::KeyF(9));
  form().InjectKeyTap(platform::KeyF(1));
  form().InjectMouseDown(platform::MouseButton::kLeft, 148 + 75 + 10, 208 + 70 + 10);
  form().InjectMouseUp(platform::MouseButton::kLeft, 148 + 75 + 10, 208 + 70 + 10);
  Pump();
  EXPECT_EQ(help_, (std::vector<int>{7, 1007}));
  EXPECT_EQ(english_shown, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vantora::ui::testing

namespace vantora::ui::testing {
namespace {

class SymbolsTest : public GameFixture {
 protected:
  // Whether the board shows every opaque pixel of `frame` of the list at cell (i, j).
  bool CellShows(int i, int j, ListId id, int frame) {
    const assets::Image& f = program().assets.List(id).frames[frame];
    const platform::Bitmap& board = form().board_view().bitmap();
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if (assets::AlphaOf(f.At(x, y)) != 255) continue;
        if (board.PixelAt(32 * (i - 1) + x, 32 * (j - 1) + y) != f.At(x, y)) return false;
      }
    }
    return true;
  }
};

// "Symbols" in the settings file picks the block list for every block the board draws, the next
// block and the hover arrows included; without it the board is drawn as it always was.
TEST_F(SymbolsTest, TheSettingPicksTheBlockListOfTheWholeBoard) {
  for (int symbols : {1, 0}) {
    SCOPED_TRACE(symbols);
    std::filesystem::create_directories(config_dir());
    std::ofstream(config_dir() / "settings") << "# by hand\nSymbols=" << symbols << "\n";
    Start();
    ASSERT_EQ(program().options.symbols(), symbols == 1);
    // The pointer on the top lane of a column with room: its blocks get arrows.
    for (int column = 4; column <= 13; ++column) {
      form().InjectMouseMove(CellX(column), CellY(1));
      Pump();
      if (game().board().at(column, 1).direction != engine::Direction::kNone) break;
    }
    const ListId shown = symbols == 1 ? ListId::kBlocksSymbols : ListId::kBlocks;
    const ListId other = symbols == 1 ? ListId::kBlocks : ListId::kBlocksSymbols;
    int blocks = 0, arrows = 0;
    for (int i = 1; i <= 16; ++i) {
      for (int j = 1; j <= 16; ++j) {
        const engine::CellLook look = engine::LookOfCell(game().board(), i, j, true);
        if (look.kind != engine::CellLook::Kind::kBlock) continue;
        SCOPED_TRACE(::testing::Message() << "cell " << i << "," << j);
        ++blocks;
        arrows += look.frame % assets::kArrowStates != 0;
        EXPECT_TRUE(CellShows(i, j, shown, look.frame));
        EXPECT_FALSE(CellShows(i, j, other, look.frame));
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
