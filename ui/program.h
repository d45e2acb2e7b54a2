// The program: the application, the assets, the sound device, the settings, the player's files,
// the main window and the dialogs, created in their fixed order and kept for the whole run, the
// flows that join them, and the start-up work of the main window's first activation. Tests build
// one on the null desktop and sound device and drive its windows.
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
#include "dialogs/message_window.h"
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
#include "ui/failure_texts.h"
#include "ui/game_flows.h"
#include "ui/main_window.h"
#include "widgets/context.h"
#include "widgets/help.h"
#include "widgets/sound_effects.h"

namespace vantora::ui {

// The product's English name and its Russian name, as the desktop knows the application.
inline constexpr char kAppTitle[] = "Vantora -- Вантора";

class Program : private DialogPorts {
 public:
  struct Setup {
    std::vector<std::string> args;  // after the program name
    std::filesystem::path data_dir;
    Environment env;
    // What the slide is paced by; null for the system's steady clock.
    platform::Clock* clock = nullptr;
  };

  // The windows show on `desktop`, which is the caller's and outlives the program. The sounds
  // play on `sound`, which the program keeps: the device plays from the program's assets, so it
  // goes before them. Check ok() before Run: the desktop may have no display, the assets may be
  // missing or damaged.
  Program(platform::Desktop& desktop, std::unique_ptr<platform::SoundDevice> sound,
          const Setup& setup);
  ~Program() override;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Shows the main window and runs until the game ends; the process's exit code. A window that
  // could not be shown ends the run early, and error() says why.
  int Run();

  // What the tests and the tools that play in the player's place drive and look at.
  platform::App& app() { return app_; }
  MainWindow& main_window() { return *main_window_; }
  const assets::AssetSet& assets() const { return assets_; }
  // The settings in force: loaded at the first activation, stored at the confirmed exit.
  engine::Options& options() { return options_; }
  Language language() const { return language_; }
  const platform::SoundDevice& sound() const { return *sound_; }
  dialogs::MessageTeller& messages() { return messages_; }
  // Each dialog is made when first asked for: most runs open few of them, and each window made
  // before the main window shows delays its first frame.
  dialogs::OptionsDialog& options_dialog();
  dialogs::ConfirmDialog& confirm_dialog();
  dialogs::RecordNameDialog& record_name_dialog();
  dialogs::AboutBox& about_box();
  dialogs::FileDialog& file_dialog();

 private:
  // The main window's first activation, once per run: the window shows at once, then the
  // settings are read, the generator seeded, the drawing surfaces prepared, the first game
  // dealt, the switches and the sound device applied, and the defaults the settings file lacks
  // written, in that order; a folder for the player's files that could not be made is said last;
  // then the memory all that left free goes back to the system. Returning to the window from a
  // dialog runs nothing.
  void FirstActivation();

  // Questions
  void Prepare(assets::Question question) override;
  bool Ask(assets::Question question) override;
  // NameAsker
  std::string AskName() override;
  // FileChooser
  std::optional<store::SavedGameFile> ChooseFile(assets::FileMode mode) override;
  // SoundStarter
  bool OpenSound() override;
  // Why the game is silent, to the player: a device that could not open, or was lost later.
  void TellSoundFailed(const Status& status);
  // OptionsEditor
  std::optional<engine::Options> EditOptions(const engine::Options& current) override;
  // AboutShower
  void ShowAbout() override;
  // WriteFailures
  void SaveFailed(const std::filesystem::path& file, const Status& why) override;
  void WriteFailed(std::string_view what, const Status& why) override;

  // Built in this order and gone in the reverse one: the windows before the application that
  // shows them, the last created first, and the sound device before the assets it plays from.
  std::string error_;
  std::vector<std::string> args_;
  platform::App app_;
  assets::AssetSet assets_;
  engine::Options options_;
  Language language_ = Language::kRussian;
  std::unique_ptr<platform::SoundDevice> sound_;
  widgets::SoundEffects effects_{sound_.get(), options_, &assets_};
  // Every message to the player, each in a message window of its own while it shows.
  dialogs::MessageTeller messages_;
  std::unique_ptr<widgets::Help> help_;
  std::unique_ptr<widgets::Context> context_;
  std::vector<FolderFailure> folder_failures_;  // the player's folders that could not be made
  engine::SplitMix64 rng_{0};
  std::uint64_t seed_ = 0;  // asked once, at construction
  std::unique_ptr<store::SettingsStore> settings_;
  std::unique_ptr<store::HighScoreFile> scores_;
  std::unique_ptr<store::SavedGamesFolder> saves_;
  std::unique_ptr<MainWindow> main_window_;
  std::unique_ptr<dialogs::OptionsDialog> options_dialog_;
  std::unique_ptr<dialogs::ConfirmDialog> confirm_dialog_;
  std::unique_ptr<dialogs::RecordNameDialog> record_name_dialog_;
  std::unique_ptr<dialogs::AboutBox> about_box_;
  std::unique_ptr<dialogs::FileDialog> file_dialog_;
  std::unique_ptr<GameFlows> flows_;
  bool activated_ = false;
};

// Whole-argument, ASCII-case-insensitive match of the single switch `letter`: "t" and "T" are
// the switch T; "-T", "TS" and two arguments are no switch.
bool IsSwitch(const std::vector<std::string>& args, char letter);

}  // namespace vantora::ui
