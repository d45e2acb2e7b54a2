// The fake screen and dialogs of the flows' tests, and their scratch folder.
#include "ui/testing/flows_fixture.h"

#include <unistd.h>

#include "base/file_io.h"

namespace vantora::ui::testing {

namespace fs = std::filesystem;

// Stands in for the screen and the dialogs of the game's flows, and builds the fixture that joins
// them to a real game and real files. The fakes answer from their public fields, which a test sets
// beforehand, and both append to the fixture's one log, so the order of calls across them can be
// checked. The fixture's setters rewrite the position of the game in play through Change.
void FakeScreen::ToggleRecords(const store::HighScoreTable& table) {
  shown_table = table;
  records = !records;
  log_.push_back(records ? "records shown" : "records hidden");
}

bool FakeScreen::ShowGameOverAndWait() {
  log_.push_back("game over");
  return true;
}

void FakeDialogs::Prepare(assets::Question q) {
  log_.push_back("prepare " + std::to_string(static_cast<int>(q)));
}

bool FakeDialogs::Ask(assets::Question q) {
  log_.push_back("ask " + std::to_string(static_cast<int>(q)));
  // Answers are used up in order and an empty queue means no: with one `true` queued, the first
  // question gets yes and the second no.
  const bool ok = answers.empty() ? false : answers.front();
  if (!answers.empty()) answers.pop_front();
  return ok;
}

std::string FakeDialogs::AskName() {
  log_.push_back("name");
  // Runs before the name is read, so the hook may still change `typed_name`.
  if (while_asking) while_asking();
  return typed_name;
}

std::optional<store::SavedGameFile> FakeDialogs::ChooseFile(assets::FileMode mode) {
  log_.push_back(mode == assets::FileMode::kSave ? "choose save" : "choose load");
  // A file taken from the list wins over a typed name; with neither set, the result is empty, as
  // when nothing is chosen.
  if (listed) return listed;
  if (!file) return std::nullopt;
  return store::SavedGamesFolder::Named(*file);
}

bool FakeDialogs::OpenSound() {
  log_.push_back("sound");
  return sound_opens;
}

std::optional<engine::Options> FakeDialogs::EditOptions(const engine::Options&) {
  log_.push_back("options");
  return edited;
}

void FakeDialogs::SaveFailed(const fs::path& file, const Status& why) {
  log_.push_back("save failed " + file.filename().string());
  save_failures.push_back(why);
}

void FakeDialogs::WriteFailed(std::string_view what, const Status& why) {
  log_.push_back("not written: " + std::string(what));
  quiet_failures.push_back(why);
}

GameFlowsTest::GameFlowsTest()
    : dir_(fs::temp_directory_path() /
           ("vantora-flows-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
      scores_(dir_ / "scores.dat", kWait),
      settings_(dir_ / "settings", Language::kRussian, kWait),
      saves_(dir_, kWait),
      screen_(log_),
      dialogs_(log_),
      flows_(game_, options_, language_, screen_, FlowPorts(dialogs_, scores_, settings_, saves_)) {
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  game_.Restore({engine::testing::LanesBoard()});
}

GameFlowsTest::~GameFlowsTest() { fs::remove_all(dir_); }

void GameFlowsTest::Change(const std::function<void(engine::Position&)>& change) {
  // Starts from the current position, so whatever `change` leaves alone is restored as it was.
  engine::Position position = engine::testing::PositionOf(game_.state());
  change(position);
  game_.Restore(position);
}

void GameFlowsTest::SetScore(std::int64_t score) {
  Change([=](engine::Position& p) { p.score = score; });
}

void GameFlowsTest::SetLevel(std::int64_t level) {
  Change([=](engine::Position& p) { p.level = level; });
}

void GameFlowsTest::SetColours(int colours) {
  Change([=](engine::Position& p) { p.colours = colours; });
}

std::vector<std::uint8_t> GameFlowsTest::Bytes(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  // Reads with a limit of 1 << 20, or 1048576, bytes. A failed read marks the test as failed but
  // does not stop it.
  EXPECT_TRUE(ReadFileBytes(file, 1 << 20, &bytes).ok());
  return bytes;
}

}  // namespace vantora::ui::testing
