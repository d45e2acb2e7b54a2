// Shared-memory buffers on SDL's Wayland surface.
#include "sdl/wayland_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantora::platform {

namespace {

// One on the screen, one to draw the next frame in.
constexpr std::size_t kMaxBuffers = 2;
// How long a frame waits for the compositor to hand a buffer back. A compositor that takes
// longer is stopped or swamped: the frame is left out, and drawn once a buffer comes back.
constexpr int kReleaseWaitMs = 100;

// Smallest rectangle covering both. An empty side is ignored, so a default SDL_Rect adds nothing
// and doesn't stretch the result to the origin. For example, {0,0,10,10} with {20,5,10,10} gives
// right 30 and bottom 15, so {0,0,30,15}.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  const int r = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return SDL_Rect{l, t, r - l, bottom - t};
}

}  // namespace

// Our own queue on SDL's connection, so that SDL's event pump never runs our listeners and we
// never run SDL's.
struct WaylandPresenter::Shared {
  // Borrowed from SDL and never disconnected here, so this struct has to be gone before SDL closes
  // the connection.
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_display* wrapper = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;

  // The proxies go before the queue they are assigned to. The null checks let a half-built object
  // from a failed For clean up the same way.
  ~Shared() {
    if (shm != nullptr) wl_shm_destroy(shm);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (wrapper != nullptr) wl_proxy_wrapper_destroy(wrapper);
    if (queue != nullptr) wl_event_queue_destroy(queue);
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t) {
    auto* self = static_cast<Shared*>(data);
    // Keeps the first wl_shm announced; a second one would otherwise leak the first binding.
    if (self->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
      self->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  // Reads what the compositor sends for up to `milliseconds` and runs our queue's share of it;
  // false when the connection failed. SDL's share waits in its own queue for its next pump.
  bool Wait(int milliseconds) {
    // Preparing to read fails while our queue still holds undispatched events, so those run first.
    // Once it succeeds, the read must be either carried out or cancelled, or other threads reading
    // this connection would block.
    while (wl_display_prepare_read_queue(display, queue) != 0) {
      if (wl_display_dispatch_queue_pending(display, queue) < 0) return false;
    }
    // Requests still buffered on our side must go out before the sleep, or the compositor could
    // not answer them.
    wl_display_flush(display);
    pollfd ready{wl_display_get_fd(display), POLLIN, 0};
    int polled;
    do {
      polled = poll(&ready, 1, milliseconds);
    } while (polled < 0 && errno == EINTR);
    if (polled > 0) {
      if (wl_display_read_events(display) < 0) return false;
    } else {
      // Reached on a timeout too, which is no failure: the result is then still true and callers
      // check for themselves whether anything changed.
      wl_display_cancel_read(display);
    }
    return wl_display_dispatch_queue_pending(display, queue) >= 0;
  }
  static constexpr wl_registry_listener kRegistryListener = {&Global, &GlobalRemove};

  // One per connection, shared by every window on it.
  static std::shared_ptr<Shared> For(wl_display* display, std::string* why) {
    // Weak, so the last presenter to go frees the queue and globals, and a later call builds them
    // anew.
    static std::weak_ptr<Shared> last;
    if (auto shared = last.lock(); shared != nullptr && shared->display == display) return shared;
    auto shared = std::make_shared<Shared>();
    shared->display = display;
    shared->queue = wl_display_create_queue(display);
    shared->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (shared->queue == nullptr || shared->wrapper == nullptr) {
      *why = "no Wayland event queue";
      return nullptr;
    }
    // Objects made through the wrapper inherit its queue: the registry, then wl_shm, the pools and
    // the buffers. Setting the queue on the wrapper before the registry exists leaves no moment
    // when an event could land in SDL's queue.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shared->wrapper), shared->queue);
    shared->registry = wl_display_get_registry(shared->wrapper);
    wl_registry_add_listener(shared->registry, &kRegistryListener, shared.get());
    // The registry's globals arrive before the roundtrip's own reply, so a null shm afterwards
    // means that none was offered.
    if (wl_display_roundtrip_queue(display, shared->queue) < 0 || shared->shm == nullptr) {
      *why = "the Wayland compositor offers no shared memory (wl_shm)";
      return nullptr;
    }
    last = shared;
    return shared;
  }
};

// One window-sized image in memory shared with the compositor, seen both as a wl_buffer and as an
// SDL surface. `stale` is the area where its pixels lag behind the newest frame.
struct WaylandPresenter::Buffer {
  wl_buffer* buffer = nullptr;
  void* pixels = MAP_FAILED;
  std::size_t bytes = 0;
  SDL_Surface* surface = nullptr;
  bool busy = false;  // attached, and not yet released by the compositor
  SDL_Rect stale{};

  ~Buffer() {
    // The SDL surface only points into the mapping and doesn't own it, so it goes before the
    // munmap.
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (pixels != MAP_FAILED) munmap(pixels, bytes);
  }

  static void Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
  static constexpr wl_buffer_listener kListener = {&Released};

  static std::unique_ptr<Buffer> Make(Shared& shared, int width, int height, std::string* why) {
    auto b = std::make_unique<Buffer>();
    // Four bytes a pixel: 800 by 600 gives a stride of 3200 and 1,920,000 bytes.
    const int stride = width * 4;
    b->bytes = static_cast<std::size_t>(stride) * height;
    const int fd = memfd_create("vantora-window", MFD_CLOEXEC);
    if (fd < 0) {
      *why = std::string("no shared memory for the window: ") + std::strerror(errno);
      return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
      *why = std::string("no shared memory for the window: ") + std::strerror(errno);
      close(fd);
      return nullptr;
    }
    b->pixels = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (b->pixels == MAP_FAILED) {
      *why = std::string("no shared memory for the window: ") + std::strerror(errno);
      close(fd);
      return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shared.shm, fd, static_cast<int32_t>(b->bytes));
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);  // the buffer keeps the memory
    // The mapping stays valid without the descriptor, and libwayland duplicated it when the pool
    // request was queued.
    close(fd);
    // The listener holds the raw address, which stays the same when the unique_ptr moves into
    // `buffers_`.
    wl_buffer_add_listener(b->buffer, &kListener, b.get());
    b->surface = SDL_CreateRGBSurfaceWithFormatFrom(b->pixels, width, height, 32, stride,
                                                    SDL_PIXELFORMAT_RGB888);
    if (b->surface == nullptr) {
      *why = SDL_GetError();
      return nullptr;
    }
    // Nothing has been drawn yet, so the first user must paint it all.
    b->stale = SDL_Rect{0, 0, width, height};
    return b;
  }
};

std::unique_ptr<WaylandPresenter> WaylandPresenter::ForWindow(SDL_Window* window,
                                                              std::string* why) {
  SDL_SysWMinfo info;
  // SDL fills in the info only if the caller has stated its version first.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_WAYLAND) {
    *why = "not a Wayland window";
    return nullptr;
  }
  std::shared_ptr<Shared> shared = Shared::For(info.info.wl.display, why);
  if (shared == nullptr) return nullptr;
  std::unique_ptr<WaylandPresenter> presenter(new WaylandPresenter());
  presenter->shared_ = std::move(shared);
  // The surface belongs to SDL's window; the presenter uses it but never destroys it.
  presenter->surface_ = info.info.wl.surface;
  return presenter;
}

