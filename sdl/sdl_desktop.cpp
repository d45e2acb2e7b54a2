// SDL's video as our desktop: start-up and the presentation scale, windows and their hints,
// presentation through each window's own surface (or Wayland shared memory), error boxes and
// openers. SDL's events are turned into ours in sdl_events.cpp, the controllers' in sdl_pads.cpp.
#include "sdl/sdl_desktop.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/wrap.h"
#include "platform/scale.h"
#include "sdl/sdl_desktop_parts.h"
#include "sdl/vulkan_stand_in.h"
#include "sdl/wayland_surface.h"
#include "sdl/x11_window_state.h"

namespace vantora::platform {
namespace {

constexpr int kErrorBoxColumns = 64;

// The error box in the colours of the game's dialogs: pale blue letters on black, and OK on a
// green pill with a lighter rim.
constexpr SDL_MessageBoxColorScheme kErrorBoxColours = {{
    {0, 0, 0},        // background
    {200, 220, 255},  // text
    {70, 200, 70},    // button border
    {10, 130, 20},    // button background
    {255, 255, 240},  // button text under the pointer
}};

bool HasValue(const char* variable) { return variable != nullptr && *variable != '\0'; }

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether a surface stores pixels as a Bitmap does, 0x??RRGGBB in 32 bits.
bool HoldsBitmapPixels(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu && surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface);
}

// Puts `rects` (game pixels) of `source` onto `target` where `at` shows them, nearest neighbour,
// and adds the target's rectangles they cover to `shown`.
void Blit(SDL_Surface* source, std::span<const Rect> rects, const Presentation& at,
          SDL_Surface* target, std::vector<SDL_Rect>* shown) {
  const int s = at.scale;
  for (const Rect& r : rects) {
    SDL_Rect src{r.x, r.y, r.w, r.h};
    SDL_Rect dst{at.origin.x + r.x * s, at.origin.y + r.y * s, r.w * s, r.h * s};
    if (s == 1) {
      SDL_BlitSurface(source, &src, target, &dst);
    } else {
      SDL_BlitScaled(source, &src, target, &dst);  // nearest neighbour
    }
    // The blitters clip their destination rectangle in place.
    if (shown != nullptr && dst.w > 0 && dst.h > 0) shown->push_back(dst);
  }
}

// The smallest rectangle of game pixels that covers `screen` (pixels of a target `at` draws on).
Rect GameRectOf(const SDL_Rect& screen, const Presentation& at) {
  const Point first = at.ToGame(screen.x, screen.y);
  const Point last = at.ToGame(screen.x + screen.w - 1, screen.y + screen.h - 1);
  return Rect::FromLTRB(first.x, first.y, last.x + 1, last.y + 1);
}

// SDL turns SIGINT and SIGTERM into a quit request, and leaves SIGHUP (a closed terminal, the
// end of a session) to end the process on the spot. SIGHUP is sent on as SIGTERM, to SDL's own
// handler, so it ends the game as cleanly.
extern "C" void ForwardHangUp(int) {
  const int saved = errno;
  ::raise(SIGTERM);
  errno = saved;
}

// Only while SDL handles SIGTERM, and not where SIGHUP is ignored (nohup) or handled already.
bool StartForwardingHangUp() {
  struct sigaction term {};
  struct sigaction hang_up {};
  if (::sigaction(SIGTERM, nullptr, &term) != 0 || (term.sa_flags & SA_SIGINFO) != 0 ||
      term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) {
    return false;
  }
  if (::sigaction(SIGHUP, nullptr, &hang_up) != 0 || (hang_up.sa_flags & SA_SIGINFO) != 0 ||
      hang_up.sa_handler != SIG_DFL) {
    return false;
  }
  struct sigaction forward {};
  forward.sa_handler = ForwardHangUp;
  sigemptyset(&forward.sa_mask);
  forward.sa_flags = SA_RESTART;
  return ::sigaction(SIGHUP, &forward, nullptr) == 0;
}

}  // namespace

struct SdlDesktop::Resources {
  SDL_Surface* icon = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  Cursor cursor = Cursor::kDefault;

