// The game's flows that reach beyond the board: a new game with its question and the offer to
// the records, the end of a push (automatic save, game over), the records command, saving and
// loading, the closing sequence and the settings. Built on narrow ports, so each flow can be
// followed (and tested) without the windows that answer it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "assets/catalogue.h"
#include "base/language.h"
#include "base/status.h"
#include "engine/game.h"
#include "engine/options.h"
#include "store/high_scores.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"

namespace vantora::ui {

class Screen;

// The confirmation dialog.
class Questions {
 public:
  virtual ~Questions() = default;
  // Picks the question and draws its faces; some flows prepare it and then do not ask.
  virtual void Prepare(assets::Question question, Language language) = 0;
  // True when the player answered OK.
  virtual bool Ask(assets::Question question, Language language) = 0;
};

// The record-name dialog: the typed name in Windows-1251, possibly empty.
class NameAsker {
 public:
  virtual ~NameAsker() = default;
  virtual std::string AskName(Language language) = 0;
};

// The file dialog: the chosen name without ".sav", in Windows-1251, possibly empty; nothing when
// the player cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<std::string> ChooseFile(assets::FileMode mode, Language language) = 0;
};

// Opens the sound device, or opens it anew; a device that cannot open is reported to the player
// and the game goes on silent. False when it could not open.
class SoundStarter {
 public:
  virtual ~SoundStarter() = default;
  virtual bool OpenSound(Language language) = 0;
};

// The options dialog: the options as the player left them on OK, nothing on Cancel.
class OptionsEditor {
 public:
  virtual ~OptionsEditor() = default;
  virtual std::optional<engine::Options> EditOptions(const engine::Options& current,
                                                     Language language) = 0;
};

// The about box.
class AboutShower {
 public:
  virtual ~AboutShower() = default;
  virtual void ShowAbout(Language language) = 0;
};

// Writes that failed. A save the player asked for is said on screen, in the language in force:
// a player who saw no complaint would believe the game kept. A write made on the player's behalf
// (the automatic save, the high-score table, the settings) stays off the screen, since the game
// still holds what it could not write, and is told in one line on standard error.
class WriteFailures {
 public:
  virtual ~WriteFailures() = default;
  virtual void SaveFailed(const std::filesystem::path& file, const Status& why,
                          Language language) = 0;
  // `what` says which file it was, as "the automatic save".
  virtual void WriteFailed(std::string_view what, const Status& why) = 0;
};

struct FlowPorts {
  Questions& questions;
  NameAsker& names;
  FileChooser& files;
  SoundStarter& sound;
  AboutShower& about;
  OptionsEditor& options;
  WriteFailures& failures;
  const store::HighScoreFile& scores;
  const store::SettingsStore& settings;
  store::SavedGamesFolder& saves;  // saved games and the automatic save
};

class GameFlows {
 public:
  // Everything handed in must outlive the flows.
  GameFlows(engine::Game& game, engine::Options& options, Screen& screen, FlowPorts ports);

  // Fills the options from the settings and returns the stored language.
  Language LoadSettings();
  void OpenSound() { ports_.sound.OpenSound(language()); }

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
  // another game may have entered a record meanwhile. The caller shows the table.
  bool CheckHighScore();
  void Autosave();

  // Told of every high-score check, for tests.
  std::function<void()> on_high_score_check;

 private:
  void GameOver();
  Language language() const;
  // The name chosen in the file dialog, when the player ended it with OK and a saved game's name.
  std::optional<std::string> ChooseName(assets::FileMode mode);
  // The table as the file holds it, or as the game last changed it when the file could not take
  // the change: a folder that cannot be written keeps its records for the run.
  store::HighScoreTable LoadScores() const;

  engine::Game& game_;
  engine::Options& options_;
  Screen& screen_;
  FlowPorts ports_;
  std::optional<store::HighScoreTable> unsaved_scores_;
  // The settings file as the run last read or wrote it: the confirmed exit writes only what
  // differs.
  store::SettingsText settings_known_;
};

}  // namespace vantora::ui
