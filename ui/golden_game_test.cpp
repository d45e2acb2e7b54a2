// The golden game: one seed and a list of the player's moves, played through the real windows on
// the null platform, from the first deal to the confirmed exit. It ends in the bytes of the last
// saved game and of the high-score table, each compared with the file kept in ui/testing/golden/:
// a rule of play changed (groups, slides, points, contacts, undo, levels, hover marks), or either
// file's layout, shows there.
//
// After a deliberate change of the rules, write the files anew and review their difference:
//   VANTORA_REWRITE_GOLDEN=1 build/bin/ui_tests --gtest_filter='GoldenGame.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

namespace fs = std::filesystem;

enum class Act {
  kHover,  // the pointer onto a cell
  kPush,   // the pointer onto a cell, and a left click there
  kUndo,   // Backspace
  kSave,   // F2, the name typed, Enter
  kLoad,   // F3, the name typed, Enter
};

struct Step {
  Act act;
  int i = 0;
  int j = 0;
  const char* file = "";
};

constexpr Step Hover(int i, int j) { return {Act::kHover, i, j}; }
constexpr Step Push(int i, int j) { return {Act::kPush, i, j}; }
constexpr Step Undo() { return {Act::kUndo}; }
constexpr Step Save(const char* file) { return {Act::kSave, 0, 0, file}; }
constexpr Step Load(const char* file) { return {Act::kLoad, 0, 0, file}; }

constexpr std::uint64_t kGoldenSeed = 20261215;
constexpr char kPlayer[] = "Golden";
constexpr char kFinalSave[] = "final";

// The opening: hovers, pushes, an undo, a save and a load.
constexpr Step kOpening[] = {
    Hover(12, 1),    // marks a lane, cleared again by the next move
    Push(9, 2),      // two blocks in from the top; a group goes
    Push(16, 8),     // three in from the right; another group
    Undo(),          // board and score as before it
    Push(16, 8),     // the same push again, with the same next block
    Save("golden"),  // the game as it stands, to come back to
    Push(8, 3),      // played, then lost to the load
    Load("golden"),  // the push above is gone, and its undo with it
    Undo(),          // nothing to take back after a load
};
// Pushes on through the first level's end, its bonus and the automatic save, into the second.
constexpr engine::Pos kOnward[] = {
    {8, 1},  {3, 8},   {3, 9},  {9, 15}, {1, 9},  {1, 10}, {6, 14}, {3, 9},  {8, 1}, {15, 7},
    {7, 3},  {9, 3},   {16, 6}, {5, 14}, {16, 5}, {15, 5}, {9, 1},  {1, 4},  {6, 3}, {15, 8},
    {3, 10}, {10, 16}, {9, 16}, {1, 11}, {7, 14}, {6, 16}, {7, 16}, {2, 11}, {7, 3}, {1, 10},
};
// The last save, with marks showing; the exit that offers the score to the table follows.
constexpr Step kClosing[] = {
    Hover(10, 16),  // the marks are on the board when it is saved
    Save(kFinalSave),
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when `got` holds the bytes of `want`; else where they first differ.
std::string Difference(const std::string& got, const std::string& want) {
  if (got == want) return "";
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  std::ostringstream out;
  out << got.size() << " bytes against " << want.size() << ", first difference at byte " << at;
  return out.str();
}

class GoldenGame : public GameFixture {
 protected:
  // Every dialog is answered as it shows: a file's name and Enter, OK to every question, the
  // player's name, and Enter to the about box.
  void AnswerDialogs() {
    auto& files = program().file_dialog();
    WhenShown(files, [this, &files] {
      TypeIn(files, file_);
      TapIn(files, platform::kVkReturn);
    });
    platform::Window& confirm = program().confirm_dialog();
    WhenShown(confirm, [this, &confirm] { TapIn(confirm, platform::kVkReturn); });
    platform::Window& about = program().about_box();
    WhenShown(about, [this, &about] { TapIn(about, platform::kVkReturn); });
    NameIs(kPlayer);
  }

  void Play(const Step& step) {
    switch (step.act) {
      case Act::kHover:
        Move(CellX(step.i), CellY(step.j));
        break;
      case Act::kPush:
        QueueClickCell(step.i, step.j);
        break;
      case Act::kUndo:
        Tap(platform::kVkBack);
        break;
      case Act::kSave:
      case Act::kLoad:
        file_ = step.file;
        Tap(platform::KeyF(step.act == Act::kSave ? 2 : 3));
        break;
    }
    Pump();
  }

  std::string file_;
};

TEST_F(GoldenGame, EndsInTheStoredSavedGameAndHighScoreTable) {
  Start({}, kGoldenSeed);
  // Every slide step is still presented; only the pause between steps, no rule, goes.
  main_window().SetStepDelay(0);
  AnswerDialogs();
  std::vector<Step> steps(std::begin(kOpening), std::end(kOpening));
  for (const engine::Pos& cell : kOnward) steps.push_back(Push(cell.i, cell.j));
  steps.insert(steps.end(), std::begin(kClosing), std::end(kClosing));
  // What each step left, for reading a difference.
  std::ostringstream trace;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Play(steps[k]);
    trace << "step " << k + 1 << ": level " << game().LevelText() << ", score "
          << game().ScoreText() << "\n";
  }
  CloseRequest();
  Pump();
  ASSERT_TRUE(app().terminated());
  EXPECT_EQ(names_asked_, 1) << trace.str();

  const fs::path golden = VANTORA_GOLDEN_DIR;
  const fs::path made[] = {data_dir() / (std::string(kFinalSave) + ".sav"),
                           data_dir() / "scores.dat"};
  if (std::getenv("VANTORA_REWRITE_GOLDEN") != nullptr) {
    for (const fs::path& file : made) {
      fs::copy_file(file, golden / file.filename(), fs::copy_options::overwrite_existing);
    }
    GTEST_SKIP() << "wrote " << golden << " anew; nothing compared\n" << trace.str();
  }
  for (const fs::path& file : made) {
    SCOPED_TRACE(file.filename().string());
    const std::string want = ReadBytes(golden / file.filename());
    ASSERT_FALSE(want.empty()) << "no golden file " << golden / file.filename();
    EXPECT_EQ(Difference(ReadBytes(file), want), "") << trace.str();
  }
}

}  // namespace
}  // namespace vantora::ui::testing
