// Showing a window's pixels on a Wayland compositor. SDL 2.26 gives a Wayland window no surface
// of its own to draw on unless it renders through OpenGL; so we put shared-memory buffers on
// SDL's own Wayland surface ourselves, as SDL's X11 driver does with X shared memory. Two of them
// take turns: the window draws into one while the compositor may still read the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct wl_surface;

namespace vantora::platform {

class WaylandPresenter {
 public:
  // Null, with `why` set, when the compositor offers no shared memory or `window` is not a
  // Wayland window.
  static std::unique_ptr<WaylandPresenter> ForWindow(SDL_Window* window, std::string* why);
  ~WaylandPresenter();
  WaylandPresenter(const WaylandPresenter&) = delete;
  WaylandPresenter& operator=(const WaylandPresenter&) = delete;

  // A buffer of `width` x `height` pixels (32-bit, 0x00RRGGBB) that the compositor is not
  // reading, the same one until the next Commit. It holds what was last shown, except inside
  // `stale` (buffer pixels, possibly empty; empty when the buffer was already acquired), which
  // must be drawn again along with the change. Null, with `why` set, when no buffer can be made;
  // null with `why` empty when the compositor kept both buffers past a short wait: nothing can
  // be drawn now.
  SDL_Surface* Acquire(int width, int height, SDL_Rect* stale, std::string* why);
  bool acquired() const { return acquired_ != nullptr; }
  // Puts the buffer acquired on the screen; `changed` are the rectangles that differ from what
  // the screen showed before.
  void Commit(const std::vector<SDL_Rect>& changed);
  // Changes that reached no buffer, as none was free: every buffer is behind by them.
  void Missed(const std::vector<SDL_Rect>& changed);
  // Forgets every buffer: the window was hidden and shows nothing until its next commit.
  void Drop();

 private:
  struct Shared;
  struct Buffer;
  WaylandPresenter() = default;

  std::shared_ptr<Shared> shared_;
  wl_surface* surface_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* acquired_ = nullptr;
};

}  // namespace vantora::platform
