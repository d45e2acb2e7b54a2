// Draws the main scenes of the game on the null desktop and writes what the windows presented as
// PNG files, for looking at the layout and the art without a display: the board with marks, the
// board cursor on a few cells, the game-over panel, the confirmation question and the about box,
// and the four messages over the main window at scales 1 and 2, in the language given.
//
//   vantora_screenshots OUT_DIR [en|ru]
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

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

// A game of its own in `work`, on a desktop that draws each message within the main window, as
// the player sees it there: `names` are given to the messages as they show, in turn.
class MessageShots {
 public:
  MessageShots(const std::filesystem::path& data_dir, const std::filesystem::path& work,
               const std::filesystem::path& out, bool english, int scale,
               std::vector<std::string> names)
      : desktop_(vantora::platform::NullDesktop::Options{.scale = scale,
                                                         .keeps_dialogs_over_owners = false}),
        out_(out),
        suffix_(scale > 1 ? "-x" + std::to_string(scale) + ".png" : ".png"),
        names_(std::move(names)) {
    const std::filesystem::path config = work / "config" / "vantora";
    std::filesystem::create_directories(config);
    std::ofstream(config / "settings") << "Language=" << (english ? 1 : 0) << "\n";
    setup_.env.seed = 7;
    setup_.env.player_dirs = {config, work / "data" / "vantora"};
    setup_.data_dir = data_dir;
    desktop_.on_idle = [this] {
      vantora::dialogs::MessageWindow* shown =
          program_ != nullptr ? program_->messages().showing() : nullptr;
      if (shown == nullptr) return;
      if (next_ < names_.size()) {
        ok_ = Save(desktop_.Presented(program_->main_window()), out_ / (names_[next_] + suffix_)) &&
              ok_;
      }
      ++next_;
      desktop_.KeyTap(*shown, vantora::platform::kVkReturn);
    };
  }

  vantora::platform::NullDesktop& desktop() { return desktop_; }
  // The device the game will play on, until Start gives it to the game.
  vantora::platform::NullSoundDevice& sound() { return *sound_; }
  Program::Setup& setup() { return setup_; }
  Program& Start() {
    program_ = std::make_unique<Program>(desktop_, std::move(sound_), setup_);
    program_->app().SetMainWindow(program_->main_window());
    program_->main_window().Show();
    program_->app().ProcessMessages();
    return *program_;
  }
  // Every message named was taken and written.
  bool ok() const { return ok_ && next_ >= names_.size(); }

