// Draws the main scenes of the game headless and writes them as PNG files, for looking at the
// layout and the art without a display: the board with marks, the game-over panel, the
// confirmation question and the about box, in the language given.
//
//   vantora_screenshots OUT_DIR [en|ru]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/png_io.h"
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
  ::setenv("VANTORA_SEED", "7", 0);

  Program::Setup setup;
  setup.app.headless = true;
  setup.app.scale = 1;
  setup.data_dir = std::filesystem::path(argv[0]).parent_path() / ".." / "share" / "vantora";
  Program program(setup);
  if (!program.ok()) {
    std::cerr << program.error() << "\n";
    return 1;
  }
  auto& form = *program.form1;
  program.app.SetMainWindow(form);
  form.Show();
  program.app.ProcessMessages();
  if (english) form.b6Click();

  // The pointer on the outer edge of the top lane of a column with room for three blocks.
  for (int column = 4; column <= 13; ++column) {
    form.game().i1MouseMove(32 * (column - 1) + 16, 16);
    if (form.game().board().at(column, 1).Direction != 0) break;
  }
  bool ok = Save(form.Capture(), out / "board-marks.png");

  program.conf->on_show = [&, show = program.conf->on_show] {
    show();
    ok = Save(program.conf->Capture(), out / "confirm-new-game.png") && ok;
    program.conf->SetModalResult(vantora::platform::kModalCancel);
  };
  form.b1Click(true);

  program.ab->on_show = [&] {
    ok = Save(program.ab->Capture(), out / "about.png") && ok;
    program.ab->SetModalResult(vantora::platform::kModalOk);
  };
  form.StaticText1Click();

  // The game-over panel, shown as the sequence shows it, without waiting for its OK.
  form.GOOKb.bitmap().SetSize(80, 30);
  form.GOOKb.bitmap().Draw(program.assets.List(vantora::assets::ListId::kEnglish), 25, 0, 0);
  form.GOe.SetVisible(english);
  form.GOr.SetVisible(!english);
  form.GOP.Show();
  ok = Save(form.Capture(), out / "game-over.png") && ok;
  return ok ? 0 : 1;
}
