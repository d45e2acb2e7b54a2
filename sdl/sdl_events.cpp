// SDL's events turned into ours, and the queue the loops wait on: SDL's own, with the events
// other threads post kept in order behind marks in it.
#include "sdl/sdl_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "sdl/sdl_desktop_parts.h"
#include "sdl/sdl_keys.h"

namespace vantora::platform {
namespace {

// Turns SDL's queue into the game's events for loops that poll or wait. PollEvent and WaitEvent
// hand out queued pad keys first, then feed SDL events one by one through Translate, which may
// swallow an event or pass it on to TranslatePad. Events given to Post come back through the same
// queue: a mark in it tells Translate to take the next one from posts_ under its mutex. TakeQuit
// and PauseForExposures reach into the queue directly and leave what they do not want in place.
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

// KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and right key, so left Shift with right
// Ctrl gives kShiftKey | kCtrlKey. Num Lock and Caps Lock add no bit.
unsigned ModifierBits(Uint16 mod) {
  unsigned bits = 0;
  if (mod & KMOD_SHIFT) bits |= kShiftKey;
  if (mod & KMOD_CTRL) bits |= kCtrlKey;
  if (mod & KMOD_ALT) bits |= kAltKey;
  return bits;
}

}  // namespace

// Returns false for an event that means nothing to the game, and then leaves *event untouched;
// callers go on to the next one.
bool SdlDesktop::Translate(const SDL_Event& sdl, Event* event) {
  Event e;
  switch (sdl.type) {
    case SDL_QUIT:
      e.type = Event::Type::kQuit;
      break;
    case SDL_WINDOWEVENT: {
      e.window = sdl.window.windowID;
      NativeWindow* w = Find(e.window);
      // Only window events are checked against the known windows; mouse, key and text events carry
      // their window id through as it is.
      if (w == nullptr) return false;
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Some window managers maximise on request whatever a window's hints say; the game's
          // windows have one size, or the screen's.
          if (!w->full_screen) SDL_RestoreWindow(w->window);
          return false;
        // SDL sends this for every change of size, whoever caused it, so SDL_WINDOWEVENT_RESIZED
        // can fall to the default. The game sees the change only as an exposure.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KeepSize(*w);
          e.type = Event::Type::kExposed;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          e.type = Event::Type::kExposed;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          e.type = Event::Type::kClose;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          e.type = Event::Type::kFocusGained;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          e.type = Event::Type::kPointerLeft;
          break;
        default:
          return false;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      e.type = Event::Type::kMouseMove;
      e.window = sdl.motion.windowID;
      e.x = sdl.motion.x;
      e.y = sdl.motion.y;
      // SDL's mouse events carry no modifiers, so the state is read at translation; key events
      // below bring their own.
      e.modifiers = ModifierBits(static_cast<Uint16>(SDL_GetModState()));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.type = sdl.type == SDL_MOUSEBUTTONDOWN ? Event::Type::kMouseDown : Event::Type::kMouseUp;
      e.window = sdl.button.windowID;
      e.x = sdl.button.x;
      e.y = sdl.button.y;
      e.button = ButtonFromSdl(sdl.button.button);
      e.modifiers = ModifierBits(static_cast<Uint16>(SDL_GetModState()));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& keysym = sdl.key.keysym;
      e.type = sdl.type == SDL_KEYDOWN ? Event::Type::kKeyDown : Event::Type::kKeyUp;
      e.window = sdl.key.windowID;
      // A key without a code still goes out. Tab, for one, has no key code but leaves with typed
      // set to 9.
      e.key = KeyFromSdl(keysym);
      e.modifiers = ModifierBits(keysym.mod);
      e.repeat = sdl.key.repeat != 0;
      // Windows follows these key-downs with a typed character; SDL's text events leave them out.
      if (sdl.type == SDL_KEYDOWN && !(keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
        e.typed = ControlCharFromSdl(keysym);
      }
      break;
    }
    case SDL_TEXTINPUT:
      e.type = Event::Type::kText;
      e.window = sdl.text.windowID;
      e.text = sdl.text.text;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return TranslatePad(sdl, event);
    default: {
      if (pads_ != nullptr && sdl.type == pads_->wake_event) return TranslatePad(sdl, event);
      // An event_type of 0 matches nothing, not even an SDL event whose own type is 0.
      if (sdl.type != posts_->event_type || posts_->event_type == 0) return false;
      std::lock_guard lock(posts_->mutex);
      if (posts_->events.empty()) return false;
      // One mark takes one posted event, the oldest, which keeps the posts in order.
      e = std::move(posts_->events.front());
      posts_->events.pop_front();
      break;
    }
  }
  *event = std::move(e);
  return true;
}

bool SdlDesktop::PollEvent(Event* event) {
  if (!video_) return false;
  // One SDL event can queue several pad keys, so leftovers go out before SDL is asked for more.
  if (TakePadKey(event)) return true;
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) {
    if (Translate(sdl, event)) return true;
  }
  return false;
}

bool SdlDesktop::WaitEvent(Event* event) {
  if (!video_) return false;
  SDL_Event sdl;
  for (;;) {
    if (TakePadKey(event)) return true;
    const int timeout = PadTimeout();
    // A negative timeout means no pad needs the clock, so the wait has no limit.
    if (timeout < 0) {
      if (SDL_WaitEvent(&sdl) == 0) return false;  // the event system has failed
    } else if (SDL_WaitEventTimeout(&sdl, timeout) == 0) {
      PadTimeoutReached();
      // Repeats just queued are picked up by TakePadKey at the top of the loop.
      continue;
    }
    if (Translate(sdl, event)) return true;
  }
}

bool SdlDesktop::TakeQuit() {
  if (!video_) return false;
  // SDL_PeepEvents does not gather new events itself, so without the pump a fresh quit would be
  // missed.
  SDL_PumpEvents();
  SDL_Event event;
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

void SdlDesktop::PauseForExposures(int milliseconds, std::vector<Event>* taken) {
  // A negative pause is clamped first: -5 cast to Uint32 would wait about 49 days.
  SDL_Delay(static_cast<Uint32>(std::max(0, milliseconds)));
  if (!video_) return;
  SDL_PumpEvents();
  // Only exposures and a quit request leave the queue; the rest keep their places and order.
  const SDL_EventFilter take = [](void* into, SDL_Event* sdl) -> int {
    auto* events = static_cast<std::vector<Event>*>(into);
    if (sdl->type == SDL_QUIT) {
      events->push_back(Event{.type = Event::Type::kQuit});
      return 0;
    }
    if (sdl->type == SDL_WINDOWEVENT && sdl->window.event == SDL_WINDOWEVENT_EXPOSED) {
      events->push_back(Event{.type = Event::Type::kExposed, .window = sdl->window.windowID});
      return 0;
    }
    return 1;
  };
  SDL_FilterEvents(take, taken);
}

// Of a quit only the type survives; its other fields are dropped.
void SdlDesktop::Post(Event event) {
  if (event.type == Event::Type::kQuit) {
    // A real quit request, so that TakeQuit finds it too.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return;
  }
  PostBox::Post(posts_, std::move(event));
}

}  // namespace vantora::platform
