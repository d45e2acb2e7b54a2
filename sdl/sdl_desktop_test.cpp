// The SDL desktop on a real X server (sdl_platform_test.py starts a private Xvfb): SDL's events
// become ours, in order with the ones posted, a game controller (SDL's virtual one) gives keys,
// and what the windows compose reaches the window surfaces at each scale. On weston alone, where
// the script runs the tests that need no X server again, the windows load no OpenGL and compose
// into the two buffers they present from.
#include "sdl/sdl_desktop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/window.h"
#include "sdl/gamepad.h"

namespace vantora::platform {
namespace {

constexpr Colour kRed = assets::Rgb(192, 0, 0);
constexpr Colour kBlue = assets::Rgb(0, 0, 192);

// The application on the X server, at `scale`.
struct OnX {
  explicit OnX(int scale = 1)
      : desktop(SdlDesktop::Options{.scale = scale}), app(desktop) {}
  operator App&() { return app; }

  SdlDesktop desktop;
  App app;
};

// What the window's surface holds at (x, y), as 0xAARRGGBB with the alpha set.
Colour SurfacePixel(const Window& w, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(w.native_id()));
  if (surface == nullptr || x >= surface->w || y >= surface->h) return 0;
  Uint32 raw = 0;
  std::memcpy(&raw, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(raw, surface->format, &r, &g, &b);
  return assets::Rgb(r, g, b);
}

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

SDL_Event KeyEvent(const Window& w, Uint32 type, SDL_Keycode sym, SDL_Scancode scancode,
                   Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = w.native_id();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event TextEvent(const Window& w, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = w.native_id();
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

TEST(SdlDesktop, OpensOnlyADesktopThatShowsWindows) {
  {
    OnX x;
    ASSERT_TRUE(x.desktop.status().ok()) << x.desktop.status().message();
  }
  const char* set = std::getenv("DISPLAY");
  ASSERT_NE(set, nullptr);
  const std::string display = set;
  unsetenv("DISPLAY");
  {
    SdlDesktop none(SdlDesktop::Options{});
    EXPECT_NE(none.status().message().find("cannot open the display"), std::string::npos)
        << none.status().message();
  }
  setenv("DISPLAY", display.c_str(), 1);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string chosen = driver != nullptr ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    SdlDesktop unseen(SdlDesktop::Options{});
    EXPECT_NE(unseen.status().message().find("shows no window"), std::string::npos)
        << unseen.status().message();
  }
  if (chosen.empty()) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", chosen.c_str(), 1);
  }
}

// At scale 1 a window composes straight into its surface and needs no pixels of its own; at
// scale 2 its own pixels are blown up into the surface. Either way the surface shows the window.
TEST(SdlDesktop, WhatIsComposedReachesTheSurfaceAtEachScale) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    OnX x(scale);
    ASSERT_EQ(x.app.scale(), scale);
    Window w(x, 6, 4, BorderStyle::kSingle);
    ImageControl image(&w, Rect{2, 1, 3, 2});
    image.bitmap().SetSize(3, 2);
    image.bitmap().Fill(Rect{0, 0, 1, 1}, kRed);
    x.app.SetMainWindow(w);
    w.Show();
    x.app.ProcessMessages();
    image.bitmap().Fill(Rect{2, 1, 1, 1}, kBlue);
    image.Repaint();

    Rect stale{0, 0, 1, 1};
    const Bitmap* framebuffer = x.desktop.Framebuffer(w.native_id(), &stale);
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_TRUE(stale.empty());
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(w.native_id()));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 6 * scale);
    EXPECT_EQ(static_cast<const void*>(framebuffer->Row(0)) == surface->pixels, scale == 1);
    for (int y = 0; y < 4 * scale; ++y) {
      for (int x_ = 0; x_ < 6 * scale; ++x_) {
        ASSERT_EQ(SurfacePixel(w, x_, y), framebuffer->PixelAt(x_ / scale, y / scale))
            << x_ << "," << y;
      }
    }
    EXPECT_EQ(SurfacePixel(w, 2 * scale, 1 * scale), kRed);
    EXPECT_EQ(SurfacePixel(w, 4 * scale + scale - 1, 2 * scale + scale - 1), kBlue);
  }
}

