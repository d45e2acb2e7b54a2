// A whole game without the mouse, through the real windows: pushed from the board cursor, a push
// taken back, saved, loaded, played to its end and entered in the records, by keys alone and by
// a game controller's buttons alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "engine/board.h"
#include "store/high_scores.h"
#include "ui/board_cursor.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

using engine::Pos;
using platform::Key;

constexpr CursorMove kMoves[] = {CursorMove::kLeft, CursorMove::kRight, CursorMove::kUp,
                                 CursorMove::kDown};

// A lane cell a push can be made from now: its preview would mark it.
bool CanPushFrom(const engine::Board& board, Pos cell) {
  const std::optional<engine::LaneSpot> spot = engine::LaneSpotOf(cell.i, cell.j);
  return spot && engine::PushReach(board, spot->lane, spot->line, spot->position) == spot->position;
}

// The moves that take the cursor from `from` to the nearest cell a push can be made from, by
// the cursor's own way round; nothing when none is left.
std::optional<std::vector<CursorMove>> MovesToAPush(const engine::Board& board, Pos from) {
  std::map<std::pair<int, int>, std::vector<CursorMove>> paths = {{{from.i, from.j}, {}}};
  std::queue<Pos> next;
  next.push(from);
  while (!next.empty()) {
    const Pos p = next.front();
    next.pop();
    const std::vector<CursorMove> path = paths[{p.i, p.j}];
    if (CanPushFrom(board, p)) return path;
    for (CursorMove move : kMoves) {
      const Pos to = CursorStep(p, move);
      if (paths.contains({to.i, to.j})) continue;
      paths[{to.i, to.j}] = path;
      paths[{to.i, to.j}].push_back(move);
      next.push(to);
    }
  }
  return std::nullopt;
}

// What a saved game keeps of the play, without the lane marks a preview leaves.
std::vector<int> Play(const engine::GameState& state) {
  std::vector<int> out = {static_cast<int>(state.level.value()),
                          static_cast<int>(state.score.value())};
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) {
      out.push_back(engine::ColourCode(state.board.at(i, j)));
      if (engine::IsInField(i, j)) out.push_back(engine::DirectionCode(state.board.at(i, j)));
    }
  }
  return out;
}

// What the player presses, on the keyboard or on a controller.
struct Controls {
  const char* name;
  std::map<CursorMove, Key> arrows;
  Key push;
  Key undo;
  Key save;
  Key load;
  Key ok;  // the game-over panel's, and every dialog's
  Key next_name;
  Key free_name;  // 0 where letters name the save
  Key hide_records;
  // With letters, the player names the save and the record; without them, X gives the save a
  // free name of the game's own and the record keeps the stand-in name.
  bool has_letters;
};

const Controls kKeyboard = {"Keyboard",
                            {{CursorMove::kLeft, platform::kVkLeft},
                             {CursorMove::kRight, platform::kVkRight},
                             {CursorMove::kUp, platform::kVkUp},
                             {CursorMove::kDown, platform::kVkDown}},
                            platform::kVkReturn,
                            platform::kVkBack,
                            platform::KeyF(2),
                            platform::KeyF(3),
                            platform::kVkReturn,
                            platform::kVkDown,
                            0,
                            platform::kVkEscape,
                            true};
const Controls kController = {"Controller",
                              {{CursorMove::kLeft, platform::kPadLeft},
                               {CursorMove::kRight, platform::kPadRight},
                               {CursorMove::kUp, platform::kPadUp},
                               {CursorMove::kDown, platform::kPadDown}},
                              platform::kPadA,
                              platform::kPadB,
                              platform::kPadX,
                              platform::kPadY,
                              platform::kPadA,
                              platform::kPadDown,
                              platform::kPadX,
                              platform::kPadBack,
                              false};

// A failure names the controls, not their bytes.
void PrintTo(const Controls& controls, std::ostream* out) { *out << controls.name; }

class PlayWithoutMouseTest : public GameFixture, public ::testing::WithParamInterface<Controls> {
 protected:
  const Controls& controls() const { return GetParam(); }

