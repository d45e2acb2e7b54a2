// Building the program in its fixed order, and the ports the flows ask through.
#include "ui/program.h"

#include <cstdio>

#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "platform/null_sound.h"
#include "platform/sdl_sound.h"
#include "store/player_dirs.h"
#include "ui/save_failed_text.h"

namespace vantora::ui {
namespace {

std::unique_ptr<platform::SoundDevice> OpenSoundDevice(const Program::Setup& setup) {
  if (setup.sound != nullptr) return nullptr;
  if (setup.app.headless) return std::make_unique<platform::NullSoundDevice>();
  return std::make_unique<platform::SdlSoundDevice>();
}

}  // namespace

Program::Program(const Setup& setup)
    : app(setup.app),
      own_sound_(OpenSoundDevice(setup)),
      sound(setup.sound != nullptr ? *setup.sound : *own_sound_) {
  if (!app.status().ok()) {
    error_ = app.status().message();
    return;
  }
  const Status loaded = assets::AssetSet::Load(setup.data_dir, &assets);
  if (!loaded.ok()) {
    // The language is not known before the settings are read: both, and the path once.
    error_ = "Вантора не может прочитать свои картинки и звуки.\n"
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
  // The sounds play from the asset set's bytes, which outlive the program's own device (declared
  // first).
  for (const assets::SoundEntry& entry : assets::kSounds) {
    // The loader has checked every sound; one the device cannot take only stays silent.
    sound.Add(entry.id, assets.SoundBytes(entry.id)).IgnoreError();
  }
  help = std::make_unique<widgets::Help>(app, setup.data_dir / "help");
  context = std::make_unique<widgets::Context>(widgets::Context{app, assets, options, effects, *help});

  // A folder that cannot be made leaves the game to play on keeping nothing there; a save the
  // player asks for still says why it failed.
  const store::PlayerDirs& dirs = setup.env.player_dirs;
  for (const std::string& problem : store::PreparePlayerDirs(dirs)) {
    std::fprintf(stderr, "vantora: %s\n", problem.c_str());
  }
  settings = std::make_unique<store::SettingsStore>(dirs.config_dir / store::kSettingsFileName);
  scores = std::make_unique<store::HighScoreFile>(dirs.data_dir / store::kHighScoresFileName);
  saves = std::make_unique<store::SavedGamesFolder>(dirs.data_dir);

  main_window = std::make_unique<MainWindow>(*context, rng, SeedOf(setup.env), setup.args);
  options_dialog = std::make_unique<dialogs::OptionsDialog>(*context);
  confirm_dialog = std::make_unique<dialogs::ConfirmDialog>(*context);
  record_name_dialog = std::make_unique<dialogs::RecordNameDialog>(*context);
  about_box = std::make_unique<dialogs::AboutBox>(*context);
  file_dialog = std::make_unique<dialogs::FileDialog>(*context, *saves);
  flows = std::make_unique<GameFlows>(
      main_window->game(), options, *main_window,
      FlowPorts{*this, *this, *this, *this, *this, *this, *this, *scores, *settings, *saves});
  main_window->SetFlows(*flows);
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
    error_ = "Вантора не может показать своё окно.\nVantora cannot show its window.\n\n" +
             app.failure();
    return 1;
  }
  return 0;
}

void Program::Prepare(assets::Question question, Language language) {
  confirm_dialog->Prepare(question, language);
}

bool Program::Ask(assets::Question question, Language language) {
  return confirm_dialog->Ask(question, language) == platform::kModalOk;
}

std::string Program::AskName(Language language) {
  return record_name_dialog->AskName(language);
}

std::optional<std::string> Program::ChooseFile(assets::FileMode mode, Language language) {
  if (file_dialog->Open(mode, language) != platform::kModalOk) return std::nullopt;
  return file_dialog->chosen_name();
}

bool Program::OpenSound(Language language) {
  const Status status = sound.Open();
  if (status.ok()) return true;
  // The one failure the game reports: the player should know why the game is silent.
  // SDL's reason is English; labelled, it reads as a quotation in the Russian box.
  if (language == Language::kEnglish) {
    app.ShowErrorBox("Vantora", "Sound effects are off: no audio device could be opened.\n"
                                "Reason: " + status.message());
  } else {
    app.ShowErrorBox("Вантора", "Звуковые эффекты выключены: не удалось открыть звуковое "
                                "устройство.\nПричина: " + status.message());
  }
  return false;
}

std::optional<engine::Options> Program::EditOptions(const engine::Options& current,
                                                    Language language) {
  if (options_dialog->Open(current, language) != platform::kModalOk) return std::nullopt;
  return options_dialog->edited();
}

void Program::ShowAbout(Language language) { about_box->Open(language); }

void Program::SaveFailed(const std::filesystem::path& file, const Status& why, Language language) {
  app.ShowErrorBox(SaveFailedTitle(language), SaveFailedText(file, why, language));
}

void Program::WriteFailed(std::string_view what, const Status& why) {
  std::fprintf(stderr, "vantora: could not write %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), why.message().c_str());
}

}  // namespace vantora::ui