// Screen pixels as the X server reports them, divided back to game pixels.
TEST(SdlDesktop, PointerPositionsAreDividedByTheScale) {
  OnX x(2);
  Window w(x, 6, 4, BorderStyle::kSingle);
  ImageControl image(&w, Rect{2, 1, 3, 2});
  std::vector<std::string> seen;
  image.on_mouse_down = [&](const MouseEvent& e) {
    seen.push_back(std::to_string(e.x) + "," + std::to_string(e.y));
  };
  image.on_mouse_up = image.on_mouse_down;
  x.app.SetMainWindow(w);
  w.Show();
  x.app.ProcessMessages();
  auto push = [&](Uint32 type, int px, int py) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = w.native_id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = px;
    e.button.y = py;
    Push(e);
  };
  push(SDL_MOUSEBUTTONDOWN, 5, 3);  // the image's top-left game pixel, lower-right screen pixel
  push(SDL_MOUSEBUTTONUP, 3, 1);    // one game pixel up and left of the image
  x.app.ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"0,0", "-1,-1"}));
}

// SDL's keys become the game's codes; Backspace, Tab, Enter and Escape type their characters as
// on Windows, unless Ctrl or Alt is held; text arrives as Windows-1251.
TEST(SdlDesktop, KeysAndTypedCharacters) {
  OnX x;
  Window w(x, 20, 20, BorderStyle::kSingle);
  std::vector<std::string> log;
  w.on_key_down = [&](Key k) { log.push_back("down " + std::to_string(k)); };
  w.on_key_up = [&](Key k) { log.push_back("up " + std::to_string(k)); };
  w.on_key_press = [&](std::uint8_t c) { log.push_back("char " + std::to_string(c)); };
  x.app.SetMainWindow(w);
  w.Show();
  x.app.ProcessMessages();
  log.clear();
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  Push(KeyEvent(w, SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_TAB, SDL_SCANCODE_TAB));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_F9, SDL_SCANCODE_F9));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM));
  Push(TextEvent(w, "aЁё中я"));
  x.app.ProcessMessages();
  EXPECT_EQ(log,
            (std::vector<std::string>{"down 8", "char 8", "up 8", "char 9", "down 13", "down 120",
                                      "down 103", "char 97", "char 168", "char 184", "char 255"}));
}

// A key's auto-repeat is told apart from its press: a window that takes only the keys pressed
// while it shows hears keypad Enter pressed anew, not the repeats of one held from before.
TEST(SdlDesktop, AutoRepeatIsNoFreshPress) {
  OnX x;
  Window w(x, 20, 20, BorderStyle::kSingle);
  w.only_keys_pressed_here = true;
  std::vector<std::string> log;
  w.on_key_down = [&](Key k) { log.push_back("down " + std::to_string(k)); };
  x.app.SetMainWindow(w);
  w.Show();
  x.app.ProcessMessages();
  SDL_Event repeat = KeyEvent(w, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  repeat.key.repeat = 1;
  Push(repeat);
  Push(KeyEvent(w, SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER));
  x.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down 13"}));
}

// On X the game's dialogs stand where it puts them; in a Wayland session the compositor places
// the windows of its X server too.
TEST(SdlDesktop, KeepsDialogsOverOwnersOnXButNotUnderWayland) {
  {
    OnX x;
    EXPECT_TRUE(x.desktop.KeepsDialogsOverOwners());
  }
  ::setenv("WAYLAND_DISPLAY", "wayland-vantora-test", 1);
  {
    OnX x;
    EXPECT_FALSE(x.desktop.on_wayland()) << "DISPLAY is set: X all the same";
    EXPECT_FALSE(x.desktop.KeepsDialogsOverOwners());
  }
  ::unsetenv("WAYLAND_DISPLAY");
}

// Posted events, from this thread or another, keep their place among the X server's own.
TEST(SdlDesktop, PostedEventsKeepTheirPlaceInTheQueue) {
  OnX x;
  Window w(x, 20, 20, BorderStyle::kSingle);
  std::vector<Key> keys;
  w.on_key_down = [&](Key k) { keys.push_back(k); };
  x.app.SetMainWindow(w);
  w.Show();
  x.app.ProcessMessages();
  keys.clear();
  auto post = [&](Key k) {
    x.desktop.Post(Event{.type = Event::Type::kKeyDown, .window = w.native_id(), .key = k});
  };
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
  post(KeyLetter('B'));
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C));
  std::thread([&] { post(KeyLetter('D')); }).join();
  x.app.ProcessMessages();
  EXPECT_EQ(keys,
            (std::vector<Key>{KeyLetter('A'), KeyLetter('B'), KeyLetter('C'), KeyLetter('D')}));

  // A loop that waits is woken by a post from another thread.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    post(KeyLetter('E'));
  });
  x.app.WaitUntil([&] { return keys.size() == 5; });
  later.join();
  EXPECT_EQ(keys.back(), KeyLetter('E'));
}

