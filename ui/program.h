// The program: the application, the assets, the sound device and the seven windows, created in
// their fixed order and kept for the whole run. Tests build one headless and drive its windows.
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
#include "engine/rng.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "ui/help.h"
#include "ui/main_window.h"
#include "engine/options.h"
#include "ui/sound_effects.h"
#include "ui/tsi.h"
#include "ui/ui_context.h"

namespace vantora::ui {

inline constexpr char kAppTitle[] = "Vantora -- Vantora";
inline constexpr char kHelpFile[] = "vantora.hlp";

// The seed of the game's generator: VANTORA_SEED when it holds a decimal number, else the clock.
std::uint64_t StartSeed();

class Program {
 public:
  struct Setup {
    platform::App::Options app;
    std::vector<std::string> args;  // after the program name
    std::filesystem::path data_dir;
  };

  // Check ok() before Run: the assets may be missing or damaged.
  explicit Program(const Setup& setup);
  ~Program();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Shows the main window and runs until the game ends; the process's exit code.
  int Run();

  platform::App app;
  assets::AssetSet assets;
  engine::Options options;
  platform::SoundDevice sound;
  SoundEffects effects{&sound, options};
  std::unique_ptr<Help> help;
  std::unique_ptr<UiContext> context;
  engine::SplitMix64 rng{0};

  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TSi> si;
  std::unique_ptr<dialogs::TOpt> opt;
  std::unique_ptr<dialogs::TConf> conf;
  std::unique_ptr<dialogs::TRe> re;
  std::unique_ptr<dialogs::TAb> ab;
  std::unique_ptr<dialogs::TFD> fd;

 private:
  std::string error_;
};

}  // namespace vantora::ui
