// One window the size of the main window, filled with one colour, to measure what showing a
// window costs: start-up and resident memory of the toolkit's window, or with --sdl of a bare
// SDL window filled through SDL's own window surface with SDL's default settings (on Wayland,
// where SDL 2.26 has no surface without a renderer, that is OpenGL). It prints its resident
// memory once the window is filled and stays until it is closed or killed.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/window.h"
#include "sdl/sdl_desktop.h"

// The size of the game's main window, so the figures speak for it.
constexpr vantora::platform::Size kGameWindow{609, 526};
constexpr Uint8 kRed = 200, kGreen = 30, kBlue = 30;

namespace {

long ResidentKib() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  long pages_total = 0, pages_resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &pages_total, &pages_resident);
  std::fclose(f);
  return n == 2 ? pages_resident * 4 : -1;
}

int BareSdl() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kGameWindow.width,
                                        kGameWindow.height, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "no window surface: %s\n", SDL_GetError());
    return 1;
  }
  bool filled = false;
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    // Filled again on every expose, as a window without its own framebuffer must be.
    surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) continue;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kRed, kGreen, kBlue));
    SDL_UpdateWindowSurface(window);
    if (!filled) {
      filled = true;
      std::printf("driver %s, resident %.1f MiB\n", SDL_GetCurrentVideoDriver(),
                  ResidentKib() / 1024.0);
      std::fflush(stdout);
    }
  }
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--sdl") == 0) return BareSdl();
  using vantora::platform::App;
  using vantora::platform::BorderStyle;
  using vantora::platform::Panel;
  using vantora::platform::SdlDesktop;
  using vantora::platform::Window;
  SdlDesktop desktop(SdlDesktop::Options{.largest_window = kGameWindow});
  App app(desktop);
  if (!app.status().ok()) {
    std::fprintf(stderr, "no video: %s\n", app.status().message().c_str());
    return 1;
  }
  Window window(app, kGameWindow.width, kGameWindow.height, BorderStyle::kSingle,
                "bare window");
  Panel fill(&window, vantora::platform::Rect{0, 0, kGameWindow.width, kGameWindow.height},
             vantora::platform::Bevel::kNone, 0, vantora::assets::Rgb(kRed, kGreen, kBlue));
  app.SetMainWindow(window);
  window.Show();
  app.ProcessMessages();
  std::printf("scale %d, resident %.1f MiB\n", app.scale(), ResidentKib() / 1024.0);
  std::fflush(stdout);
  app.Run(window);
  return app.failure().empty() ? 0 : 1;
}
