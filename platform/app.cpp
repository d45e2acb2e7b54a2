// The application object: video start-up, the presentation scale, and the event loops that route
// SDL's events to our windows and controls.
#include "platform/app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/cp1251.h"
#include "base/wrap.h"
#include "platform/control.h"
#include "platform/scale.h"
#include "platform/sdl_keys.h"
#include "platform/window.h"
#include "platform/x11_window_state.h"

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

MouseButton ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::kLeft;
    case SDL_BUTTON_RIGHT:
      return MouseButton::kRight;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::kMiddle;
    default:
      return MouseButton::kNone;
  }
}

unsigned HeldBit(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return kLeftHeld;
    case MouseButton::kRight:
      return kRightHeld;
    case MouseButton::kMiddle:
      return kMiddleHeld;
    case MouseButton::kNone:
      break;
  }
  return 0;
}

unsigned ModifierBits(Uint16 mod) {
  unsigned bits = 0;
  if (mod & KMOD_SHIFT) bits |= kShiftKey;
  if (mod & KMOD_CTRL) bits |= kCtrlKey;
  if (mod & KMOD_ALT) bits |= kAltKey;
  return bits;
}

bool HasValue(const char* variable) { return variable != nullptr && *variable != '\0'; }

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Calls a copy of the handler, so a handler that replaces itself does not pull the rug from
// under its own call.
template <typename Handler, typename... Args>
void Call(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

}  // namespace

struct App::OpenerReports {
  std::mutex mutex;
  bool alive = true;
  Uint32 event_type = 0;  // 0: no event to report with
};

struct App::Native {
  SDL_Surface* icon = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  Cursor cursor = Cursor::kDefault;
  bool video = false;
};

App::App(Options options)
    : native_(std::make_unique<Native>()),
      headless_(options.headless),
      url_openers_(std::move(options.url_openers)),
      opener_reports_(std::make_shared<OpenerReports>()) {
  if (url_openers_.empty() && !headless_) url_openers_ = DesktopOpeners();
  if (headless_) {
    forced_drivers_ = true;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // The window surface path: no GL context (tens of megabytes of software GL), no vsync wait.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Every close request goes to the window's own handler, which decides; SDL must not turn
  // the last window's close box into a quit of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Keep the pointer from a press to its release, also outside the window.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Without a display SDL would quietly fall back to its offscreen driver and the game would run
  // unseen; only the real desktop drivers may serve a game that is not headless. A Wayland
  // session that also offers X (XWayland) is used through X: there the dialogs keep their places
  // over the main window, which Wayland lets no program choose, and the windows need no OpenGL.
  if (!headless_ && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    const bool x = HasValue(SDL_getenv("DISPLAY"));
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                !x && HasValue(SDL_getenv("WAYLAND_DISPLAY")) ? "wayland" : "x11");
  }
  if (!headless_) DropLateWakeupErrors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = SDL_getenv("DISPLAY");
    if (!HasValue(display)) display = SDL_getenv("WAYLAND_DISPLAY");
    status_ = Status::Unavailable(std::string("cannot open the display") +
                                  (display != nullptr ? std::string(" \"") + display + "\"" : "") +
                                  ": " + SDL_GetError());
    return;
  }
  native_->video = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless_ && IsHeadlessDriver(driver)) {
    status_ = Status::Unavailable(std::string("cannot open the display: the video driver \"") +
                                  driver + "\" shows no window");
    return;
  }
  on_wayland_ = driver != nullptr && std::strcmp(driver, "wayland") == 0;

  if (options.scale >= 1 && options.scale <= kMaxScale) {
    scale_ = options.scale;
  } else {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale_ = ChooseScale(usable.w, usable.h, options.largest_window.width,
                           options.largest_window.height);
    }
  }
  const Uint32 opener_event = SDL_RegisterEvents(1);
  if (opener_event != static_cast<Uint32>(-1)) opener_reports_->event_type = opener_event;
  SDL_StartTextInput();
  // SDL marks the end of each poll cycle in the queue; a nested loop that ends mid-cycle would
  // leave that mark behind, and the next ProcessMessages would stop at it with events still
  // waiting. Without it, polling simply runs until the queue is empty.
  SDL_EventState(SDL_POLLSENTINEL, SDL_DISABLE);
}

