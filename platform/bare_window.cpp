// Shows one empty window the size of the main window and prints the process's resident memory,
// to check that the toolkit stays small (no GL, no mixer).
#include <cstdio>

#include "platform/app.h"
#include "platform/window.h"

// The size of the game's main window, so the figures speak for it.
constexpr vantora::platform::Size kGameWindow{609, 526};

namespace {

long ResidentKib() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  long pages_total = 0, pages_resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &pages_total, &pages_resident);
  std::fclose(f);
  return n == 2 ? pages_resident * 4 : -1;
}

}  // namespace

int main() {
  using vantora::platform::App;
  using vantora::platform::BorderStyle;
  using vantora::platform::Window;
  App app(App::Options{.largest_window = kGameWindow});
  if (!app.status().ok()) {
    std::fprintf(stderr, "no video: %s\n", app.status().message().c_str());
    return 1;
  }
  Window window(app, kGameWindow.width, kGameWindow.height, BorderStyle::kSingle,
                "bare window");
  window.Show();
  window.Repaint();
  app.ProcessMessages();
  std::printf("scale %d, resident %.1f MiB\n", app.scale(), ResidentKib() / 1024.0);
  return 0;
}
