// The application object: the windows on their desktop, and the event loops that route the
// desktop's events to our windows and controls.
#include "platform/app.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "base/cp1251.h"
#include "platform/control.h"
#include "platform/scale.h"
#include "platform/window.h"

namespace vantora::platform {
namespace {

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

// Calls a copy of the handler, so a handler that replaces itself does not pull the rug from
// under its own call.
template <typename Handler, typename... Args>
void Call(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

}  // namespace

App::App(Desktop& desktop, Clock& clock) : desktop_(desktop), clock_(clock) {}

App::~App() = default;

void App::SetTitle(const std::string& title) {
  title_ = title;
  desktop_.SetTitle(title_);
}

void App::SetIcon(const assets::Image& icon) { desktop_.SetIcon(icon); }

void App::Register(Window* window) { windows_.push_back(window); }

void App::Unregister(Window* window) {
  std::erase(windows_, window);
  std::erase_if(pressed_in_, [window](const auto& held) { return held.second == window; });
  std::erase(modal_, window);
  if (active_ == window) active_ = nullptr;
  if (main_window_ == window) main_window_ = nullptr;
}

Window* App::FindWindow(WindowId id) const {
  if (id == 0) return nullptr;
  for (Window* w : windows_) {
    if (w->native_id() == id) return w;
  }
  return nullptr;
}

void App::Activate(Window* window, bool raise) {
  // A window composed within another has the keyboard through the window it shows in.
  if (raise && window->native_id() != 0 && !window->composed_within()) {
    desktop_.Raise(window->native_id(), /*focus=*/true);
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
  if (!status().ok() || main_window.native_id() == 0) return;
  SetMainWindow(main_window);
  main_window.Show();
  Loop([] { return false; });
}

void App::ProcessMessages() {
  if (!status().ok()) return;
  Event event;
  while (!terminated_ && desktop_.PollEvent(&event)) Dispatch(event);
  FlushAll();
}

void App::WaitUntil(const std::function<bool()>& done) { Loop(done); }

void App::Loop(const std::function<bool()>& done) {
  if (!status().ok()) return;
  Event event;
  while (!terminated_ && !done()) {
    if (desktop_.PollEvent(&event)) {
      Dispatch(event);
      continue;
    }
    // The queue is empty: show what the handlers drew, then sleep until the next event.
    FlushAll();
    if (terminated_ || done()) break;
    if (!desktop_.WaitEvent(&event)) {
      // No event can come any more; a loop that cannot wait must not spin.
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

void App::Dispatch(const Event& event) {
  switch (event.type) {
    case Event::Type::kQuit:
      // SIGINT or SIGTERM: the process is asked to end, not the player. Asking a question
      // here would leave `kill` waiting on a dialog, so every loop simply ends.
      terminated_ = true;
      break;
    case Event::Type::kClose:
    case Event::Type::kExposed:
    case Event::Type::kFocusGained:
    case Event::Type::kPointerLeft:
      DispatchWindowEvent(event);
      break;
    case Event::Type::kMouseMove:
    case Event::Type::kMouseDown:
      Call(on_input);
      DispatchMouse(event);
      break;
    case Event::Type::kMouseUp:
      DispatchMouse(event);
      break;
    case Event::Type::kKeyDown:
      Call(on_input);
      DispatchKey(event);
      break;
    case Event::Type::kKeyUp:
      DispatchKey(event);
      break;
    case Event::Type::kText:
      DispatchText(event);
      break;
    case Event::Type::kOpenerEnded:
      DispatchOpenerReport(event);
      break;
    case Event::Type::kTask:
      RunTasks();
      break;
  }
}

void App::DispatchWindowEvent(const Event& event) {
  Window* w = FindWindow(event.window);
  if (w == nullptr) return;
  Window* modal = modal_window();
  switch (event.type) {
    case Event::Type::kExposed:
      w->PresentAll();
      break;
    case Event::Type::kClose:
      if (modal == nullptr || modal == w) {
        w->Close();
      } else if (ClosesOnTheWayTo(modal, w)) {
        // The request goes on to `w` once the window over it has gone.
        modal->SetModalResult(kModalCancel);
        desktop_.Post(event);
      }
      break;
    case Event::Type::kFocusGained:
      if (modal != nullptr && modal != w) {
        // The windows under a modal one take no input: hand the focus back.
        if (modal->native_id() != 0 && !modal->composed_within()) {
          desktop_.Raise(modal->native_id(), /*focus=*/false);
        }
      } else if (w->visible()) {
        Activate(w, /*raise=*/false);
      }
      break;
    case Event::Type::kPointerLeft:
      UpdateCursor(nullptr);
      break;
    default:
      break;
  }
}

bool App::ClosesOnTheWayTo(const Window* modal, const Window* w) const {
  for (const Window* m = modal; m != nullptr && m->closes_with_owner; m = m->modal_for_) {
    if (m->modal_for_ == w) return true;
  }
  return false;
}

void App::UpdateCursor(Control* hovered) {
  Cursor want = Cursor::kDefault;
  for (Control* c = hovered; c != nullptr; c = c->parent()) {
    if (c->cursor() != Cursor::kDefault) {
      want = c->cursor();
      break;
    }
  }
  desktop_.SetCursor(want);
}

void App::DispatchMouse(const Event& event) {
  Window* w = FindWindow(event.window);
  if (w == nullptr || !w->visible()) return;
  const Presentation shown = desktop_.PresentationOf(event.window);
  Point offset;
  if (Window* modal = modal_window(); modal != nullptr && modal != w) {
    // A modal window composed within this one takes what the pointer does here.
    if (modal->host() != w) return;
    offset = modal->host_origin();
    w = modal;
  }
  if (capture_ != nullptr && capture_->window() != w) ReleaseCapture();

  const Point at = shown.ToGame(event.x, event.y);
  const Point p{at.x - offset.x, at.y - offset.y};
  auto local = [&](Control* target, MouseButton button) {
    const Point o = target->WindowOrigin();
    return MouseEvent{button, p.x - o.x, p.y - o.y, event.modifiers | buttons_down_};
  };

  if (event.type == Event::Type::kMouseMove) {
    Control* hovered = w->HitTest(p, Point{});
    UpdateCursor(hovered);
    Control* target = capture_ != nullptr ? capture_ : hovered;
    Call(target->on_mouse_move, local(target, MouseButton::kNone));
    return;
  }

  const MouseButton button = event.button;
  if (button == MouseButton::kNone) return;
  if (event.type == Event::Type::kMouseDown) {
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

void App::DispatchKey(const Event& event) {
  Window* target = modal_.empty() ? active_ : modal_.back();
  if (target == nullptr || !target->visible()) return;
  std::optional<Key> key = event.key;
  std::optional<std::uint8_t> typed = event.typed;
  // A controller's button is the key the window names for it, and types what that key types.
  if (key && IsPadKey(*key)) {
    key = target->pad_keys.Resolve(*key);
    if (*key == 0) return;
    typed = ControlCharOf(*key);
  }
  if (key) {
    const auto held = pressed_in_.find(*key);
    const bool pressed_here = held != pressed_in_.end() && held->second == target;
    const bool pressed_now = event.type == Event::Type::kKeyDown && !event.repeat;
    if (pressed_now) pressed_in_[*key] = target;
    if (event.type == Event::Type::kKeyUp && held != pressed_in_.end()) pressed_in_.erase(held);
    if (const auto common = common_keys_.find(*key); common != common_keys_.end()) {
      if (event.type == Event::Type::kKeyUp && pressed_here) Call(common->second);
      return;
    }
    if (target->only_keys_pressed_here && !pressed_now && !pressed_here) return;
  }
  if (event.type == Event::Type::kKeyUp) {
    if (key) Call(target->on_key_up, *key);
    return;
  }
  if (key) Call(target->on_key_down, *key);
  if (typed) Call(target->on_key_press, *typed);
}

void App::DispatchText(const Event& event) {
  Window* target = modal_.empty() ? active_ : modal_.back();
  if (target == nullptr || !target->visible()) return;
  const std::string bytes = Utf8ToCp1251Lossy(event.text);
  for (char c : bytes) Call(target->on_key_press, static_cast<std::uint8_t>(c));
}

void App::ShowErrorBox(const std::string& title, const std::string& text, Window* over) {
  if (over == nullptr) over = modal_window();
  if (over == nullptr) over = active_;
  if (over == nullptr) over = main_window_;
  // Over the window that shows it, for one composed within another.
  while (over != nullptr && over->composed_within() && over->host() != nullptr) over = over->host();
  const WindowId owner = over != nullptr && over->visible() ? over->native_id() : 0;
  if (desktop_.ShowErrorBox(title, text, owner)) {
    // The box had the keyboard; the window below gets it back, also without a window manager.
    if (over != nullptr && over->visible()) Activate(over, /*raise=*/true);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

bool App::SetFullScreen(bool full) {
  if (full == full_screen_) return true;
  Window* main = main_window_;
  if (main == nullptr || !main->visible() || main->native_id() == 0 ||
      !desktop_.SetFullScreen(main->native_id(), full)) {
    return false;
  }
  full_screen_ = full;
  ReleaseCapture();
  // The modal windows first, lowest first, so that each lies over the one it stands on.
  for (Window* w : std::vector<Window*>(modal_)) w->FollowFullScreen();
  for (Window* w : std::vector<Window*>(windows_)) w->FollowFullScreen();
  // The keyboard goes to the window in front: the main window, or a dialog on its own again.
  Window* front = modal_window() != nullptr ? modal_window() : active_;
  if (front == nullptr || front->composed_within() || front->native_id() == 0) front = main;
  desktop_.Raise(front->native_id(), /*focus=*/true);
  return true;
}

void App::OpenUrl(const std::string& url, std::function<void()> on_failure) {
  const int number = next_opener_++;
  if (!desktop_.OpenUrl(url, number)) {
    if (on_failure) on_failure();
    return;
  }
  opener_failures_[number] = std::move(on_failure);
}

void App::DispatchOpenerReport(const Event& event) {
  const auto found = opener_failures_.find(event.opener);
  if (found == opener_failures_.end()) return;
  std::function<void()> on_failure = std::move(found->second);
  opener_failures_.erase(found);
  if (!event.succeeded && on_failure) on_failure();
}

void App::Post(std::function<void()> task) {
  {
    std::lock_guard lock(tasks_mutex_);
    tasks_.push_back(std::move(task));
  }
  desktop_.Post(Event{.type = Event::Type::kTask});
}

void App::RunTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(tasks_mutex_);
    tasks.swap(tasks_);
  }
  for (const std::function<void()>& task : tasks) {
    if (task) task();
  }
}

void App::FailToShow(const std::string& why) {
  if (failure_.empty()) failure_ = why;
  terminated_ = true;
}

bool App::CheckForQuit() {
  if (terminated_) return true;
  if (desktop_.TakeQuit()) terminated_ = true;
  return terminated_;
}

bool App::Pause(int milliseconds) {
  if (terminated_ || !status().ok()) return !terminated_;
  // What the handlers drew before the wait (a dialog gone, say) shows during it.
  FlushAll();
  std::vector<Event> taken;
  desktop_.PauseForExposures(milliseconds, &taken);
  for (const Event& event : taken) {
    if (event.type == Event::Type::kQuit) {
      terminated_ = true;
    } else {
      DispatchWindowEvent(event);
    }
  }
  FlushAll();
  return !terminated_;
}

}  // namespace vantora::platform
