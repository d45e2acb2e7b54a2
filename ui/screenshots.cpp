// Draws the main scenes of the game on the null desktop and writes what the windows presented as
// PNG files, for looking at the layout and the art without a display: the board with marks, the
// game-over panel, the confirmation question and the about box, in the language given.
//
//   vantora_screenshots OUT_DIR [en|ru]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/png_io.h"
#include "platform/null_desktop.h"
#include "platform/null_sound.h"
#include "ui/program.h"

namespace {

using vantora::ui::Program;

bool Save(const vantora::assets::Image& image, const std::filesystem::path& path) {
  const auto status = vantora::assets::WritePngFile(path, image);
  if (!status.ok()) std::cerr << path << ": " << status.message() << "\n";
  return status.ok();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vantora_screenshots OUT_DIR [en|ru]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const bool english = argc > 2 && std::string(argv[2]) == "en";
  std::filesystem::create_directories(out);
  vantora::platform::NullDesktop desktop;
  vantora::platform::NullSoundDevice sound;
  Program::Setup setup;
  setup.app.desktop = &desktop;
  setup.sound = &sound;
  setup.env = vantora::ui::Environment::Read();
  if (!setup.env.seed) setup.env.seed = 7;
  // Nothing the tool does may touch the player's own files.
  setup.env.player_dirs = {out / ".config", out / ".data"};
  setup.data_dir = std::filesystem::path(argv[0]).parent_path() / ".." / "share" / "vantora";
  Program program(setup);
  if (!program.ok()) {
    std::cerr << program.error() << "\n";
    return 1;
  }
  auto& form = *program.main_window;
  program.app.SetMainWindow(form);
  form.Show();
  program.app.ProcessMessages();
  if (english) form.Run(vantora::ui::Command::kLanguage);

  // The pointer on the outer edge of the top lane of a column with room for three blocks.
  for (int column = 4; column <= 13; ++column) {
    form.game().HoverAt({column, 1});
    if (form.game().board().at(column, 1).direction != vantora::engine::Direction::kNone) break;
  }
  program.app.ProcessMessages();
  bool ok = Save(desktop.Presented(form), out / "board-marks.png");

  // Each dialog is taken once it is on the screen and waits for the player, who then closes it.
  auto& confirm = *program.confirm_dialog;
  auto& about = *program.about_box;
  desktop.on_idle = [&] {
    if (confirm.is_modal()) {
      ok = Save(desktop.Presented(confirm), out / "confirm-new-game.png") && ok;
      desktop.KeyTap(confirm, vantora::platform::kVkEscape);
    } else if (about.is_modal()) {
      ok = Save(desktop.Presented(about), out / "about.png") && ok;
      desktop.KeyTap(about, vantora::platform::kVkReturn);
    }
  };
  form.Run(vantora::ui::Command::kNewGame);
  form.ShowAbout();
  desktop.on_idle = nullptr;

  // The game-over panel, shown as the sequence shows it, without waiting for its OK.
  form.ShowGameOverPanel();
  program.app.ProcessMessages();
  ok = Save(desktop.Presented(form), out / "game-over.png") && ok;
  return ok ? 0 : 1;
}
