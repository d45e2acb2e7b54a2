// What the SDL desktop's three files share: a native window, the box that other threads post
// events through, and the game controllers' state. Internal to sdl_desktop, sdl_events and
// sdl_pads.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "sdl/device_watch.h"
#include "sdl/gamepad.h"
#include "sdl/sdl_desktop.h"
#include "sdl/wayland_surface.h"

namespace vantora::platform {

struct SdlDesktop::NativeWindow {
  SDL_Window* window = nullptr;
  Size size;  // of the client area, in game pixels
  bool borderless = false;
  bool shown = false;
  bool full_screen = false;
  bool full_screen_by_hand = false;  // covering the screen itself, where no window manager would
  // Where the client area was before full screen (screen pixels), until it has its own size
  // again: a dialog shown meanwhile is centred there, not over the screen it is leaving.
  std::optional<SDL_Rect> windowed;
  // Empty until the window first composes; at scale 1 (not in full screen), lies in the screen
  // surface if it can, on Wayland in the buffer presented next.
  Bitmap framebuffer;
  SDL_Surface* source = nullptr;  // the framebuffer's own pixels, seen by SDL's blitters
  SDL_Surface* screen = nullptr;  // the window surface the framebuffer lies in, if it does
  std::unique_ptr<WaylandPresenter> wayland;  // on Wayland, from the first presentation on
  std::string wayland_failure;  // why the last frame found no buffer; empty when none was free

  void ReleaseSource() {
    if (source != nullptr) SDL_FreeSurface(source);
    source = nullptr;
  }
  ~NativeWindow() {
    wayland.reset();
    ReleaseSource();
    if (window != nullptr) SDL_DestroyWindow(window);
  }
};

struct SdlDesktop::PostBox {
  std::mutex mutex;
  bool alive = true;
  Uint32 event_type = 0;     // 0: nothing can be posted
  std::deque<Event> events;  // in the order of their marks in SDL's queue

  // Queues `event` behind a mark in SDL's queue, so it keeps its place among SDL's own.
  static void Post(const std::shared_ptr<PostBox>& box, Event event) {
    std::lock_guard lock(box->mutex);
    if (!box->alive || box->event_type == 0) return;
    box->events.push_back(std::move(event));
    SDL_Event mark{};
    mark.type = box->event_type;
    if (SDL_PushEvent(&mark) != 1) box->events.pop_back();
  }
};

// SDL would read every open controller each millisecond and the idle game would never sleep.
// Instead the device watch wakes the loop when a controller has input or the devices change,
// and only then does the loop read them.
struct SdlDesktop::Pads {
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool is_virtual = false;  // driven from inside the program, which wakes the loop itself
    GamepadKeys keys;
  };
  std::map<SDL_JoystickID, Pad> open;
  bool started = false;  // SDL's controller support
  std::string devices;   // where sysfs lists the input devices
  Uint32 wake_event = 0;
  std::unique_ptr<DeviceWatch> watch;
  int on_timer = 0;
  std::deque<Event> keys;  // made from one SDL event, or due to repeat, in order

  void Add(const std::vector<GamepadKeys::Change>& changes) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    const WindowId window = focus != nullptr ? SDL_GetWindowID(focus) : 0;
    for (const GamepadKeys::Change& c : changes) {
      keys.push_back(Event{.type = c.down ? Event::Type::kKeyDown : Event::Type::kKeyUp,
                           .window = window,
                           .key = c.key});
    }
  }
};

}  // namespace vantora::platform
