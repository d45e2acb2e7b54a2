// The game's flows that reach beyond the board: a new game with its question and the offer to
// the records, the end of a push (automatic save, game over), the records command, saving and
// loading, the closing sequence and the settings. Built on the ports of ui/flow_ports.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "base/language.h"
#include "engine/game.h"
#include "engine/options.h"
#include "store/high_scores.h"
#include "store/settings_store.h"
#include "ui/flow_ports.h"

namespace vantora::ui {

class GameFlows {
 public:
  // Everything handed in must outlive the flows. `options` and `language` are the settings in
  // force, which the flows load, change and store.
  GameFlows(engine::Game& game, engine::Options& options, Language& language, Screen& screen,
            FlowPorts ports);

  // Fills the options and the language from the settings; never waits for another game.
  void LoadSettings();
  // The main window in full screen when the settings ask for it, as the start does once the
  // settings are read. A desktop that cannot leaves the window as it is, and the setting too.
  void ApplyFullScreen();
  // The full-screen key: full screen and back, kept in the settings when the desktop could.
  void ToggleFullScreen();
  // Gives the settings the file lacks their defaults there, as the start does once the board
  // shows: this may wait for another game.
  void StoreMissingSettings();

  // `asked`: the player asked for it, so it is confirmed first and the old game is offered to
  // the records.
  void NewGame(bool asked);
  // What follows an accepted push: the automatic save at a new level, then the end of the game.
  void AfterPush(const engine::PushResult& result);
  void ToggleRecords();
  void Save();
  void Load();
  // The options command: the dialog, then the new options applied, with a new game after the
  // question when the colour count or the contact rule changed.
  void EditOptions();
  void ShowAbout();
  // The closing sequence: false when the player declines.
  bool Close();

  // Offers the game in play to the table; true when it ranked and the player was asked for a
  // name. The result goes into the table as the file holds it once the name is given, since
  // another game may have entered a record meanwhile. A result the file could not take (another
  // game held it past the wait, the folder cannot be written) stays in the table the game shows
  // and goes into the file at its next write, or at the exit. The caller shows the table.
  // `at_exit`: the last chance to write the table.
  bool CheckHighScore(bool at_exit = false);
  void Autosave();

 private:
  struct Result {
    std::int64_t score, level;
    std::string name;
  };

  void GameOver();
  // The saved game chosen in the file dialog, when the player ended it with OK and a file.
  std::optional<store::SavedGameFile> ChooseFile(assets::FileMode mode);
  // The table as the file holds it, with the results it could not take yet: a folder that
  // cannot be written keeps its records for the run.
  store::HighScoreTable LoadScores() const;
  void EnterUnsaved(store::HighScoreTable* table) const;
  // Enters the unsaved results into the table as the file holds it and writes it; at the exit,
  // `last_chance`, also past a game stopped holding the lock.
  void WriteScores(bool last_chance);

  engine::Game& game_;
  engine::Options& options_;
  Language& language_;
  Screen& screen_;
  FlowPorts ports_;
  // Oldest first.
  std::vector<Result> unsaved_results_;
  // The settings file as the run last read or wrote it: the confirmed exit writes only what
  // differs.
  store::SettingsText settings_known_;
};

}  // namespace vantora::ui