// Buffers go first, while `shared_` still keeps their queue alive.
WaylandPresenter::~WaylandPresenter() { Drop(); }

SDL_Surface* WaylandPresenter::Acquire(int width, int height, SDL_Rect* stale, std::string* why) {
  why->clear();
  *stale = SDL_Rect{};
  if (acquired_ != nullptr) {
    if (acquired_->surface->w == width && acquired_->surface->h == height) {
      // Acquired again before a Commit: `stale` comes back empty, because the first call already
      // handed that area out.
      return acquired_->surface;
    }
    acquired_ = nullptr;
  }
  Shared& shared = *shared_;
  // Buffers of another size are of no more use.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
    // A busy buffer stays whatever its size, as the compositor may still be reading it.
    return !b->busy && (b->surface->w != width || b->surface->h != height);
  });
  const Uint64 deadline = SDL_GetTicks64() + kReleaseWaitMs;
  while (acquired_ == nullptr) {
    // Runs releases that have already been read from the socket, without waiting, so a buffer may
    // turn free at once.
    if (wl_display_dispatch_queue_pending(shared.display, shared.queue) < 0) {
      *why = "the Wayland connection failed";
      return nullptr;
    }
    for (auto& b : buffers_) {
      if (!b->busy && b->surface->w == width && b->surface->h == height) {
        acquired_ = b.get();
        break;
      }
    }
    if (acquired_ != nullptr) break;
    if (buffers_.size() < kMaxBuffers) {
      std::unique_ptr<Buffer> made = Buffer::Make(shared, width, height, why);
      if (made == nullptr) return nullptr;
      acquired_ = made.get();
      buffers_.push_back(std::move(made));
      break;
    }
    // Both are the compositor's: it hands one back once it no longer reads it.
    const Uint64 now = SDL_GetTicks64();
    // Out of time with `why` left empty, which tells a frame to leave out from a real failure.
    if (now >= deadline) return nullptr;
    if (!shared.Wait(static_cast<int>(deadline - now))) {
      *why = "the Wayland connection failed";
      return nullptr;
    }
  }
  *stale = acquired_->stale;
  acquired_->stale = SDL_Rect{};  // handed out: the caller draws it now
  return acquired_->surface;
}

void WaylandPresenter::Commit(const std::vector<SDL_Rect>& changed) {
  if (acquired_ == nullptr) return;
  SDL_Rect all{};
  for (const SDL_Rect& r : changed) {
    wl_surface_damage(surface_, r.x, r.y, r.w, r.h);
    all = Union(all, r);
  }
  wl_surface_attach(surface_, acquired_->buffer, 0, 0);
  wl_surface_commit(surface_);
  // Stays set until Released runs, which happens only when our queue is dispatched in Acquire or
  // Wait.
  acquired_->busy = true;
  for (auto& b : buffers_) {
    // The other buffer lacks what this frame changed. If A is committed with {0,0,10,10} changed,
    // B gets that area added to its `stale`, and the Acquire that hands out B reports it for
    // redrawing.
    if (b.get() != acquired_) b->stale = Union(b->stale, all);
  }
  acquired_ = nullptr;
  wl_display_flush(shared_->display);
}

// For a frame that was never drawn: no buffer has these changes, so the area is added to each of
// them.
void WaylandPresenter::Missed(const std::vector<SDL_Rect>& changed) {
  for (const SDL_Rect& r : changed) {
    for (auto& b : buffers_) b->stale = Union(b->stale, r);
  }
}

void WaylandPresenter::Drop() {
  // Points into `buffers_`, so it is cleared before they are destroyed.
  acquired_ = nullptr;
  buffers_.clear();
  if (shared_ != nullptr) wl_display_flush(shared_->display);
}

}  // namespace vantora::platform