  ~Resources() {
    if (icon != nullptr) SDL_FreeSurface(icon);
    if (arrow != nullptr) SDL_FreeCursor(arrow);
    if (hand != nullptr) SDL_FreeCursor(hand);
  }
};

SdlDesktop::SdlDesktop(Options options)
    : url_openers_(std::move(options.url_openers)),
      resources_(std::make_unique<Resources>()),
      posts_(std::make_shared<PostBox>()) {
  if (url_openers_.empty()) url_openers_ = DesktopOpeners();
  // The window surface path: no GL context (tens of megabytes of software GL), no vsync wait.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Every close request goes to the window's own handler, which decides; SDL must not turn
  // the last window's close box into a quit of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Keep the pointer from a press to its release, also outside the window.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A player who turns to another window from the game in full screen still sees it there.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Without a display SDL would quietly fall back to its offscreen driver and the game would run
  // unseen; only the real desktop drivers may serve. A Wayland session that also offers X
  // (XWayland) is used through X: there the dialogs keep their places over the main window,
  // which Wayland lets no program choose, and the windows need no OpenGL.
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    const bool x = HasValue(SDL_getenv("DISPLAY"));
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                !x && HasValue(SDL_getenv("WAYLAND_DISPLAY")) ? "wayland" : "x11");
  }
  DropLateWakeupErrors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = SDL_getenv("DISPLAY");
    if (!HasValue(display)) display = SDL_getenv("WAYLAND_DISPLAY");
    status_ = Status::Unavailable(std::string("cannot open the display") +
                                  (display != nullptr ? std::string(" \"") + display + "\"" : "") +
                                  ": " + SDL_GetError());
    return;
  }
  video_ = true;
  forwards_hang_up_ = StartForwardingHangUp();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsHeadlessDriver(driver)) {
    status_ = Status::Unavailable(std::string("cannot open the display: the video driver \"") +
                                  driver + "\" shows no window");
    return;
  }
  on_wayland_ = driver != nullptr && std::strcmp(driver, "wayland") == 0;
  on_xwayland_ = !on_wayland_ && HasValue(SDL_getenv("WAYLAND_DISPLAY"));
  // Windows made for Vulkan, which SDL gives no OpenGL (vulkan_stand_in.h).
  vulkan_windows_ = on_wayland_ && LoadVulkanStandIn();

  if (options.scale >= 1 && options.scale <= kMaxScale) {
    scale_ = options.scale;
  } else {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale_ = ChooseScale(usable.w, usable.h, options.largest_window.width,
                           options.largest_window.height);
    }
  }
  const Uint32 post_event = SDL_RegisterEvents(1);
  if (post_event != static_cast<Uint32>(-1)) posts_->event_type = post_event;
  SDL_StartTextInput();
  StartPads(options);
  // SDL marks the end of each poll cycle in the queue; a nested loop that ends mid-cycle would
  // leave that mark behind, and the next poll would stop at it with events still waiting.
  // Without it, polling simply runs until the queue is empty.
  SDL_EventState(SDL_POLLSENTINEL, SDL_DISABLE);
}

SdlDesktop::~SdlDesktop() {
  {
    // An opener that ends from now on has nobody to tell.
    std::lock_guard lock(posts_->mutex);
    posts_->alive = false;
  }
  windows_.clear();
  if (vulkan_windows_) UnloadVulkanStandIn();
  resources_.reset();
  StopPads();
  // SDL gives SIGTERM back to the system as it quits.
  if (forwards_hang_up_) ::signal(SIGHUP, SIG_DFL);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlDesktop::NativeWindow* SdlDesktop::Find(WindowId id) const {
  const auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : found->second.get();
}

void SdlDesktop::SetTitle(const std::string& title) {
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
}

void SdlDesktop::SetIcon(const assets::Image& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  for (int y = 0; y < icon.height; ++y) {
    std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                &icon.pixels[static_cast<std::size_t>(y) * icon.width],
                static_cast<std::size_t>(icon.width) * 4);
  }
  if (resources_->icon != nullptr) SDL_FreeSurface(resources_->icon);
  resources_->icon = surface;
  for (const auto& [id, w] : windows_) SDL_SetWindowIcon(w->window, resources_->icon);
}

