// The game's flows: new game, game over, records, saving, loading, closing.
#include "ui/game_flows.h"

#include "store/saved_game.h"

namespace vantora::ui {

GameFlows::GameFlows(engine::Game& game, engine::Options& options, Language& language,
                     Screen& screen, FlowPorts ports)
    : game_(game), options_(options), language_(language), screen_(screen), ports_(ports) {}

void GameFlows::LoadSettings() { settings_known_ = ports_.settings.Read(&options_, &language_); }

void GameFlows::StoreMissingSettings() {
  const Status written = ports_.settings.WriteDefaults();
  if (!written.ok() && !screen_.RunEnding()) {
    ports_.failures.WriteFailed("the settings' defaults", written);
  }
}

void GameFlows::NewGame(bool asked) {
  ports_.questions.Prepare(assets::Question::kNewGame);
  if (asked) {
    if (!ports_.questions.Ask(assets::Question::kNewGame)) return;
    if (CheckHighScore()) ToggleRecords();
  }
  game_.NewGame();
}

void GameFlows::AfterPush(const engine::PushResult& result) {
  // A slide the desktop ended is computed to its end, unseen, and nothing is written.
  if (!result.accepted() || screen_.RunEnding()) return;
  if (result.autosave_due) Autosave();
  if (result.no_push_left) GameOver();
}

void GameFlows::GameOver() {
  // Closing the program during the wait has already offered this game to the records.
  if (!screen_.ShowGameOverAndWait()) return;
  if (CheckHighScore()) ToggleRecords();
  game_.ClearBoard();
  NewGame(/*asked=*/false);
}

store::HighScoreTable GameFlows::LoadScores() const {
  Status written;
  store::HighScoreTable table = ports_.scores.Load(&written);
  if (!written.ok()) ports_.failures.WriteFailed("the default high-score table", written);
  EnterUnsaved(&table);
  return table;
}

void GameFlows::EnterUnsaved(store::HighScoreTable* table) const {
  for (const Result& r : unsaved_results_) {
    store::EnterResult(table, store::PlaceFor(*table, r.score), r.score, r.level, r.name);
  }
}

void GameFlows::ToggleRecords() { screen_.ToggleRecords(LoadScores()); }

bool GameFlows::CheckHighScore(bool at_exit) {
  const std::int64_t score = game_.state().score.value();
  const std::int64_t level = game_.state().level.value();
  if (store::PlaceFor(LoadScores(), score) == 0) return false;
  const std::string typed = ports_.names.AskName();
  // Ended by the desktop while the name was asked: the table stays as it was.
  if (screen_.RunEnding()) return false;
  unsaved_results_.push_back({score, level, store::NameOrStandIn(typed, language_)});
  WriteScores(at_exit);
  return true;
}

void GameFlows::WriteScores(bool last_chance) {
  store::HighScoreTable table;
  const Status written = ports_.scores.Update(
      store::DefaultHighScores(), [this](store::HighScoreTable* now) { EnterUnsaved(now); }, &table,
      last_chance);
  if (written.ok()) {
    unsaved_results_.clear();
  } else if (!screen_.RunEnding()) {
    ports_.failures.WriteFailed("the high-score table", written);
  }
}

namespace {

store::SavedGame SnapshotOf(const engine::GameState& state, const engine::Options& options) {
  store::SavedGame saved;
  saved.board = state.board;
  saved.level = state.level.value();
  saved.score = state.score.value();
  saved.colours = state.colour_count;
  saved.contact_rule = engine::ContactRuleCode(options.contact_rule());
  return saved;
}

}  // namespace

void GameFlows::Autosave() {
  if (!options_.autosave()) return;
  const Status written =
      ports_.saves.Write(store::SavedGamesFolder::Autosave(), SnapshotOf(game_.state(), options_));
  if (!written.ok() && !screen_.RunEnding()) {
    ports_.failures.WriteFailed("the automatic save", written);
  }
}

std::optional<store::SavedGameFile> GameFlows::ChooseFile(assets::FileMode mode) {
  std::optional<store::SavedGameFile> file = ports_.files.ChooseFile(mode);
  if (!file || !store::SavedGamesFolder::IsStem(file->stem)) return std::nullopt;
  return file;
}

void GameFlows::Save() {
  const std::optional<store::SavedGameFile> file = ChooseFile(assets::FileMode::kSave);
  if (!file) return;
  if (ports_.saves.OpensForRewrite(*file) && !ports_.questions.Ask(assets::Question::kOverwrite)) {
    return;
  }
  const Status written = ports_.saves.Write(*file, SnapshotOf(game_.state(), options_));
  if (!written.ok() && !screen_.RunEnding()) {
    ports_.failures.SaveFailed(ports_.saves.PathOf(*file), written);
  }
}

void GameFlows::Load() {
  const std::optional<store::SavedGameFile> file = ChooseFile(assets::FileMode::kLoad);
  if (!file) return;
  store::SavedGame saved;
  // A file that cannot be read leaves the game in play as it was.
  if (!ports_.saves.Read(*file, &saved).ok()) return;
  game_.Restore({saved.board, saved.level, saved.score, store::ColourCountInPlay(saved.colours)});
  options_.set_colour_count(saved.colours);
  options_.set_contact_rule(engine::ContactRuleFromCode(saved.contact_rule));
  screen_.RedrawGame();
}

void GameFlows::ApplyFullScreen() {
  if (options_.full_screen()) screen_.SetFullScreen(true);
}

void GameFlows::ToggleFullScreen() {
  const bool full = !options_.full_screen();
  if (screen_.SetFullScreen(full)) options_.set_full_screen(full);
}

void GameFlows::EditOptions() {
  const engine::Options remembered = options_;
  ports_.questions.Prepare(assets::Question::kNewGame);
  const std::optional<engine::Options> edited = ports_.options.EditOptions(options_);
  if (!edited) return;
  // The screen is switched by its key, also while the dialog or the question shows: neither
  // takes it back.
  const auto keeping_screen = [this](engine::Options o) {
    o.set_full_screen(options_.full_screen());
    return o;
  };
  options_ = keeping_screen(*edited);
  screen_.RedrawNextBlock();
  // A device that cannot open leaves the game silent; the rest of the options still apply.
  if (options_.sound_effects() && !ports_.sound.OpenSound()) {
    options_.set_sound_effects(false);
  }
  if (options_.colour_count() == remembered.colour_count() &&
      options_.contact_rule() == remembered.contact_rule()) {
    return;
  }
  if (ports_.questions.Ask(assets::Question::kNewGame)) {
    game_.NewGame(options_.colour_count());
  } else {
    options_ = keeping_screen(remembered);
    screen_.RedrawNextBlock();
  }
}

void GameFlows::ShowAbout() { ports_.about.ShowAbout(); }

bool GameFlows::Close() {
  if (!ports_.questions.Ask(assets::Question::kQuit)) return false;
  if (CheckHighScore(/*at_exit=*/true)) {
    ToggleRecords();
  } else if (!unsaved_results_.empty() && !screen_.RunEnding()) {
    WriteScores(/*last_chance=*/true);
  }
  // From here on, the desktop may end the game at any step: what is left is not done.
  if (screen_.RunEnding()) return true;
  const Status written =
      ports_.settings.Save(game_.state().colour_count, options_, language_, &settings_known_);
  if (screen_.RunEnding()) return true;
  if (!written.ok()) ports_.failures.WriteFailed("the settings", written);
  // Never the start folder's file of that name, when no data folder is known, nor one another
  // game running at once wrote. An automatic save that stays is only ever loaded by the player's
  // choice.
  ports_.saves.RemoveAutosave().IgnoreError();
  if (screen_.RunEnding()) return true;
  ShowAbout();
  return true;
}

}  // namespace vantora::ui
