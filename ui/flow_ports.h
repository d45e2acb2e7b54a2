// The ports the game's flows ask through: the main window's screen, each dialog, the writes that
// failed, and the player's files. Narrow, so each flow can be followed (and tested) without the
// windows that answer it. Every window and dialog takes the language in force from the shared
// settings, so no port is told it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "assets/catalogue.h"
#include "base/status.h"
#include "engine/options.h"
#include "store/high_scores.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"

namespace vantora::ui {

// What the game's flows show and change on the main window.
class Screen {
 public:
  virtual ~Screen() = default;
  // Shows the records panel with `table` when hidden, hides it when shown: the five commands it
  // blocks flip, and Undo is disabled while it shows.
  virtual void ToggleRecords(const store::HighScoreTable& table) = 0;
  // The game-over panel and its wait for OK. False when the program ended during the wait.
  virtual bool ShowGameOverAndWait() = 0;
  // After a loaded game replaced the one in play: every cell, the digits and the buttons.
  virtual void RedrawGame() = 0;
  // After "ShowNext" may have changed.
  virtual void RedrawNextBlock() = 0;
  // The main window over the whole screen, or back in its window. False when the desktop cannot.
  virtual bool SetFullScreen(bool full) = 0;
  // The desktop asked the game to end (a logout, SIGTERM): from then on no flow asks, shows or
  // writes anything more, so the files stay as they were.
  virtual bool RunEnding() const = 0;
};

// The confirmation dialog.
class Questions {
 public:
  virtual ~Questions() = default;
  // Picks the question and draws its faces; some flows prepare it and then do not ask.
  virtual void Prepare(assets::Question question) = 0;
  // True when the player answered OK.
  virtual bool Ask(assets::Question question) = 0;
};

// The record-name dialog: the typed name in Windows-1251, possibly empty.
class NameAsker {
 public:
  virtual ~NameAsker() = default;
  virtual std::string AskName() = 0;
};

// The file dialog: the saved game chosen from the list or named by typing; nothing when the
// player cancelled or ended it with no name.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<store::SavedGameFile> ChooseFile(assets::FileMode mode) = 0;
};

// Opens the sound device, or opens it anew; a device that cannot open is reported to the player
// and the game goes on silent. False when it could not open.
class SoundStarter {
 public:
  virtual ~SoundStarter() = default;
  virtual bool OpenSound() = 0;
};

// The options dialog: the options as the player left them on OK, nothing on Cancel.
class OptionsEditor {
 public:
  virtual ~OptionsEditor() = default;
  virtual std::optional<engine::Options> EditOptions(const engine::Options& current) = 0;
};

// The about box.
class AboutShower {
 public:
  virtual ~AboutShower() = default;
  virtual void ShowAbout() = 0;
};

// Writes that failed. A save the player asked for is said on screen, in the language in force:
// a player who saw no complaint would believe the game kept. Busy says that another running game
// held the folder past the wait. A write made on the player's behalf (the automatic save, the
// high-score table, the settings) stays off the screen, since the game still holds what it could
// not write, and is told in one line on standard error.
class WriteFailures {
 public:
  virtual ~WriteFailures() = default;
  virtual void SaveFailed(const std::filesystem::path& file, const Status& why) = 0;
  // `what` says which file it was, as "the automatic save".
  virtual void WriteFailed(std::string_view what, const Status& why) = 0;
};

// Every port a person answers, at once: what the program answers with its dialogs, and what a
// test or a scripted player answers alone.
class DialogPorts : public Questions,
                    public NameAsker,
                    public FileChooser,
                    public SoundStarter,
                    public OptionsEditor,
                    public AboutShower,
                    public WriteFailures {};

struct FlowPorts {
  FlowPorts(DialogPorts& dialogs, const store::HighScoreFile& scores,
            const store::SettingsStore& settings, store::SavedGamesFolder& saves)
      : questions(dialogs),
        names(dialogs),
        files(dialogs),
        sound(dialogs),
        options(dialogs),
        about(dialogs),
        failures(dialogs),
        scores(scores),
        settings(settings),
        saves(saves) {}

  Questions& questions;
  NameAsker& names;
  FileChooser& files;
  SoundStarter& sound;
  OptionsEditor& options;
  AboutShower& about;
  WriteFailures& failures;
  const store::HighScoreFile& scores;
  const store::SettingsStore& settings;
  store::SavedGamesFolder& saves;  // saved games and the automatic save
};

}  // namespace vantora::ui
