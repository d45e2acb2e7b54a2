// The program: the application, the assets, the sound device, the player's files, the main window
// and the dialogs, created in their fixed order and kept for the whole run, and the flows that
// join them. Tests build one headless and drive its windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_set.h"
#include "dialogs/about_box.h"
#include "dialogs/confirm_dialog.h"
#include "dialogs/file_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/record_name_dialog.h"
#include "engine/options.h"
#include "engine/rng.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "store/high_scores.h"
#include "store/saved_games_folder.h"
#include "store/settings_store.h"
#include "ui/environment.h"
#include "ui/game_flows.h"
#include "ui/main_window.h"
#include "widgets/context.h"
#include "widgets/help.h"
#include "widgets/sound_effects.h"

namespace vantora::ui {

// The product's English name and its Russian name, as the desktop knows the application.
inline constexpr char kAppTitle[] = "Vantora -- Вантора";
inline constexpr char kHelpFile[] = "vantora.hlp";

class Program : private Questions,
                private NameAsker,
                private FileChooser,
                private SoundStarter,
                private AboutShower,
                private OptionsEditor,
                private WriteFailures {
 public:
  struct Setup {
    // The desktop is app.desktop, or the one the application opens.
    platform::App::Options app;
    // The sound device to play on, which outlives the program and plays none of its sounds once
    // the program is gone. Null: the program opens SDL's, or headless the null one.
    platform::SoundDevice* sound = nullptr;
    std::vector<std::string> args;  // after the program name
    std::filesystem::path data_dir;
    Environment env;
  };

  // Check ok() before Run: the assets may be missing or damaged.
  explicit Program(const Setup& setup);
  ~Program() override;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Shows the main window and runs until the game ends; the process's exit code. A window that
  // could not be shown ends the run early, and error() says why.
  int Run();

  platform::App app;
  assets::AssetSet assets;
  engine::Options options;

 private:
  std::unique_ptr<platform::SoundDevice> own_sound_;  // when the setup named none

 public:
  platform::SoundDevice& sound;
  widgets::SoundEffects effects{&sound, options};
  std::unique_ptr<widgets::Help> help;
  std::unique_ptr<widgets::Context> context;
  engine::SplitMix64 rng{0};
  std::unique_ptr<store::SettingsStore> settings;
  std::unique_ptr<store::HighScoreFile> scores;
  std::unique_ptr<store::SavedGamesFolder> saves;

  std::unique_ptr<MainWindow> main_window;
  std::unique_ptr<dialogs::OptionsDialog> options_dialog;
  std::unique_ptr<dialogs::ConfirmDialog> confirm_dialog;
  std::unique_ptr<dialogs::RecordNameDialog> record_name_dialog;
  std::unique_ptr<dialogs::AboutBox> about_box;
  std::unique_ptr<dialogs::FileDialog> file_dialog;
  std::unique_ptr<GameFlows> flows;

 private:
  // Questions
  void Prepare(assets::Question question, Language language) override;
  bool Ask(assets::Question question, Language language) override;
  // NameAsker
  std::string AskName(Language language) override;
  // FileChooser
  std::optional<std::string> ChooseFile(assets::FileMode mode, Language language) override;
  // SoundStarter
  bool OpenSound(Language language) override;
  // OptionsEditor
  std::optional<engine::Options> EditOptions(const engine::Options& current,
                                             Language language) override;
  // AboutShower
  void ShowAbout(Language language) override;
  // WriteFailures
  void SaveFailed(const std::filesystem::path& file, const Status& why, Language language) override;
  void WriteFailed(std::string_view what, const Status& why) override;

  std::string error_;
};

}  // namespace vantora::ui
