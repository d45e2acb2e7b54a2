// Top-level windows: software composition into a framebuffer, presentation through the window's
// own surface at the application's scale, modal loops, and synthetic input for tests.
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/app.h"
#include "platform/sdl_keys.h"
#include "platform/wayland_surface.h"
#include "platform/x11_window_state.h"

namespace vantora::platform {
namespace {

// Past this many separate rectangles, one bounding box is cheaper than many small copies.
constexpr std::size_t kMaxPendingRects = 16;

Uint8 SdlButton(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return SDL_BUTTON_LEFT;
    case MouseButton::kRight:
      return SDL_BUTTON_RIGHT;
    case MouseButton::kMiddle:
      return SDL_BUTTON_MIDDLE;
    case MouseButton::kNone:
      break;
  }
  return 0;
}

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_Surface* source = nullptr;  // the framebuffer's own pixels, seen by SDL's blitters
  SDL_Surface* screen = nullptr;  // the window surface the framebuffer lies in, if it does
  std::unique_ptr<WaylandPresenter> wayland;  // on Wayland, from the first presentation on
  Uint32 id = 0;

  void ReleaseSource() {
    if (source != nullptr) SDL_FreeSurface(source);
    source = nullptr;
  }
};

namespace {

// Whether a surface stores pixels as a Bitmap does, 0x??RRGGBB in 32 bits.
bool HoldsBitmapPixels(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu && surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface);
}

}  // namespace

Window::Window(App& app, int client_width, int client_height, BorderStyle border,
               const std::string& caption)
    : Control(Rect{0, 0, std::clamp(client_width, 1, Bitmap::kMaxSide),
                   std::clamp(client_height, 1, Bitmap::kMaxSide)}),
      app_(app),
      native_(std::make_unique<Native>()),
      borderless_(border == BorderStyle::kNone) {
  SetWindow(this);
  visible_ = false;
  if (app_.status().ok()) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (borderless_) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    const int s = app_.scale();
    const std::string& title = caption.empty() ? app_.title() : caption;
    native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width() * s, height() * s, flags);
    if (native_->window != nullptr) {
      native_->id = SDL_GetWindowID(native_->window);
      if (!app_.headless()) KeepFixedSize(native_->window, !borderless_);
    }
  }
  app_.Register(this);
}

Window::~Window() {
  app_.ForgetControl(this);
  app_.Unregister(this);
  native_->wayland.reset();
  native_->ReleaseSource();
  if (native_->window != nullptr) SDL_DestroyWindow(native_->window);
}

std::uint32_t Window::native_id() const { return native_->id; }
SDL_Window* Window::sdl_window() const { return native_->window; }

void Window::SetCaption(const std::string& caption) {
  if (native_->window != nullptr) SDL_SetWindowTitle(native_->window, caption.c_str());
}

void Window::Paint(Bitmap& target, const Rect& clip, Point) const {
  target.Fill(clip, assets::Rgb(0, 0, 0));
}

void Window::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (visible) {
    if (on_show) {
      auto handler = on_show;
      handler();
    }
    visible_ = true;
    if (native_->window != nullptr) {
      if (centre_on_show_ || borderless_) Centre();
      centre_on_show_ = false;
      if (borderless_) KeepOffTaskbar(native_->window);
      SDL_Window* owner = modal_for_ != nullptr ? modal_for_->native_->window : nullptr;
      // On X the owner is named before the window maps, so the window manager places and stacks
      // it as a dialog from the start; Wayland knows a window's owner only once it is shown.
      if (owner != nullptr) SDL_SetWindowModalFor(native_->window, owner);
      SDL_ShowWindow(native_->window);
      if (owner != nullptr && app_.on_wayland()) SDL_SetWindowModalFor(native_->window, owner);
    }
    pending_.assign(1, bounds());
    Window* modal = app_.modal_window();
    if (modal == nullptr || modal == this) app_.Activate(this, /*raise=*/true);
  } else {
    visible_ = false;
    if (native_->window != nullptr) SDL_HideWindow(native_->window);
    if (native_->wayland != nullptr) native_->wayland->Drop();
    pending_.clear();
    if (app_.active_ == this) app_.active_ = nullptr;
  }
}