WindowId SdlDesktop::CreateWindow(Size size, BorderStyle border, const std::string& caption) {
  if (!status_.ok()) return 0;
  auto w = std::make_unique<NativeWindow>();
  w->size = size;
  w->borderless = border == BorderStyle::kNone;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (w->borderless) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
  if (vulkan_windows_) flags |= SDL_WINDOW_VULKAN;
  w->window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width * scale_, size.height * scale_, flags);
  if (w->window == nullptr) return 0;
  const WindowId id = SDL_GetWindowID(w->window);
  if (id == 0) return 0;
  KeepFixedSize(w->window, !w->borderless);
  NameForEveryTool(w->window, caption);
  if (resources_->icon != nullptr) SDL_SetWindowIcon(w->window, resources_->icon);
  windows_[id] = std::move(w);
  return id;
}

void SdlDesktop::DestroyWindow(WindowId id) { windows_.erase(id); }

void SdlDesktop::SetCaption(WindowId id, const std::string& caption) {
  if (NativeWindow* w = Find(id)) {
    SDL_SetWindowTitle(w->window, caption.c_str());
    NameForEveryTool(w->window, caption);
  }
}

void SdlDesktop::ShowWindow(WindowId id, const Placement& placement) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return;
  w->shown = true;
  if (placement.centre) Centre(*w, placement);
  if (w->borderless) KeepOffTaskbar(w->window);
  NativeWindow* owner = Find(placement.owner);
  // On X the owner is named before the window maps, so the window manager places and stacks it
  // as a dialog from the start; Wayland knows a window's owner only once it is shown.
  if (owner != nullptr) SDL_SetWindowModalFor(w->window, owner->window);
  SDL_ShowWindow(w->window);
  if (owner != nullptr && on_wayland_) SDL_SetWindowModalFor(w->window, owner->window);
}

void SdlDesktop::HideWindow(WindowId id) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return;
  w->shown = false;
  SDL_HideWindow(w->window);
  if (w->wayland != nullptr) w->wayland->Drop();
}

void SdlDesktop::SetOwner(WindowId id, WindowId owner_id) {
  NativeWindow* w = Find(id);
  NativeWindow* owner = Find(owner_id);
  if (w != nullptr && owner != nullptr) SDL_SetWindowModalFor(w->window, owner->window);
}

void SdlDesktop::Raise(WindowId id, bool focus) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return;
  SDL_RaiseWindow(w->window);
  // Without a window manager nobody hands the keyboard back when a dialog goes away. With one,
  // that is its job, and a program that moves the keyboard itself can find it dropped (weston's
  // X window manager takes it back, to nobody while it picks the next window).
  if (focus && !WindowManagerRunning(w->window)) SDL_SetWindowInputFocus(w->window);
}

void SdlDesktop::SetCursor(Cursor cursor) {
  if (cursor == resources_->cursor) return;
  SDL_Cursor*& slot = cursor == Cursor::kHand ? resources_->hand : resources_->arrow;
  if (slot == nullptr) {
    slot = SDL_CreateSystemCursor(cursor == Cursor::kHand ? SDL_SYSTEM_CURSOR_HAND
                                                          : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (slot != nullptr) SDL_SetCursor(slot);
  resources_->cursor = cursor;
}

void SdlDesktop::Centre(NativeWindow& w, const Placement& placement) {
  NativeWindow* over = Find(placement.over);
  if (over == nullptr) {
    int display = 0;
    if (NativeWindow* on = Find(placement.screen_of)) {
      display = std::max(0, SDL_GetWindowDisplayIndex(on->window));
    }
    SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return;
  }
  // Over the main window, wherever the player has put it, but whole on its screen.
  SDL_Rect main_rect{}, usable{};
  if (over->windowed && !over->full_screen) {
    main_rect = *over->windowed;  // on its way back from full screen
  } else {
    if (!ScreenPosition(over->window, &main_rect.x, &main_rect.y)) {
      SDL_GetWindowPosition(over->window, &main_rect.x, &main_rect.y);
    }
    SDL_GetWindowSize(over->window, &main_rect.w, &main_rect.h);
  }
  int width = 0, height = 0;
  SDL_GetWindowSize(w.window, &width, &height);
  int x = main_rect.x + (main_rect.w - width) / 2;
  int y = main_rect.y + (main_rect.h - height) / 2;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(over->window)), &usable) ==
      0) {
    x = std::max(usable.x, std::min(x, usable.x + usable.w - width));
    y = std::max(usable.y, std::min(y, usable.y + usable.h - height));
  }
  SDL_SetWindowPosition(w.window, x, y);
}

