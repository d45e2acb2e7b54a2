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
    : app(desktop), own_sound_(std::move(sound)), sound(*own_sound_), args_(setup.args) {
  if (!app.status().ok()) {
    error_ = app.status().message();
    return;
  }
  const Status loaded = assets::AssetSet::Load(setup.data_dir, &assets);
  if (!loaded.ok()) {
    // The language is not known before the settings are read: both, and the path once.
    error_ =
        "Вантора не может прочитать свои картинки и звуки.\n"
        "Vantora cannot read its pictures and sounds.\n\n" +
        loaded.message();
    return;
  }
  app.SetTitle(kAppTitle);
  app.SetHelpFile(kHelpFile);
  // The window icon is a nicety: without it the desktop shows its own.
  assets::Image icon;
  if (assets::ReadPngFile(setup.data_dir / assets::kIconFile, 32, 32, &icon).ok()) {
    app.SetIcon(icon);
  }
  help = std::make_unique<widgets::Help>(app, messages, setup.data_dir / "help");
  context = std::make_unique<widgets::Context>(
      widgets::Context{app, assets, options, language, effects, *help, messages});
  messages.Attach(*context);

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
    return app.Pause(static_cast<int>(pause.count()));
  }};
  settings = std::make_unique<store::SettingsStore>(dirs.config_dir / store::kSettingsFileName,
                                                    setup.env.first_run_language, wait);
  scores = std::make_unique<store::HighScoreFile>(dirs.data_dir / store::kHighScoresFileName, wait);
  saves = std::make_unique<store::SavedGamesFolder>(dirs.data_dir, wait);

  seed_ = SeedOf(setup.env);
  main_window = std::make_unique<MainWindow>(*context, rng);
  options_dialog = std::make_unique<dialogs::OptionsDialog>(*context);
  confirm_dialog = std::make_unique<dialogs::ConfirmDialog>(*context);
  record_name_dialog = std::make_unique<dialogs::RecordNameDialog>(*context);
  about_box = std::make_unique<dialogs::AboutBox>(*context);
  file_dialog = std::make_unique<dialogs::FileDialog>(*context, *saves);
  flows = std::make_unique<GameFlows>(main_window->game(), options, language, *main_window,
                                      FlowPorts(*this, *scores, *settings, *saves));
  main_window->SetFlows(*flows);
  main_window->on_activate = [this] { FirstActivation(); };
}

// The windows go before the application that shows them, the last created first.
Program::~Program() {
  flows.reset();
  file_dialog.reset();
  about_box.reset();
  record_name_dialog.reset();
  confirm_dialog.reset();
  options_dialog.reset();
  main_window.reset();
}

int Program::Run() {
  if (!ok()) return 1;
  app.Run(*main_window);
  if (!app.failure().empty()) {
    // Said in both languages, like the failures before the settings are read.
    error_ =
        "Вантора не может показать своё окно.\nVantora cannot show its window.\n\n" + app.failure();
    return 1;
  }
  return 0;
}

void Program::FirstActivation() {
  if (activated_) return;
  activated_ = true;
  main_window->Repaint();
  flows->LoadSettings();
  rng = engine::SplitMix64(seed_);
  main_window->PrepareSurfaces();
  flows->NewGame(/*asked=*/false);
  if (IsSwitch(args_, 'T')) main_window->SetStepDelay(MainWindow::kSlowStepDelay);
  if (options.sound_effects()) {
    if (IsSwitch(args_, 'S')) {
      options.set_sound_effects(false);
    } else {
      OpenSound();
    }
  }
  // Only now, with the board shown: this may wait for another game.
  flows->StoreMissingSettings();
  if (!folder_failures_.empty()) messages.Tell(FoldersFailedText(folder_failures_, language));
#ifdef __GLIBC__
  // Start-up read and decoded more than it keeps; the pages it left free go back to the system.
  malloc_trim(0);
#endif
}

void Program::Prepare(assets::Question question) { confirm_dialog->Prepare(question); }

bool Program::Ask(assets::Question question) {
  return confirm_dialog->Ask(question) == platform::kModalOk;
}

std::string Program::AskName() { return record_name_dialog->AskName(); }

std::optional<store::SavedGameFile> Program::ChooseFile(assets::FileMode mode) {
  if (file_dialog->Open(mode) != platform::kModalOk) return std::nullopt;
  return file_dialog->chosen_file();
}

bool Program::OpenSound() {
  const Status status = sound.Open();
  if (status.ok()) return true;
  // The player should know why the game is silent; the sound library's own words, for whoever
  // looks into it, go to standard error.
  std::fprintf(stderr, "vantora: the sound device: %s\n", status.message().c_str());
  messages.Tell(SoundFailedText(status, language));
  return false;
}

std::optional<engine::Options> Program::EditOptions(const engine::Options& current) {
  if (options_dialog->Open(current) != platform::kModalOk) return std::nullopt;
  return options_dialog->edited();
}

void Program::ShowAbout() { about_box->Open(); }

void Program::SaveFailed(const std::filesystem::path& file, const Status& why) {
  messages.Tell(SaveFailedText(file, why, language));
}

void Program::WriteFailed(std::string_view what, const Status& why) {
  std::fprintf(stderr, "vantora: could not write %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), why.message().c_str());
}

}  // namespace vantora::ui
