// Cost of composing and presenting the main window: a whole frame (the 512 x 512 board and the
// status panel) and a hover update (120 board cells redrawn, then the board repainted).
// Runs on the desktop when there is one (e.g. under xvfb-run), else on the null desktop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/null_desktop.h"
#include "sdl/sdl_desktop.h"
#include "platform/window.h"

// The size of the game's main window, so the figures speak for it.
constexpr vantora::platform::Size kGameWindow{609, 526};

namespace vantora::platform {
namespace {

assets::ImageList BlockTiles() {
  assets::ImageList list;
  list.frame_width = 32;
  list.frame_height = 32;
  for (int f = 0; f < 50; ++f) {
    assets::Image tile(32, 32, assets::Rgb(40 * (f % 6), 20 * (f % 10), 192));
    // Transparent margin and cut corners, as the real tiles have.
    for (int i = 0; i < 32; ++i) {
      tile.At(i, 0) = tile.At(i, 31) = tile.At(0, i) = tile.At(31, i) = 0;
    }
    tile.At(1, 1) = tile.At(30, 1) = tile.At(1, 30) = tile.At(30, 30) = 0;
    list.frames.push_back(tile);
  }
  return list;
}

struct MainWindowModel {
  explicit MainWindowModel(App& app)
      : window(app, kGameWindow.width, kGameWindow.height, BorderStyle::kSingle),
        board(&window, Rect{8, 8, 512, 512}),
        status(&window, Rect{524, 8, 80, 460}),
        tiles(BlockTiles()) {
    board.bitmap().SetSize(512, 512);
    for (int j = 0; j < 16; ++j) {
      for (int i = 0; i < 16; ++i) board.bitmap().Draw(tiles, (i + j) % 50, 32 * i, 32 * j);
    }
    status.bitmap().SetSize(80, 470);
    status.bitmap().Clear(assets::Rgb(0, 128, 0));
    window.Show();
    app.ProcessMessages();
  }

  Window window;
  ImageControl board;
  ImageControl status;
  assets::ImageList tiles;
};

// The player's desktop when there is one; else the null one, which keeps a picture of every
// frame instead of showing it.
bool HasDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

std::unique_ptr<Desktop> OpenDesktop(int scale) {
  if (HasDisplay()) return std::make_unique<SdlDesktop>(SdlDesktop::Options{.scale = scale});
  return std::make_unique<NullDesktop>(NullDesktop::Options{.scale = scale});
}

const char* Label() { return HasDisplay() ? "desktop" : "null desktop"; }

void BM_FullFrame(benchmark::State& state) {
  const std::unique_ptr<Desktop> desktop = OpenDesktop(static_cast<int>(state.range(0)));
  App app(*desktop);
  MainWindowModel model(app);
  for (auto _ : state) model.window.Repaint();
  state.SetLabel(Label());
}

// The 120 lane cells of the board: three rows or columns along each edge, corners excluded.
std::vector<Point> LaneCells() {
  std::vector<Point> cells;
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 16; ++i) {
      const bool lane_col = i < 3 || i > 12, lane_row = j < 3 || j > 12;
      if (lane_col != lane_row) cells.push_back(Point{32 * i, 32 * j});
    }
  }
  return cells;
}

void BM_HoverRepaint(benchmark::State& state) {
  const std::unique_ptr<Desktop> desktop = OpenDesktop(static_cast<int>(state.range(0)));
  App app(*desktop);
  MainWindowModel model(app);
  const std::vector<Point> cells = LaneCells();
  int frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % 5;
    for (const Point& p : cells) model.board.bitmap().Draw(model.tiles, frame, p.x, p.y);
    model.board.Repaint();
  }
  state.counters["cells"] = static_cast<double>(cells.size());
  state.SetLabel(Label());
}

BENCHMARK(BM_FullFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantora::platform

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
