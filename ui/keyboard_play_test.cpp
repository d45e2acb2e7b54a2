// A whole game without the mouse, through the real windows: pushed from the board cursor, a push
// taken back, saved, loaded, played to its end and entered in the records, by keys alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/board.h"
#include "store/high_scores.h"
#include "ui/board_cursor.h"
#include "ui/ui_test_fixture.h"

namespace vantora::ui::testing {
namespace {

using engine::Pos;
using platform::Key;

constexpr std::pair<CursorMove, Key> kArrows[] = {{CursorMove::kLeft, platform::kVkLeft},
                                                  {CursorMove::kRight, platform::kVkRight},
                                                  {CursorMove::kUp, platform::kVkUp},
                                                  {CursorMove::kDown, platform::kVkDown}};

// A lane cell a push can be made from now: its preview would mark it.
bool CanPushFrom(const engine::Board& board, Pos cell) {
  const std::optional<engine::LaneSpot> spot = engine::LaneSpotOf(cell.i, cell.j);
  return spot && engine::PushReach(board, spot->lane, spot->line, spot->position) == spot->position;
}

// The arrows that take the cursor from `from` to the nearest cell a push can be made from, by
// the cursor's own way round; empty when none is left.
std::optional<std::vector<Key>> ArrowsToAPush(const engine::Board& board, Pos from) {
  std::map<std::pair<int, int>, std::vector<Key>> paths = {{{from.i, from.j}, {}}};
  std::queue<Pos> next;
  next.push(from);
  while (!next.empty()) {
    const Pos p = next.front();
    next.pop();
    const std::vector<Key> path = paths[{p.i, p.j}];
    if (CanPushFrom(board, p)) return path;
    for (const auto& [move, key] : kArrows) {
      const Pos to = CursorStep(p, move);
      if (paths.contains({to.i, to.j})) continue;
      paths[{to.i, to.j}] = path;
      paths[{to.i, to.j}].push_back(key);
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

class KeyboardPlayTest : public GameFixture {
 protected:
  // Moves the cursor to the nearest push and makes it with Enter. False when none is left.
  bool PushSomewhere() {
    if (!form().cursor_shown()) Tap(platform::kVkLeft);  // only brings it back
    Pump();
    const std::optional<std::vector<Key>> arrows =
        ArrowsToAPush(game().board(), form().cursor_cell());
    if (!arrows) return false;
    for (Key key : *arrows) Tap(key);
    Tap(platform::kVkReturn);
    Pump();
    return true;
  }
};

TEST_F(KeyboardPlayTest, AWholeGameByKeysAlone) {
  Start();
  form().SetStepDelay(0);  // the same slides, unseen
  int game_overs = 0;
  store::HighScoreEntry result;  // the game's as it ended
  WhenSoundPlays([&](assets::SoundId sound) {
    if (sound != assets::SoundId::kGameOver) return;
    ++game_overs;
    result = {"Keyboard", game().ScoreText(), game().LevelText()};
    Tap(platform::kVkReturn);  // the panel's OK
  });
  dialogs::FileDialog& files = *program().file_dialog;
  std::string wanted;  // the saved game to load: chosen in the list by its keys
  WhenShown(files, [&] {
    if (files.mode() == assets::FileMode::kSave) {
      TypeIn(files, "by keys");
    } else {
      const auto& names = files.names();
      const auto at = std::find(names.begin(), names.end(), wanted) - names.begin();
      for (int k = 0; k <= at; ++k) TapIn(files, platform::kVkDown);
    }
    TapIn(files, platform::kVkReturn);
  });
  WhenShown(*program().record_name_dialog, [&] {
    TypeIn(*program().record_name_dialog, "Keyboard");
    TapIn(*program().record_name_dialog, platform::kVkReturn);
  });

  // A push, taken back.
  ASSERT_TRUE(PushSomewhere());
  ASSERT_TRUE(DrawnEnabled(Command::kUndo));
  Tap(platform::kVkBack);
  Pump();
  EXPECT_FALSE(DrawnEnabled(Command::kUndo));

  // A few pushes, saved; a few more, then the saved game loaded back.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(PushSomewhere());
  const std::vector<int> saved = Play(game().state());
  Tap(platform::KeyF(2));
  Pump();
  ASSERT_TRUE(std::filesystem::exists(data_dir() / "by keys.sav"));
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(PushSomewhere());
  ASSERT_NE(Play(game().state()), saved);
  wanted = "by keys";
  Tap(platform::KeyF(3));
  Pump();
  EXPECT_EQ(Play(game().state()), saved);
  EXPECT_EQ(files.chosen_name(), "by keys");

  // On to the end.
  int pushes = 0;
  while (game_overs == 0 && pushes < 1000) {
    ASSERT_TRUE(PushSomewhere()) << "no push left, yet the game went on";
    ++pushes;
  }
  ASSERT_EQ(game_overs, 1) << "the game outlasted " << pushes << " pushes";
  // The record, entered by name, and the table shown over the next game; Escape hides it.
  EXPECT_TRUE(RecordsShown());
  const store::HighScoreTable table = store::HighScoreFile(data_dir() / "scores.dat").Load();
  EXPECT_NE(std::find(table.begin(), table.end(), result), table.end()) << result.score;
  Tap(platform::kVkEscape);
  Pump();
  EXPECT_FALSE(RecordsShown());
  EXPECT_EQ(LevelOnPanel(), "1");
  EXPECT_EQ(ScoreOnPanel(), "0");
}

}  // namespace
}  // namespace vantora::ui::testing
