// Vantora: the program entry. Messages go through stdio, not iostreams, whose start-up alone keeps
// a quarter MiB more of the C++ library resident.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_set.h"
#include "sdl/sdl_desktop.h"
#include "sdl/sdl_sound.h"
#include "ui/command_line.h"
#include "ui/program.h"

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  using vantora::ui::Program;
  Program::Setup setup;
  setup.env = vantora::ui::Environment::Read();
  for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
  if (const auto answer = vantora::ui::TerminalAnswer(
          setup.args, setup.env.player_dirs,
          setup.env.desktop_language == vantora::Language::kRussian)) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  auto data_dir = vantora::assets::FindDataDir(ExecutableDir(argc > 0 ? argv[0] : ""),
                                               setup.env.data_dir.c_str());
  if (!data_dir) {
    std::fputs("vantora: the game's data folder (share/vantora) was not found\n", stderr);
    return 1;
  }
  setup.data_dir = *data_dir;
  // The player's desktop and sound card, through SDL; the desktop outlives the program's windows.
  vantora::platform::SdlDesktop desktop(vantora::platform::SdlDesktop::Options{
      .scale = setup.env.scale,
      .largest_window = {vantora::ui::MainWindow::kWidth, vantora::ui::MainWindow::kHeight}});
  Program program(desktop, std::make_unique<vantora::platform::SdlSoundDevice>(), setup);
  if (!program.ok()) {
    std::fprintf(stderr, "vantora: %s\n", program.error().c_str());
    // Without a display there is no box to show.
    if (program.app().status().ok()) program.app().ShowErrorBox("Vantora", program.error());
    return 1;
  }
  const int status = program.Run();
  if (!program.ok()) {
    std::fprintf(stderr, "vantora: %s\n", program.error().c_str());
    program.app().ShowErrorBox("Vantora", program.error());
  }
  return status;
}
