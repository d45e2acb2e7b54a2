// Vantora: the program entry.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "assets/asset_set.h"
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
  for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
  auto data_dir = vantora::assets::FindDataDir(ExecutableDir(argc > 0 ? argv[0] : ""));
  if (!data_dir) {
    std::cerr << "vantora: the game's data folder (share/vantora) was not found\n";
    return 1;
  }
  setup.data_dir = *data_dir;
  Program program(setup);
  if (!program.ok()) {
    std::cerr << "vantora: " << program.error() << "\n";
    program.app.ShowErrorBox("Vantora", program.error());
    return 1;
  }
  return program.Run();
}
