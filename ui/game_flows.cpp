// The game's flows: new game, game over, records, saving, loading, closing.
#include "ui/game_flows.h"

#include "store/saved_game.h"

namespace vantora::ui {

GameFlows::GameFlows(engine::Game& game, engine::Options& options, Language& language,
                     Screen& screen, FlowPorts ports)
    : game_(game), options_(options), language_(language), screen_(screen), ports_(ports) {}

void GameFlows::LoadSettings() {
  Status written;
  settings_known_ = ports_.settings.Load(&options_, &language_, &written);
  if (!written.ok()) ports_.failures.WriteFailed("the settings' defaults", written);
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
  if (!result.accepted()) return;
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
  if (unsaved_scores_) return *unsaved_scores_;
  Status written;
  store::HighScoreTable table = ports_.scores.Load(&written);
  if (!written.ok()) ports_.failures.WriteFailed("the default high-score table", written);
  return table;
}

void GameFlows::ToggleRecords() { screen_.ToggleRecords(LoadScores()); }

bool GameFlows::CheckHighScore() {
  const std::int64_t score = game_.state().score.value();
  const std::int64_t level = game_.state().level.value();
  if (store::PlaceFor(LoadScores(), score) == 0) return false;
  const std::string name = store::NameOrStandIn(ports_.names.AskName(), language_);
  store::HighScoreTable table;
  const Status written = ports_.scores.Update(
      unsaved_scores_.value_or(store::DefaultHighScores()),
      [&](store::HighScoreTable* now) {
        store::EnterResult(now, store::PlaceFor(*now, score), score, level, name);
      },
      &table);
  if (written.ok()) {
    unsaved_scores_.reset();
  } else {
    // The record stays in memory for the rest of the run.
    unsaved_scores_ = table;
    ports_.failures.WriteFailed("the high-score table", written);
  }
  return true;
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
      ports_.saves.Write(store::kAutosaveName, SnapshotOf(game_.state(), options_));
  if (!written.ok()) ports_.failures.WriteFailed("the automatic save", written);
}

std::optional<std::string> GameFlows::ChooseName(assets::FileMode mode) {
  std::optional<std::string> name = ports_.files.ChooseFile(mode);
  if (!name || !store::SavedGamesFolder::IsName(*name)) return std::nullopt;
  return name;
}

void GameFlows::Save() {
  const std::optional<std::string> name = ChooseName(assets::FileMode::kSave);
  if (!name) return;
  if (ports_.saves.OpensForRewrite(*name) && !ports_.questions.Ask(assets::Question::kOverwrite)) {
    return;
  }
  const Status written = ports_.saves.Write(*name, SnapshotOf(game_.state(), options_));
  if (!written.ok()) ports_.failures.SaveFailed(ports_.saves.PathOf(*name), written);
}

void GameFlows::Load() {
  const std::optional<std::string> name = ChooseName(assets::FileMode::kLoad);
  if (!name) return;
  store::SavedGame saved;
  // A file that cannot be read leaves the game in play as it was.
  if (!ports_.saves.Read(*name, &saved).ok()) return;
  game_.Restore({saved.board, saved.level, saved.score, store::ColourCountInPlay(saved.colours)});
  options_.set_colour_count(saved.colours);
  options_.set_contact_rule(engine::ContactRuleFromCode(saved.contact_rule));
  screen_.RedrawGame();
}

void GameFlows::EditOptions() {
  const engine::Options remembered = options_;
  ports_.questions.Prepare(assets::Question::kNewGame);
  const std::optional<engine::Options> edited = ports_.options.EditOptions(options_);
  if (!edited) return;
  options_ = *edited;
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
    options_ = remembered;
    screen_.RedrawNextBlock();
  }
}

void GameFlows::ShowAbout() { ports_.about.ShowAbout(); }

bool GameFlows::Close() {
  if (!ports_.questions.Ask(assets::Question::kQuit)) return false;
  if (CheckHighScore()) ToggleRecords();
  const Status written =
      ports_.settings.Save(game_.state().colour_count, options_, language_, &settings_known_);
  if (!written.ok()) ports_.failures.WriteFailed("the settings", written);
  // Never the start folder's file of that name, when no data folder is known, nor one another
  // game running at once wrote. An automatic save that stays is only ever loaded by the player's
  // choice.
  ports_.saves.RemoveAutosave().IgnoreError();
  ShowAbout();
  return true;
}

}  // namespace vantora::ui