  // Moves the cursor to the nearest push and makes it. False when none is left.
  bool PushSomewhere() {
    if (!main_window().cursor_shown())
      Tap(controls().arrows.at(CursorMove::kLeft));  // only shows it
    Pump();
    const std::optional<std::vector<CursorMove>> moves =
        MovesToAPush(game().board(), main_window().cursor_cell());
    if (!moves) return false;
    for (CursorMove move : *moves) Tap(controls().arrows.at(move));
    Tap(controls().push);
    Pump();
    return true;
  }

  // Chooses `name` in the file dialog's list from the top and takes it.
  void ChooseInList(dialogs::FileDialog& files, const std::string& name) {
    const auto& listed = files.files();
    const auto at = std::find_if(listed.begin(), listed.end(),
                                 [&](const store::SavedGameFile& f) { return f.name == name; }) -
                    listed.begin();
    ASSERT_LT(at, std::ssize(listed)) << name;
    for (int k = 0; k <= at; ++k) TapIn(files, controls().next_name);
    TapIn(files, controls().ok);
  }
};

TEST_P(PlayWithoutMouseTest, AWholeGame) {
  const Controls& c = controls();
  Start();
  main_window().SetStepDelay(0);  // the same slides, unseen
  int game_overs = 0;
  const std::string name = c.has_letters ? c.name : store::NameOrStandIn("", Language::kRussian);
  store::HighScoreEntry result;  // the game's as it ended
  WhenSoundPlays([&](assets::SoundId sound) {
    if (sound != assets::SoundId::kGameOver) return;
    ++game_overs;
    result = {name, game().ScoreText(), game().LevelText()};
    Tap(c.ok);  // the panel's OK
  });
  dialogs::FileDialog& files = program().file_dialog();
  // The game's first free name in the language in force: "Игра 1".
  const std::string saved_as = c.has_letters ? "by keys" : "\xC8\xE3\xF0\xE0 1";
  WhenShown(files, [&] {
    if (files.mode() == assets::FileMode::kSave) {
      if (c.has_letters) {
        TypeIn(files, saved_as);
      } else {
        TapIn(files, c.free_name);
      }
      TapIn(files, c.ok);
    } else {
      ChooseInList(files, saved_as);
    }
  });
  int questions = 0;
  WhenShown(program().confirm_dialog(), [&] {
    ++questions;
    TapIn(program().confirm_dialog(), c.ok);
  });
  WhenShown(program().record_name_dialog(), [&] {
    if (c.has_letters) TypeIn(program().record_name_dialog(), name);
    TapIn(program().record_name_dialog(), c.ok);
  });

  // A push, taken back.
  ASSERT_TRUE(PushSomewhere());
  ASSERT_TRUE(DrawnEnabled(Command::kUndo));
  Tap(c.undo);
  Pump();
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));

  // A few pushes, saved; a few more, then the saved game loaded back.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(PushSomewhere());
  const std::vector<int> saved = Play(game().state());
  Tap(c.save);
  Pump();
  ASSERT_TRUE(std::filesystem::exists(data_dir() / (Cp1251ToUtf8(saved_as).value() + ".sav")));
  EXPECT_EQ(questions, 0);  // a new name: nothing to save over
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(PushSomewhere());
  ASSERT_NE(Play(game().state()), saved);
  Tap(c.load);
  Pump();
  EXPECT_EQ(Play(game().state()), saved);
  EXPECT_EQ(files.chosen_name(), saved_as);

  // On to the end.
  int pushes = 0;
  while (game_overs == 0 && pushes < 1000) {
    ASSERT_TRUE(PushSomewhere()) << "no push left, yet the game went on";
    ++pushes;
  }
  ASSERT_EQ(game_overs, 1) << "the game outlasted " << pushes << " pushes";
  // The record, entered by name, and the table shown over the next game, until it is hidden.
  EXPECT_TRUE(RecordsShown());
  const store::HighScoreTable table = store::HighScoreFile(data_dir() / "scores.dat").Load();
  EXPECT_NE(std::find(table.begin(), table.end(), result), table.end()) << result.score;
  Tap(c.hide_records);
  Pump();
  EXPECT_FALSE(RecordsShown());
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_EQ(ScoreOnPanel(), "0");
}

INSTANTIATE_TEST_SUITE_P(Alone, PlayWithoutMouseTest, ::testing::Values(kKeyboard, kController),
                         [](const ::testing::TestParamInfo<Controls>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vantora::ui::testing