// SIGINT arrives as SDL's quit request, which an animation takes out of the queue between steps.
TEST(SdlDesktop, AQuitRequestIsFoundAheadOfOtherEvents) {
  OnX x;
  Window w(x, 20, 20, BorderStyle::kSingle);
  int keys = 0;
  w.on_key_down = [&](Key) { ++keys; };
  x.app.SetMainWindow(w);
  w.Show();
  x.app.ProcessMessages();
  Push(KeyEvent(w, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(x.app.CheckForQuit());
  EXPECT_TRUE(x.app.terminated());
  EXPECT_EQ(keys, 0);
}

// The file names of every library loaded into the process.
std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        }
        return 0;
      },
      &names);
  return names;
}

// How many shared-memory buffers the windows present from (wayland_surface.cpp names them).
int WindowBuffersMapped() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/memfd:vantora-window") != std::string::npos) ++count;
  }
  return count;
}

// A window shown on Wayland loads neither EGL nor a GL or Vulkan driver: its windows are made for
// Vulkan, which SDL never asks more of than the stand-in knows.
TEST(SdlDesktopOnWayland, WindowsLoadNoOpenGl) {
  SdlDesktop desktop(SdlDesktop::Options{.scale = 1});
  if (!desktop.on_wayland()) GTEST_SKIP() << "not on Wayland";
  App app(desktop);
  Window w(app, 6, 4, BorderStyle::kSingle);
  Window dialog(app, 4, 4, BorderStyle::kNone);
  app.SetMainWindow(w);
  w.Show();
  dialog.Show();
  app.ProcessMessages();
  for (const std::string& name : LoadedLibraries()) {
    for (const char* gl : {"libEGL", "libGL", "libgallium", "_dri.so", "libvulkan", "libLLVM"}) {
      EXPECT_EQ(name.find(gl), std::string::npos) << name;
    }
  }
}

// Frames follow each other faster than the compositor hands buffers back, so the window takes
// turns at two. Each is composed only where it changed or fell behind, yet the next one to draw
// in already holds all that was shown, outside what it is told is stale.
TEST(SdlDesktopOnWayland, FramesAreComposedIntoTwoBuffersThatKeepUp) {
  SdlDesktop desktop(SdlDesktop::Options{.scale = 1});
  if (!desktop.on_wayland()) GTEST_SKIP() << "not on Wayland";
  App app(desktop);
  Window w(app, 6, 4, BorderStyle::kSingle);
  ImageControl image(&w, Rect{2, 1, 3, 2});
  image.bitmap().SetSize(3, 2);
  image.bitmap().Clear(kRed);
  app.SetMainWindow(w);
  w.Show();
  app.ProcessMessages();
  Bitmap shown(6, 4);
  shown.Clear(assets::Rgb(0, 0, 0));
  shown.Fill(Rect{2, 1, 3, 2}, kRed);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    const int x = frame % 3, y = (frame / 3) % 2;
    const Colour c = assets::Rgb(10 * frame, 0, 255 - 10 * frame);
    image.bitmap().Fill(Rect{x, y, 1, 1}, c);
    shown.Fill(Rect{2 + x, 1 + y, 1, 1}, c);
    image.Repaint();  // no events read between frames: the compositor's answers wait
    EXPECT_LE(WindowBuffersMapped(), 2);
  }
  EXPECT_EQ(WindowBuffersMapped(), 2);
  Rect stale;
  Bitmap* next = desktop.Framebuffer(w.native_id(), &stale);
  ASSERT_NE(next, nullptr);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      if (stale.Contains(Point{x, y})) continue;
      EXPECT_EQ(next->PixelAt(x, y), shown.PixelAt(x, y)) << x << "," << y;
    }
  }
}

// SDL's virtual game controller, driven as a player would: each change is read at once, as the
// device watch would have the loop read a real controller's.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualPad() { Unplug(); }
  bool plugged() const { return index_ >= 0; }
  void Unplug() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }
  void Button(SDL_GameControllerButton button, bool down) {
    Joystick();
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    SDL_GameControllerUpdate();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    Joystick();
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    SDL_GameControllerUpdate();
  }

 private:
  // The desktop has opened it by now; this is the same joystick, counted once more.
  void Joystick() {
    if (joystick_ == nullptr) joystick_ = SDL_JoystickOpen(index_);
  }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// The desktop's events as text: "down 195", "up 205".