App::~App() {
  {
    // An opener that ends from now on has nobody to tell.
    std::lock_guard lock(opener_reports_->mutex);
    opener_reports_->alive = false;
  }
  if (native_->icon != nullptr) SDL_FreeSurface(native_->icon);
  if (native_->arrow != nullptr) SDL_FreeCursor(native_->arrow);
  if (native_->hand != nullptr) SDL_FreeCursor(native_->hand);
  if (native_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (forced_drivers_) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
}

void App::SetTitle(const std::string& title) {
  title_ = title;
  SDL_SetHint(SDL_HINT_APP_NAME, title_.c_str());
}

void App::SetIcon(const assets::Image& icon) {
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
  if (native_->icon != nullptr) SDL_FreeSurface(native_->icon);
  native_->icon = surface;
  for (Window* w : windows_) {
    if (w->sdl_window() != nullptr) SDL_SetWindowIcon(w->sdl_window(), native_->icon);
  }
}

void App::Register(Window* window) {
  windows_.push_back(window);
  if (native_->icon != nullptr && window->sdl_window() != nullptr) {
    SDL_SetWindowIcon(window->sdl_window(), native_->icon);
  }
}

void App::Unregister(Window* window) {
  std::erase(windows_, window);
  std::erase(modal_, window);
  if (active_ == window) active_ = nullptr;
  if (main_window_ == window) main_window_ = nullptr;
}

Window* App::FindWindow(std::uint32_t native_id) const {
  if (native_id == 0) return nullptr;
  for (Window* w : windows_) {
    if (w->native_id() == native_id) return w;
  }
  return nullptr;
}

void App::Activate(Window* window, bool raise) {
  if (raise && window->sdl_window() != nullptr && !headless_) {
    SDL_RaiseWindow(window->sdl_window());
    // Without a window manager nobody hands the keyboard back when a dialog goes away. With
    // one, that is its job, and a program that moves the keyboard itself can find it dropped
    // (weston's X window manager takes it back, to nobody while it picks the next window).
    if (!WindowManagerRunning(window->sdl_window())) SDL_SetWindowInputFocus(window->sdl_window());
  }
  if (active_ == window) return;
  active_ = window;
  Call(window->on_activate);
}

void App::ForgetControl(const Control* control) {
  if (capture_ == control) {
    capture_ = nullptr;
    buttons_down_ = 0;
  }
  if (click_candidate_ == control) click_candidate_ = nullptr;
}

void App::Run(Window& main_window) {
  if (!status_.ok() || main_window.sdl_window() == nullptr) return;
  SetMainWindow(main_window);
  main_window.Show();
  Loop([] { return false; });
}

void App::ProcessMessages() {
  if (!status_.ok()) return;
  SDL_Event event;
  while (!terminated_ && SDL_PollEvent(&event)) Dispatch(event);
  FlushAll();
}

void App::WaitUntil(const std::function<bool()>& done) { Loop(done); }

void App::Loop(const std::function<bool()>& done) {
  if (!status_.ok()) return;
  SDL_Event event;
  while (!terminated_ && !done()) {
    if (SDL_PollEvent(&event)) {
      Dispatch(event);
      continue;
    }
    // The queue is empty: show what the handlers drew, then sleep until the next event.
    FlushAll();
    if (terminated_ || done()) break;
    if (SDL_WaitEvent(&event) == 0) {
      // The event system has failed; a loop that cannot wait must not spin.
      terminated_ = true;
      break;
    }
    Dispatch(event);
  }
  FlushAll();
}

void App::EndModal(Window* window) { std::erase(modal_, window); }

void App::FlushAll() {
  for (Window* w : windows_) w->Flush();
}

void App::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // SIGINT or SIGTERM: the process is asked to end, not the player. Asking a question
      // here would leave `kill` waiting on a dialog, so every loop simply ends.
      terminated_ = true;
      break;
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(event);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      DispatchMouse(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      DispatchKey(event);
      break;
    case SDL_TEXTINPUT:
      DispatchText(event);
      break;
    default:
      if (event.type == opener_reports_->event_type && event.type != 0) {
        DispatchOpenerReport(event);
      }
      break;
  }
}