void SdlDesktop::KeepSize(NativeWindow& w) {
  if (w.full_screen) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(w.window, &width, &height);
  if (width != w.size.width * scale_ || height != w.size.height * scale_) {
    SDL_SetWindowSize(w.window, w.size.width * scale_, w.size.height * scale_);
  } else {
    w.windowed.reset();
  }
}

bool SdlDesktop::SetFullScreen(WindowId id, bool full) {
  NativeWindow* w = Find(id);
  if (w == nullptr || !w->shown) return false;
  if (w->full_screen == full) return true;
  if (full) {
    SDL_Rect at{};
    if (!ScreenPosition(w->window, &at.x, &at.y)) SDL_GetWindowPosition(w->window, &at.x, &at.y);
    SDL_GetWindowSize(w->window, &at.w, &at.h);
    // SDL asks the window manager; on an X server without one nobody would answer, and the
    // window covers its screen itself.
    w->full_screen_by_hand = !on_wayland_ && !WindowManagerRunning(w->window);
    if (w->full_screen_by_hand) {
      SDL_Rect screen{};
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w->window)), &screen) != 0) {
        return false;
      }
      SDL_SetWindowPosition(w->window, screen.x, screen.y);
      SDL_SetWindowSize(w->window, screen.w, screen.h);
      SDL_RaiseWindow(w->window);
    } else if (SDL_SetWindowFullscreen(w->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      return false;
    }
    w->windowed = at;
  } else {
    if (!w->full_screen_by_hand && SDL_SetWindowFullscreen(w->window, 0) != 0) return false;
    // Without a window manager, and on Wayland, the window keeps the screen's size and SDL's
    // idea of its place: both are asked for again.
    SDL_SetWindowSize(w->window, w->size.width * scale_, w->size.height * scale_);
    if (w->windowed) SDL_SetWindowPosition(w->window, w->windowed->x, w->windowed->y);
  }
  w->full_screen = full;
  return true;
}

Presentation SdlDesktop::PresentationOf(WindowId id) const {
  const NativeWindow* w = Find(id);
  return w != nullptr ? PresentationOf(*w) : Presentation{.scale = scale_, .origin = {}};
}

// In full screen, from the size the window has now: until the window manager has made it cover
// the screen, that is the window's own, and the pixels stay where they were.
Presentation SdlDesktop::PresentationOf(const NativeWindow& w) const {
  if (!w.full_screen) return Presentation{.scale = scale_, .origin = {}};
  int width = 0, height = 0;
  SDL_GetWindowSize(w.window, &width, &height);
  return FullScreenPresentation(Size{width, height}, w.size);
}

