// Building the program in its fixed order, its start-up work, and the ports the flows ask through.
#include "ui/program.h"

#include <chrono>
#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "store/player_dirs.h"
#include "ui/failure_texts.h"

namespace vantora::ui {
namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

bool IsSwitch(const std::vector<std::string>& args, char letter) {
  return args.size() == 1 && UpperAscii(args[0]) == std::string(1, letter);
}

Program::Program(platform::Desktop& desktop, std::unique_ptr<platform::SoundDevice> sound,
                 const Setup& setup)
    : args_(setup.args),
      app_(desktop, setup.clock != nullptr ? *setup.clock : platform::SystemClock()),
      sound_(std::move(sound)) {
  if (!app_.status().ok()) {
    error_ = app_.status().message();
    return;
  }
  const Status loaded = assets::AssetSet::Load(setup.data_dir, &assets_);
  if (!loaded.ok()) {
    // The language is not known before the settings are read: both, and the path once.
    error_ =
        "Вантора не может прочитать свои картинки и звуки.\n"
        "Vantora cannot read its pictures and sounds.\n\n" +
        loaded.message();
    return;
  }
  app_.SetTitle(kAppTitle);
  // The window icon is a nicety: without it the desktop shows its own.
  assets::Image icon;
  if (assets::ReadPngFile(setup.data_dir / assets::kIconFile, 32, 32, &icon).ok()) {
    app_.SetIcon(icon);
  }
  help_ = std::make_unique<widgets::Help>(app_, messages_, setup.data_dir / "help");
  context_ = std::make_unique<widgets::Context>(
      widgets::Context{app_, assets_, options_, language_, effects_, *help_, messages_});
  messages_.Attach(*context_);

  // A folder that cannot be made leaves the game to play on keeping nothing there; a save the
  // player asks for still says why it failed.
  const store::PlayerDirs& dirs = setup.env.player_dirs;
  for (const std::string& problem : store::PreparePlayerDirs(dirs)) {
    std::fprintf(stderr, "vantora: %s\n", problem.c_str());
  }
  // Said to the player once the main window shows; asking again only finds the reason.
  for (const auto& [dir, holds_options] :
       {std::pair{dirs.config_dir, true}, std::pair{dirs.data_dir, false}}) {
    if (Status made = store::EnsurePrivateDir(dir); !made.ok()) {
      folder_failures_.push_back(FolderFailure{dir, std::move(made), holds_options});
    }
  }
  // While another game holds a folder's lock, the windows stay drawn and the player's input
  // waits, so no flow starts in the middle of the one that waits.
  const LockWait wait{.pause = [this](std::chrono::milliseconds pause) {
    return app_.Pause(static_cast<int>(pause.count()));
  }};
  settings_ = std::make_unique<store::SettingsStore>(dirs.config_dir / store::kSettingsFileName,
                                                     setup.env.first_run_language, wait);
  scores_ =
      std::make_unique<store::HighScoreFile>(dirs.data_dir / store::kHighScoresFileName, wait);
  saves_ = std::make_unique<store::SavedGamesFolder>(dirs.data_dir, wait);

  seed_ = SeedOf(setup.env);
  main_window_ = std::make_unique<MainWindow>(*context_, rng_);
  flows_ = std::make_unique<GameFlows>(main_window_->game(), options_, language_, *main_window_,
                                       FlowPorts(*this, *scores_, *settings_, *saves_));
  main_window_->SetFlows(*flows_);
  main_window_->on_activate = [this] { FirstActivation(); };
  // The sound device lets its sound card go while the game waits, and takes it back at the
  // first input; one it can no longer take back is told like one that cannot open.
  app_.on_input = [this] { effects_.Wake(); };
  sound_->OnLost([this](const Status& why) { app_.Post([this, why] { TellSoundFailed(why); }); });
  app_.SetCommonKey(MainWindow::kFullScreenKey, [this] { flows_->ToggleFullScreen(); });
}

// The device's thread may still be telling a loss while the windows go.
Program::~Program() {
  if (sound_) sound_->OnLost(nullptr);
}

int Program::Run() {
  if (!ok()) return 1;
  app_.Run(*main_window_);
  if (!app_.failure().empty()) {
    // Said in both languages, like the failures before the settings are read.
    error_ = "Вантора не может показать своё окно.\nVantora cannot show its window.\n\n" +
             app_.failure();
    return 1;
  }
  return 0;
}

void Program::FirstActivation() {
  if (activated_) return;
  activated_ = true;
  main_window_->Repaint();
  flows_->LoadSettings();
  flows_->ApplyFullScreen();
  rng_ = engine::SplitMix64(seed_);
  main_window_->PrepareSurfaces();
  flows_->NewGame(/*asked=*/false);
  if (IsSwitch(args_, 'T')) main_window_->SetStepDelay(MainWindow::kSlowStepDelay);
  if (options_.sound_effects()) {
    if (IsSwitch(args_, 'S')) {
      options_.set_sound_effects(false);
    } else {
      OpenSound();
    }
  }
  // Only now, with the board shown: this may wait for another game.
  flows_->StoreMissingSettings();
  if (!folder_failures_.empty()) messages_.Tell(FoldersFailedText(folder_failures_, language_));
#ifdef __GLIBC__
  // Start-up read and decoded more than it keeps; the pages it left free go back to the system.
  malloc_trim(0);
#endif
}

dialogs::OptionsDialog& Program::options_dialog() {
  if (!options_dialog_) options_dialog_ = std::make_unique<dialogs::OptionsDialog>(*context_);
  return *options_dialog_;
}

dialogs::ConfirmDialog& Program::confirm_dialog() {
  if (!confirm_dialog_) confirm_dialog_ = std::make_unique<dialogs::ConfirmDialog>(*context_);
  return *confirm_dialog_;
}

dialogs::RecordNameDialog& Program::record_name_dialog() {
  if (!record_name_dialog_) {
    record_name_dialog_ = std::make_unique<dialogs::RecordNameDialog>(*context_);
  }
  return *record_name_dialog_;
}

dialogs::AboutBox& Program::about_box() {
  if (!about_box_) about_box_ = std::make_unique<dialogs::AboutBox>(*context_);
  return *about_box_;
}

dialogs::FileDialog& Program::file_dialog() {
  if (!file_dialog_) file_dialog_ = std::make_unique<dialogs::FileDialog>(*context_, *saves_);
  return *file_dialog_;
}

// A dialog not made yet has nothing to prepare: asking prepares it.
void Program::Prepare(assets::Question question) {
  if (confirm_dialog_) confirm_dialog_->Prepare(question);
}

bool Program::Ask(assets::Question question) {
  return confirm_dialog().Ask(question) == platform::kModalOk;
}

std::string Program::AskName() { return record_name_dialog().AskName(); }

std::optional<store::SavedGameFile> Program::ChooseFile(assets::FileMode mode) {
  if (file_dialog().Open(mode) != platform::kModalOk) return std::nullopt;
  return file_dialog().chosen_file();
}

bool Program::OpenSound() {
  const Status status = sound_->Open();
  if (status.ok()) return true;
  TellSoundFailed(status);
  return false;
}

void Program::TellSoundFailed(const Status& status) {
  // The player should know why the game is silent; the sound library's own words, for whoever
  // looks into it, go to standard error.
  std::fprintf(stderr, "vantora: the sound device: %s\n", status.message().c_str());
  messages_.Tell(SoundFailedText(status, language_));
}

std::optional<engine::Options> Program::EditOptions(const engine::Options& current) {
  if (options_dialog().Open(current) != platform::kModalOk) return std::nullopt;
  return options_dialog().edited();
}

void Program::ShowAbout() { about_box().Open(); }

void Program::SaveFailed(const std::filesystem::path& file, const Status& why) {
  messages_.Tell(SaveFailedText(file, why, language_));
}

void Program::WriteFailed(std::string_view what, const Status& why) {
  std::fprintf(stderr, "vantora: could not write %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), why.message().c_str());
}

}  // namespace vantora::ui