void Window::Centre() {
  Window* main = app_.main_window();
  SDL_Window* over = main != nullptr && main != this && main->visible_ ? main->native_->window
                                                                       : nullptr;
  if (over == nullptr) {
    int display = 0;
    if (main != nullptr && main->native_->window != nullptr) {
      display = std::max(0, SDL_GetWindowDisplayIndex(main->native_->window));
    }
    SDL_SetWindowPosition(native_->window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return;
  }
  // Over the main window, wherever the player has put it, but whole on its screen.
  SDL_Rect main_rect{}, usable{};
  if (!ScreenPosition(over, &main_rect.x, &main_rect.y)) {
    SDL_GetWindowPosition(over, &main_rect.x, &main_rect.y);
  }
  SDL_GetWindowSize(over, &main_rect.w, &main_rect.h);
  int w = 0, h = 0;
  SDL_GetWindowSize(native_->window, &w, &h);
  int x = main_rect.x + (main_rect.w - w) / 2;
  int y = main_rect.y + (main_rect.h - h) / 2;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(over)), &usable) == 0) {
    x = std::max(usable.x, std::min(x, usable.x + usable.w - w));
    y = std::max(usable.y, std::min(y, usable.y + usable.h - h));
  }
  SDL_SetWindowPosition(native_->window, x, y);
}

int Window::ShowModal() {
  if (in_modal_ || !app_.status().ok()) return kModalCancel;
  Window* previous = app_.active_window();
  app_.ReleaseCapture();
  in_modal_ = true;
  modal_result_ = 0;
  app_.modal_.push_back(this);
  modal_for_ = previous != nullptr && previous != this && previous->native_->window != nullptr
                   ? previous
                   : nullptr;
  if (visible_) {
    if (modal_for_ != nullptr && native_->window != nullptr) {
      SDL_SetWindowModalFor(native_->window, modal_for_->native_->window);
    }
    app_.Activate(this, /*raise=*/true);
  } else {
    SetVisible(true);
  }
  app_.Loop([this] { return modal_result_ != 0; });
  const int result = modal_result_ != 0 ? modal_result_ : kModalCancel;
  in_modal_ = false;
  SetVisible(false);
  modal_for_ = nullptr;
  app_.ReleaseCapture();
  if (previous != nullptr && previous != this && previous->visible_) {
    app_.Activate(previous, /*raise=*/true);
  }
  app_.EndModal(this);
  return result;
}

void Window::Close() {
  if (on_close_query) {
    auto handler = on_close_query;
    if (!handler()) return;
  }
  if (in_modal_) {
    modal_result_ = kModalCancel;
    return;
  }
  SetVisible(false);
  if (app_.main_window() == this) app_.Terminate();
}

void Window::InvalidateRect(const Rect& rect) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty() || !visible_) return;
  for (const Rect& p : pending_) {
    if (p.Intersect(r) == r) return;  // already covered
  }
  pending_.push_back(r);
}

void Window::RepaintRect(const Rect& rect) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty() || !visible_) return;
  Compose(r);
  Present({r});
}

void Window::Flush() {
  if (!visible_) {
    pending_.clear();
    CollectTree(Point{}, bounds(), nullptr);
    return;
  }
  CollectTree(Point{}, bounds(), &pending_);
  if (pending_.empty()) return;
  if (pending_.size() > kMaxPendingRects) {
    Rect all;
    for (const Rect& r : pending_) all = all.Union(r);
    pending_.assign(1, all);
  }
  for (const Rect& r : pending_) Compose(r);
  Present(pending_);
  pending_.clear();
}

void Window::PresentAll() {
  if (!visible_) return;
  Flush();
  Compose(bounds());
  Present({bounds()});
}