// At scale 1 a window composes straight into the pixels the desktop shows it from, which spares
// a copy the size of the window: its screen surface on X, where that stores pixels as a Bitmap
// does, and on Wayland the buffer it presents next. Otherwise (scaled, or in full screen) it
// composes into pixels of its own, blitted onto the screen, taken only when something is first
// composed: most dialogs are never shown in a run.
Bitmap* SdlDesktop::Framebuffer(WindowId id, Rect* stale) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return nullptr;
  *stale = Rect{0, 0, w->size.width, w->size.height};
  const bool direct = scale_ == 1 && !w->full_screen;
  if (on_wayland_ && direct) return WaylandFramebuffer(*w, stale);
  const bool on_screen = !on_wayland_ && direct && (w->shown || w->screen != nullptr);
  if (on_screen) {
    SDL_Surface* screen = SDL_GetWindowSurface(w->window);
    if (screen != nullptr && screen->w == w->size.width && screen->h == w->size.height &&
        HoldsBitmapPixels(screen)) {
      if (screen == w->screen && w->framebuffer.data() == screen->pixels) {
        *stale = Rect{};
        return &w->framebuffer;
      }
      w->ReleaseSource();
      w->screen = screen;
      w->framebuffer = Bitmap::Wrap(static_cast<Colour*>(screen->pixels), w->size.width,
                                    w->size.height, screen->pitch / 4);
      return &w->framebuffer;
    }
  }
  if (w->screen == nullptr && w->source != nullptr && w->framebuffer.width() == w->size.width &&
      w->framebuffer.height() == w->size.height) {
    *stale = Rect{};
    return &w->framebuffer;
  }
  w->screen = nullptr;
  w->ReleaseSource();
  w->framebuffer = Bitmap(w->size.width, w->size.height);
  w->source = SDL_CreateRGBSurfaceWithFormatFrom(
      w->framebuffer.data(), w->framebuffer.width(), w->framebuffer.height(), 32,
      w->framebuffer.stride() * 4, SDL_PIXELFORMAT_RGB888);
  return &w->framebuffer;
}

Bitmap* SdlDesktop::WaylandFramebuffer(NativeWindow& w, Rect* stale) {
  if (!w.shown || !StartPresenter(w)) return nullptr;
  SDL_Rect behind{};
  SDL_Surface* buffer =
      w.wayland->Acquire(w.size.width, w.size.height, &behind, &w.wayland_failure);
  if (buffer == nullptr) return nullptr;
  w.ReleaseSource();  // pixels of its own from full screen are not needed again
  *stale = Rect{behind.x, behind.y, behind.w, behind.h};
  w.framebuffer = Bitmap::Wrap(static_cast<Colour*>(buffer->pixels), w.size.width, w.size.height,
                               buffer->pitch / 4);
  return &w.framebuffer;
}

bool SdlDesktop::StartPresenter(NativeWindow& w) {
  if (w.wayland == nullptr) w.wayland = WaylandPresenter::ForWindow(w.window, &w.wayland_failure);
  return w.wayland != nullptr;
}

Status SdlDesktop::Present(WindowId id, std::span<const Rect> rects) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return Status::Ok();
  if (on_wayland_) return PresentOnWayland(id, *w, rects);
  SDL_Surface* screen = SDL_GetWindowSurface(w->window);
  if (screen == nullptr) {
    // A game that draws into nothing looks to the player like a game that never started.
    const char* why = SDL_GetError();
    return Status::Unavailable(
        std::string("the window has no surface to draw on") +
        (why != nullptr && *why != '\0' ? std::string(": ") + why : std::string()));
  }
  std::vector<SDL_Rect> shown;
  shown.reserve(rects.size());
  if (w->screen != nullptr) {
    if (screen != w->screen) {
      // SDL made a new surface since the composing: the next pass composes it whole.
      Post(Event{.type = Event::Type::kExposed, .window = id});
      return Status::Ok();
    }
    for (const Rect& r : rects) shown.push_back(SDL_Rect{r.x, r.y, r.w, r.h});  // composed there
  } else {
    if (w->source == nullptr) return Status::Ok();
    const Rect whole{0, 0, w->size.width, w->size.height};
    if (w->full_screen && std::ranges::find(rects, whole) != rects.end()) {
      // All of it, after the window changed or was exposed: the black around the game too.
      SDL_FillRect(screen, nullptr, 0);
      Blit(w->source, rects, PresentationOf(*w), screen, nullptr);
      SDL_UpdateWindowSurface(w->window);
      return Status::Ok();
    }
    Blit(w->source, rects, PresentationOf(*w), screen, &shown);
  }
  SDL_UpdateWindowSurfaceRects(w->window, shown.data(), static_cast<int>(shown.size()));
  return Status::Ok();
}