std::vector<std::string> Drain(SdlDesktop& desktop) {
  std::vector<std::string> seen;
  Event e;
  while (desktop.PollEvent(&e)) {
    if (e.type == Event::Type::kKeyDown || e.type == Event::Type::kKeyUp) {
      seen.push_back((e.type == Event::Type::kKeyDown ? "down " : "up ") +
                     std::to_string(e.key.value_or(0)));
    }
  }
  return seen;
}

std::string Down(Key key) { return "down " + std::to_string(key); }
std::string Up(Key key) { return "up " + std::to_string(key); }

// SDL's controller support starts only once a device with a controller's buttons comes: first a
// keyboard comes and goes, then a gamepad.
TEST(SdlDesktop, ControllersWaitForAControllersDevice) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantora-sdl-input-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "dev");
  auto device = [&](const std::string& name, const char* bitmap) {
    std::filesystem::create_directories(dir / "sys" / name / "device" / "capabilities");
    std::ofstream(dir / "sys" / name / "device" / "capabilities" / "key") << bitmap << "\n";
    std::ofstream(dir / "dev" / name) << "";  // its file appears: the watch wakes the loop
  };
  ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  {
    SdlDesktop desktop(SdlDesktop::Options{.input_folder = (dir / "dev").string(),
                                           .input_sysfs = (dir / "sys").string()});
    ASSERT_TRUE(desktop.status().ok());
    auto started = [&](int within_ms) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(within_ms);
      do {
        Event e;
        while (desktop.PollEvent(&e)) {
        }
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } while (std::chrono::steady_clock::now() < end);
      return false;
    };
    EXPECT_FALSE(started(0));
    device("event0", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe");  // a keyboard
    EXPECT_FALSE(started(300));
    device("event1", "7fdb000000000000 0 0 0 0");  // a gamepad: BTN_SOUTH and on
    EXPECT_TRUE(started(3000));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  std::filesystem::remove_all(dir);
}

// A controller plugged in while the game runs is opened, gives its buttons and stick as keys,
// lets go of what it held when it is pulled out, and works again when plugged back.
TEST(SdlDesktop, AControllerPluggedInAndOutGivesKeys) {
  SdlDesktop desktop(SdlDesktop::Options{.controllers_at_once = true});
  ASSERT_TRUE(desktop.status().ok());
  EXPECT_EQ(desktop.pads_open(), 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    EXPECT_TRUE(Drain(desktop).empty());
    EXPECT_EQ(desktop.pads_open(), 1);
    EXPECT_EQ(desktop.pads_on_timer(), 0);  // its input is the program's own: no reading on a timer
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);  // none of the game's
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // none of the game's
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Drain(desktop),
              (std::vector<std::string>{Down(kPadA), Up(kPadA), Down(kPadStart), Up(kPadStart),
                                        Down(kPadUp), Up(kPadUp), Down(kPadLeft), Up(kPadLeft),
                                        Down(kPadB)}));
    pad.Unplug();
    EXPECT_EQ(Drain(desktop), std::vector<std::string>{Up(kPadB)});
    EXPECT_EQ(desktop.pads_open(), 0);
  }
}

// A direction held on the stick repeats while the loop waits, as a held arrow key does, and the
// loop waits for nothing else.
TEST(SdlDesktop, AHeldStickRepeatsWhileTheLoopWaits) {
  SdlDesktop desktop(SdlDesktop::Options{.controllers_at_once = true});
  App app(desktop);
  Window w(app, 20, 20, BorderStyle::kSingle);
  std::vector<Key> keys;
  w.on_key_down = [&](Key k) { keys.push_back(k); };
  app.SetMainWindow(w);
  w.Show();
  app.ProcessMessages();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged());
  app.ProcessMessages();
  ASSERT_EQ(desktop.pads_open(), 1);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // whichever window has focus
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  const auto start = std::chrono::steady_clock::now();
  app.WaitUntil([&] { return keys.size() >= 3; });
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(keys, (std::vector<Key>{kVkDown, kVkDown, kVkDown}));
  EXPECT_GE(waited, std::chrono::milliseconds(GamepadKeys::kRepeatDelayMs +
                                              GamepadKeys::kRepeatIntervalMs - 10));
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  app.ProcessMessages();
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

}  // namespace
}  // namespace vantora::platform