void App::DispatchWindowEvent(const SDL_Event& event) {
  Window* w = FindWindow(event.window.windowID);
  if (w == nullptr) return;
  Window* modal = modal_window();
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Some window managers maximise on request whatever a window's hints say; the game's
      // windows have one size.
      if (!headless_) SDL_RestoreWindow(w->sdl_window());
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!headless_) w->KeepSize();
      w->PresentAll();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      w->PresentAll();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (modal == nullptr || modal == w) w->Close();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (modal != nullptr && modal != w) {
        // The windows under a modal one take no input: hand the focus back.
        if (!headless_ && modal->sdl_window() != nullptr) {
          SDL_RaiseWindow(modal->sdl_window());
        }
      } else if (w->visible()) {
        Activate(w, /*raise=*/false);
      }
      break;
    case SDL_WINDOWEVENT_LEAVE:
      UpdateCursor(nullptr);
      break;
    default:
      break;
  }
}

void App::UpdateCursor(Control* hovered) {
  if (headless_) return;
  Cursor want = Cursor::kDefault;
  for (Control* c = hovered; c != nullptr; c = c->parent()) {
    if (c->cursor() != Cursor::kDefault) {
      want = c->cursor();
      break;
    }
  }
  if (want == native_->cursor) return;
  SDL_Cursor*& slot = want == Cursor::kHand ? native_->hand : native_->arrow;
  if (slot == nullptr) {
    slot = SDL_CreateSystemCursor(want == Cursor::kHand ? SDL_SYSTEM_CURSOR_HAND
                                                        : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (slot != nullptr) SDL_SetCursor(slot);
  native_->cursor = want;
}

void App::DispatchMouse(const SDL_Event& event) {
  const Uint32 id = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
  Window* w = FindWindow(id);
  if (w == nullptr || !w->visible()) return;
  if (Window* modal = modal_window(); modal != nullptr && modal != w) return;
  if (capture_ != nullptr && capture_->window() != w) ReleaseCapture();

  const int sx = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  const int sy = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  const Point p{ToGamePixels(sx, scale_), ToGamePixels(sy, scale_)};
  const unsigned modifiers = ModifierBits(static_cast<Uint16>(SDL_GetModState()));
  auto local = [&](Control* target, MouseButton button) {
    const Point o = target->WindowOrigin();
    return MouseEvent{button, p.x - o.x, p.y - o.y, modifiers | buttons_down_};
  };

  if (event.type == SDL_MOUSEMOTION) {
    Control* hovered = w->HitTest(p, Point{});
    UpdateCursor(hovered);
    Control* target = capture_ != nullptr ? capture_ : hovered;
    Call(target->on_mouse_move, local(target, MouseButton::kNone));
    return;
  }

  const MouseButton button = ButtonFromSdl(event.button.button);
  if (button == MouseButton::kNone) return;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (capture_ == nullptr) capture_ = w->HitTest(p, Point{});
    buttons_down_ |= HeldBit(button);
    Control* target = capture_;
    if (button == MouseButton::kLeft) click_candidate_ = target;
    Call(target->on_mouse_down, local(target, button));
    return;
  }

  Control* target = capture_ != nullptr ? capture_ : w->HitTest(p, Point{});
  buttons_down_ &= ~HeldBit(button);
  if (buttons_down_ == 0) capture_ = nullptr;
  const MouseEvent up = local(target, button);
  const bool click = button == MouseButton::kLeft && click_candidate_ == target &&
                     Rect{0, 0, target->width(), target->height()}.Contains(Point{up.x, up.y});
  if (button == MouseButton::kLeft) click_candidate_ = nullptr;
  // The click comes first and may open a modal window or hide this control; the release is
  // still delivered afterwards, as the control expects one for every press.
  if (click) Call(target->on_click);
  Call(target->on_mouse_up, up);
}

void App::DispatchKey(const SDL_Event& event) {
  Window* target = modal_.empty() ? active_ : modal_.back();
  if (target == nullptr || !target->visible()) return;
  const SDL_Keysym& keysym = event.key.keysym;
  const std::optional<Key> key = KeyFromSdl(keysym);
  if (event.type == SDL_KEYUP) {
    if (key) Call(target->on_key_up, *key);
    return;
  }
  if (key) Call(target->on_key_down, *key);
  // Windows follows these key-downs with a typed character; SDL's text events leave them out.
  if (keysym.mod & (KMOD_CTRL | KMOD_ALT)) return;
  if (const auto c = ControlCharFromSdl(keysym)) Call(target->on_key_press, *c);
}

void App::DispatchText(const SDL_Event& event) {
  Window* target = modal_.empty() ? active_ : modal_.back();
  if (target == nullptr || !target->visible()) return;
  const std::string bytes = Utf8ToCp1251Lossy(event.text.text);
  for (char c : bytes) Call(target->on_key_press, static_cast<std::uint8_t>(c));
}

void App::ShowErrorBox(const std::string& title, const std::string& text, Window* over) {
  last_error_text_ = text;
  if (!headless_ && status_.ok()) {
    if (over == nullptr) over = modal_window();
    if (over == nullptr) over = active_;
    if (over == nullptr) over = main_window_;
    SDL_Window* owner = over != nullptr && over->visible() ? over->sdl_window() : nullptr;
    // SDL centres a box across its owner and a third of the way down, but counts the owner's
    // position twice when no window manager has put a frame around it; without one, the
    // screen's centre is over the main window, where it stays.
    if (owner != nullptr && !on_wayland_ && !WindowManagerRunning(owner)) owner = nullptr;
    // The box is as wide as its longest line; a long path must not push OK off the screen.
    const std::string wrapped = WrapLines(text, kErrorBoxColumns);
    const SDL_MessageBoxButtonData ok = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
        "OK"};
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR, owner, title.c_str(), wrapped.c_str(),
                                    1, &ok, &kErrorBoxColours};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) == 0) {
      // The box had the keyboard; the window below gets it back, also without a window manager.
      if (over != nullptr && over->visible()) Activate(over, /*raise=*/true);
      return;
    }
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void App::OpenUrl(const std::string& url, std::function<void()> on_failure) {
  last_url_ = url;
  if (url_openers_.empty()) return;
  const int pid = StartOpener(url_openers_, url);
  if (pid < 0) {
    if (on_failure) on_failure();
    return;
  }
  const int number = next_opener_++;
  opener_failures_[number] = std::move(on_failure);
  WatchOpener(pid, [reports = opener_reports_, number](bool succeeded) {
    std::lock_guard lock(reports->mutex);
    if (!reports->alive || reports->event_type == 0) return;
    SDL_Event event{};
    event.type = reports->event_type;
    event.user.code = succeeded ? 1 : 0;
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(number));
    SDL_PushEvent(&event);
  });
}

void App::DispatchOpenerReport(const SDL_Event& event) {
  const int number = static_cast<int>(reinterpret_cast<std::intptr_t>(event.user.data1));
  const auto found = opener_failures_.find(number);
  if (found == opener_failures_.end()) return;
  std::function<void()> on_failure = std::move(found->second);
  opener_failures_.erase(found);
  if (event.user.code == 0 && on_failure) on_failure();
}

void App::FailToShow(const std::string& why) {
  if (failure_.empty()) failure_ = why;
  terminated_ = true;
}

bool App::CheckForQuit() {
  if (terminated_) return true;
  SDL_PumpEvents();
  SDL_Event event;
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) terminated_ = true;
  return terminated_;
}

void SleepMs(int milliseconds) { SDL_Delay(static_cast<Uint32>(std::max(0, milliseconds))); }

}  // namespace vantora::platform