Status SdlDesktop::PresentOnWayland(WindowId id, NativeWindow& w, std::span<const Rect> rects) {
  if (!w.shown) return Status::Ok();
  const Presentation at = PresentationOf(w);
  std::vector<SDL_Rect> changed;
  changed.reserve(rects.size() + 1);
  if (scale_ == 1 && !w.full_screen) {
    // Composed in the buffer Framebuffer acquired, unless none was to be had.
    for (const Rect& r : rects) changed.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    if (w.wayland == nullptr || !w.wayland->acquired()) return Withheld(id, w, changed);
    w.wayland->Commit(changed);
    return Status::Ok();
  }
  if (w.source == nullptr) return Status::Ok();
  int width = w.size.width * at.scale, height = w.size.height * at.scale;
  if (w.full_screen) SDL_GetWindowSize(w.window, &width, &height);
  SDL_Rect stale{};
  SDL_Surface* buffer = nullptr;
  if (StartPresenter(w)) buffer = w.wayland->Acquire(width, height, &stale, &w.wayland_failure);
  if (buffer == nullptr) {
    for (const Rect& r : rects) {
      changed.push_back(SDL_Rect{at.origin.x + r.x * at.scale, at.origin.y + r.y * at.scale,
                                 r.w * at.scale, r.h * at.scale});
    }
    return Withheld(id, w, changed);
  }
  // The buffer may be behind by earlier changes shown through another one (a new buffer, by
  // all of them), and in full screen by the black around the game.
  const bool behind = stale.w > 0 && stale.h > 0;
  if (behind && w.full_screen) {
    SDL_FillRect(buffer, &stale, 0);
    changed.push_back(stale);
  }
  Blit(w.source, rects, at, buffer, &changed);
  if (behind) {
    const Rect again = GameRectOf(stale, at).Intersect(Rect{0, 0, w.size.width, w.size.height});
    if (!again.empty()) Blit(w.source, std::span(&again, 1), at, buffer, nullptr);
  }
  w.wayland->Commit(changed);
  return Status::Ok();
}

// A frame that found no buffer to be shown through. Where one can be made at all, the compositor
// kept both: the change waits in what the buffers lack, and an exposure brings the window back.
Status SdlDesktop::Withheld(WindowId id, NativeWindow& w, const std::vector<SDL_Rect>& changed) {
  if (!w.wayland_failure.empty()) {
    return Status::Unavailable("the window cannot be shown on Wayland: " + w.wayland_failure);
  }
  if (w.wayland != nullptr) w.wayland->Missed(changed);
  Post(Event{.type = Event::Type::kExposed, .window = id});
  return Status::Ok();
}

bool SdlDesktop::ShowErrorBox(const std::string& title, const std::string& text,
                              WindowId owner_id) {
  if (!status_.ok()) return false;
  NativeWindow* over = Find(owner_id);
  SDL_Window* owner = over != nullptr ? over->window : nullptr;
  // SDL centres a box across its owner and a third of the way down, but counts the owner's
  // position twice when no window manager has put a frame around it; without one, the screen's
  // centre is over the main window, where it stays.
  if (owner != nullptr && !on_wayland_ && !WindowManagerRunning(owner)) owner = nullptr;
  // The box is as wide as its longest line; a long path must not push OK off the screen.
  const std::string wrapped = WrapLines(text, kErrorBoxColumns);
  const SDL_MessageBoxButtonData ok = {
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const SDL_MessageBoxData box = {
      SDL_MESSAGEBOX_ERROR, owner, title.c_str(), wrapped.c_str(), 1, &ok, &kErrorBoxColours};
  int pressed = -1;
  return SDL_ShowMessageBox(&box, &pressed) == 0;
}

bool SdlDesktop::OpenUrl(const std::string& url, int opener) {
  const int pid = StartOpener(url_openers_, url);
  if (pid < 0) return false;
  WatchOpener(pid, [box = posts_, opener](bool succeeded) {
    PostBox::Post(
        box, Event{.type = Event::Type::kOpenerEnded, .opener = opener, .succeeded = succeeded});
  });
  return true;
}

}  // namespace vantora::platform