 private:
  vantora::platform::NullDesktop desktop_;
  std::unique_ptr<vantora::platform::NullSoundDevice> sound_ =
      std::make_unique<vantora::platform::NullSoundDevice>();
  Program::Setup setup_;
  std::unique_ptr<Program> program_;
  std::filesystem::path out_;
  std::string suffix_;
  std::vector<std::string> names_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

// The four messages: no sound device and a folder that cannot be made, as a game starts; a help
// page with no browser to show it, and a save over a folder of the same name.
bool TakeMessages(const std::filesystem::path& data_dir, const std::filesystem::path& out,
                  bool english, int scale) {
  const std::filesystem::path work = out / (".messages-" + std::to_string(scale));
  std::filesystem::create_directories(work / "start" / "data");
  // A file where the folder of the saved games belongs.
  std::ofstream(work / "start" / "data" / "vantora") << "not a folder";
  MessageShots start(data_dir, work / "start", out, english, scale,
                     {"message-sound", "message-folders"});
  start.sound().FailOpening(
      vantora::Status::Unavailable("Audio target 'pulseaudio' not available", ENODEV));
  if (!start.Start().ok()) return false;

  MessageShots play(data_dir, work / "play", out, english, scale, {"message-help", "message-save"});
  Program& program = play.Start();
  if (!program.ok()) return false;
  auto& main_window = program.main_window();
  play.desktop().SetUrlOpeners({{"/nonexistent/no-browser"}});
  play.desktop().KeyTap(main_window, vantora::platform::KeyF(1));
  program.app().ProcessMessages();
  std::filesystem::create_directories(work / "play" / "data" / "vantora" / "mygame.sav");
  auto& files = program.file_dialog();
  files.on_show = [&files, &play, show = files.on_show] {
    show();
    play.desktop().Type(files, "mygame");
    play.desktop().KeyTap(files, vantora::platform::kVkReturn);
  };
  play.desktop().KeyTap(main_window, vantora::platform::KeyF(2));
  program.app().ProcessMessages();
  const bool ok = start.ok() && play.ok();
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  return ok;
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
  Program::Setup setup;
  setup.env = vantora::ui::Environment::Read();
  if (!setup.env.seed) setup.env.seed = 7;
  // Nothing the tool does may touch the player's own files.
  setup.env.player_dirs = {out / ".config", out / ".data"};
  // Russian first whatever the desktop's language: "en" switches once.
  setup.env.first_run_language = vantora::Language::kRussian;
  setup.data_dir = std::filesystem::path(argv[0]).parent_path() / ".." / "share" / "vantora";
  Program program(desktop, std::make_unique<vantora::platform::NullSoundDevice>(), setup);
  if (!program.ok()) {
    std::cerr << program.error() << "\n";
    return 1;
  }
  auto& main_window = program.main_window();
  program.app().SetMainWindow(main_window);
  main_window.Show();
  program.app().ProcessMessages();
  if (english) main_window.Run(vantora::ui::Command::kLanguage);

  // The pointer on the outer edge of the top lane of a column with room for three blocks.
  int column = 4;
  for (; column <= 13; ++column) {
    main_window.game().HoverAt({column, 1});
    if (main_window.game().board().at(column, 1).direction != vantora::engine::Direction::kNone)
      break;
  }
  // What the main window shows once it has drawn what changed.
  auto Shot = [&]() -> const vantora::assets::Image& {
    program.app().ProcessMessages();
    return desktop.Presented(main_window);
  };
  bool ok = Save(Shot(), out / "board-marks.png");

  // The board cursor as the arrows move it: on the cell the pointer marked, with the same marks;
  // on a cell beside a corner; on an empty lane cell, which only a loaded game can hold.
  using vantora::ui::CursorMove;
  const vantora::engine::Position shown = {
      main_window.game().board(), main_window.game().state().level.value(),
      main_window.game().state().score.value(), main_window.game().state().colour_count};
  if (column > 13) column = vantora::ui::kCursorStart.i;
  main_window.MoveCursor(CursorMove::kUp);  // comes up where it starts
  while (main_window.cursor_cell().i != column) {
    main_window.MoveCursor(column < main_window.cursor_cell().i ? CursorMove::kLeft
                                                                : CursorMove::kRight);
  }
  main_window.MoveCursor(CursorMove::kUp);
  main_window.MoveCursor(CursorMove::kUp);
  ok = Save(Shot(), out / "cursor-marks.png") && ok;
  while (main_window.cursor_cell().i != vantora::engine::kFieldFirst)
    main_window.MoveCursor(CursorMove::kLeft);
  ok = Save(Shot(), out / "cursor-corner.png") && ok;
  // A loaded game brings its own marks; this one brings none.
  vantora::engine::Position emptied = shown;
  for (int i = 1; i <= vantora::engine::kBoardSize; ++i) {
    for (int j = 1; j <= vantora::engine::kBoardSize; ++j) {
      if (vantora::engine::LaneSpotOf(i, j)) {
        emptied.board.at(i, j).SetDirection(vantora::engine::Direction::kNone);
      }
    }
  }
  emptied.board.at(6, 2) = vantora::engine::Cell{};
  main_window.game().Restore(emptied);
  main_window.RedrawGame();
  for (CursorMove move : {CursorMove::kRight, CursorMove::kRight, CursorMove::kDown}) {
    main_window.MoveCursor(move);
  }
  ok = Save(Shot(), out / "cursor-empty.png") && ok;
  // The other scenes show the board as the pointer left it.
  main_window.HideCursor();
  main_window.game().Restore(shown);
  main_window.RedrawGame();

  // Each dialog is taken once it is on the screen and waits for the player, who then closes it.
  auto& confirm = program.confirm_dialog();
  auto& about = program.about_box();
  desktop.on_idle = [&] {
    if (confirm.is_modal()) {
      ok = Save(desktop.Presented(confirm), out / "confirm-new-game.png") && ok;
      desktop.KeyTap(confirm, vantora::platform::kVkEscape);
    } else if (about.is_modal()) {
      ok = Save(desktop.Presented(about), out / "about.png") && ok;
      desktop.KeyTap(about, vantora::platform::kVkReturn);
    }
  };
  main_window.Run(vantora::ui::Command::kNewGame);
  main_window.ShowAbout();
  desktop.on_idle = nullptr;

  // The game-over panel, shown as the sequence shows it, without waiting for its OK.
  main_window.ShowGameOverPanel();
  ok = Save(Shot(), out / "game-over.png") && ok;

  for (int scale : {1, 2}) {
    if (!TakeMessages(setup.data_dir, out, english, scale)) {
      std::cerr << "the messages at scale " << scale << " were not all taken\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