void Window::KeepSize() {
  if (native_->window == nullptr) return;
  const int s = app_.scale();
  int w = 0, h = 0;
  SDL_GetWindowSize(native_->window, &w, &h);
  if (w != width() * s || h != height() * s) {
    SDL_SetWindowSize(native_->window, width() * s, height() * s);
  }
}

// At scale 1 a window composes straight into its screen surface when that stores pixels as a
// Bitmap does, which spares a copy the size of the window. Otherwise it composes into pixels of
// its own, blitted (and scaled) onto the screen, taken only when something is first composed:
// most dialogs are never shown in a run. False when the framebuffer moved, so that all of it
// needs composing.
bool Window::PrepareFramebuffer() {
  const bool on_screen = native_->window != nullptr && !app_.on_wayland() && app_.scale() == 1 &&
                         (visible_ || native_->screen != nullptr);
  if (on_screen) {
    SDL_Surface* screen = SDL_GetWindowSurface(native_->window);
    if (screen != nullptr && screen->w == width() && screen->h == height() &&
        HoldsBitmapPixels(screen)) {
      if (screen == native_->screen && framebuffer_.data() == screen->pixels) return true;
      native_->ReleaseSource();
      native_->screen = screen;
      framebuffer_ =
          Bitmap::Wrap(static_cast<Colour*>(screen->pixels), width(), height(), screen->pitch / 4);
      return false;
    }
  }
  if (native_->screen == nullptr && framebuffer_.width() == width() &&
      framebuffer_.height() == height()) {
    return true;
  }
  native_->screen = nullptr;
  native_->ReleaseSource();
  framebuffer_ = Bitmap(width(), height());
  if (native_->window != nullptr) {
    native_->source = SDL_CreateRGBSurfaceWithFormatFrom(
        framebuffer_.data(), framebuffer_.width(), framebuffer_.height(), 32,
        framebuffer_.stride() * 4, SDL_PIXELFORMAT_RGB888);
  }
  return false;
}

void Window::Compose(const Rect& rect) {
  PaintTree(framebuffer_, PrepareFramebuffer() ? rect : bounds(), Point{});
}

void Window::Present(const std::vector<Rect>& rects) {
  if (native_->window == nullptr) return;
  if (app_.on_wayland()) {
    PresentOnWayland(rects);
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(native_->window);
  if (screen == nullptr) {
    // A game that draws into nothing looks to the player like a game that never started.
    const char* why = SDL_GetError();
    app_.FailToShow(std::string("the window has no surface to draw on") +
                    (why != nullptr && *why != '\0' ? std::string(": ") + why : std::string()));
    return;
  }
  const int s = app_.scale();
  std::vector<SDL_Rect> shown;
  shown.reserve(rects.size());
  if (native_->screen != nullptr) {
    if (screen != native_->screen) {
      // SDL made a new surface since the composing: compose it whole and show it all.
      Compose(bounds());
      if (native_->screen == screen) Present({bounds()});
      return;
    }
    for (const Rect& r : rects) shown.push_back(SDL_Rect{r.x, r.y, r.w, r.h});  // composed there
  } else {
    if (native_->source == nullptr) return;
    for (const Rect& r : rects) {
      SDL_Rect src{r.x, r.y, r.w, r.h};
      SDL_Rect dst{r.x * s, r.y * s, r.w * s, r.h * s};
      SDL_Rect clipped = dst;  // the blitters clip their destination rectangle in place
      if (s == 1) {
        SDL_BlitSurface(native_->source, &src, screen, &clipped);
      } else {
        SDL_BlitScaled(native_->source, &src, screen, &clipped);  // nearest neighbour
      }
      shown.push_back(dst);
    }
  }
  SDL_UpdateWindowSurfaceRects(native_->window, shown.data(), static_cast<int>(shown.size()));
}

void Window::PresentOnWayland(const std::vector<Rect>& rects) {
  if (!visible_ || native_->source == nullptr) return;
  std::string why;
  if (native_->wayland == nullptr) {
    native_->wayland = WaylandPresenter::ForWindow(native_->window, &why);
    if (native_->wayland == nullptr) {
      app_.FailToShow("the window cannot be shown on Wayland: " + why);
      return;
    }
  }
  const int s = app_.scale();
  SDL_Rect stale{};
  SDL_Surface* buffer = native_->wayland->Acquire(width() * s, height() * s, &stale, &why);
  if (buffer == nullptr) {
    app_.FailToShow("the window cannot be shown on Wayland: " + why);
    return;
  }
  // The buffer may be behind by earlier changes shown through another one.
  std::vector<Rect> drawn = rects;
  if (stale.w > 0 && stale.h > 0) {
    drawn.push_back(Rect::FromLTRB(stale.x / s, stale.y / s, (stale.x + stale.w + s - 1) / s,
                                   (stale.y + stale.h + s - 1) / s));
  }
  for (const Rect& r : drawn) {
    SDL_Rect src{r.x, r.y, r.w, r.h};
    SDL_Rect dst{r.x * s, r.y * s, r.w * s, r.h * s};
    if (s == 1) {
      SDL_BlitSurface(native_->source, &src, buffer, &dst);
    } else {
      SDL_BlitScaled(native_->source, &src, buffer, &dst);  // nearest neighbour
    }
  }
  std::vector<SDL_Rect> changed;
  changed.reserve(rects.size());
  for (const Rect& r : rects) changed.push_back(SDL_Rect{r.x * s, r.y * s, r.w * s, r.h * s});
  native_->wayland->Commit(changed);
}

void Window::ForgetControl(const Control* control) { app_.ForgetControl(control); }

assets::Image Window::Capture() {
  if (framebuffer_.width() == 0) {
    // A window never shown needs no framebuffer kept for a picture of it.
    Bitmap once(width(), height());
    PaintTree(once, bounds(), Point{});
    return once.ToImage();
  }
  Compose(bounds());
  return framebuffer_.ToImage();
}

assets::Image Window::CaptureScreen() const {
  if (native_->window == nullptr) return assets::Image();
  SDL_Surface* screen = SDL_GetWindowSurface(native_->window);
  if (screen == nullptr) return assets::Image();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return assets::Image();
  assets::Image image(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * argb->w],
                static_cast<const Uint8*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_FreeSurface(argb);
  for (assets::Pixel& p : image.pixels) p |= 0xFF000000u;
  return image;
}

void Window::InjectMouseButton(MouseButton button, int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = native_id();
  e.button.button = SdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x * app_.scale();
  e.button.y = y * app_.scale();
  SDL_PushEvent(&e);
}

void Window::InjectMouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.windowID = native_id();
  e.motion.x = x * app_.scale();
  e.motion.y = y * app_.scale();
  SDL_PushEvent(&e);
}

void Window::InjectKey(Key key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = native_id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym = SdlKeysymFor(key);
  // A key the game never receives has no SDL counterpart; nothing is queued for it.
  if (e.key.keysym.scancode != SDL_SCANCODE_UNKNOWN) SDL_PushEvent(&e);
}

void Window::InjectText(const std::string& utf8) {
  // A text event holds at most 31 bytes; split between characters, never inside one.
  constexpr std::size_t kMax = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = std::min(utf8.size(), start + kMax);
    while (end < utf8.size() && end > start &&
           (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
      --end;
    }
    if (end == start) end = std::min(utf8.size(), start + kMax);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = SDL_GetTicks();
    e.text.windowID = native_id();
    std::memcpy(e.text.text, utf8.data() + start, end - start);
    SDL_PushEvent(&e);
    start = end;
  }
}

void Window::InjectCloseRequest() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.timestamp = SDL_GetTicks();
  e.window.windowID = native_id();
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

}  // namespace vantora::platform
