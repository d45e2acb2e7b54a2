// What the toolkit asks of a desktop: native windows that show the pixels it composes, one queue of
// input and window events, the error box and the opener of addresses. The SDL driver's SdlDesktop
// (sdl/) serves the player; NullDesktop serves the tests and the screenshot tool, keeping what it
// is given instead of showing it. Above this line nothing knows which one runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/image.h"
#include "base/status.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/scale.h"

namespace vantora::platform {

// The desktop's name for one of its windows; 0 is no window.
using WindowId = std::uint32_t;

enum class BorderStyle {
  kSingle,  // caption and close box, not resizable
  kNone,    // no caption or border; kept off the taskbar (dialogs)
};

// One event in the toolkit's own terms. Pointer positions are in screen pixels from the top-left
// of what the desktop shows of the window, its client area or, in full screen, the whole screen;
// the window's PresentationOf turns them into game pixels.
struct Event {
  enum class Type : std::uint8_t {
    kQuit,         // the process is asked to end (SIGINT, SIGTERM, SIGHUP), not the player
    kClose,        // the close box, or Alt+F4
    kExposed,      // the window's pixels must be shown again, all of them
    kFocusGained,  // the desktop gave the window the keyboard
    kPointerLeft,  // the pointer left the window
    kMouseMove,
    kMouseDown,
    kMouseUp,
    kKeyDown,  // also each auto-repeat
    kKeyUp,
    kText,         // typed text, UTF-8
    kOpenerEnded,  // the opener numbered `opener` has ended
    kTask,         // work another thread left for the event loop (App::Post)
  };

  Type type = Type::kQuit;
  WindowId window = 0;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::kNone;
  unsigned modifiers = 0;  // kShiftKey, kCtrlKey, kAltKey
  // Key events: the game's code of the key, when it is one the game uses.
  std::optional<Key> key = std::nullopt;
  // Key-down: the control character Windows types with the key (Backspace, Tab, Enter, Escape).
  std::optional<std::uint8_t> typed = std::nullopt;
  bool repeat = false;  // a key-down the key's auto-repeat sent
  std::string text = {};
  int opener = 0;
  bool succeeded = false;
};

// Where and how a window appears when it is shown.
struct Placement {
  // Centred over `over` when that is given, else on the screen `screen_of` is on (the first
  // screen without it); otherwise the window stays where it was.
  bool centre = false;
  WindowId over = 0;
  WindowId screen_of = 0;
  // The window it is a dialog of: the desktop keeps it above that one.
  WindowId owner = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Whether the desktop could be opened; if not, it says why, and no window shows.
  virtual const Status& status() const = 0;
  // Screen pixels per game pixel of every window not in full screen, 1 to kMaxScale, fixed for
  // the run.
  virtual int scale() const = 0;
  // Names the application to the desktop (UTF-8).
  virtual void SetTitle(const std::string& title) = 0;
  // The icon of every window, present and future.
  virtual void SetIcon(const assets::Image& icon) = 0;

  // A hidden window with a client area of `size` game pixels; 0 when none can be made. The
  // window manager offers neither resizing nor maximising.
  virtual WindowId CreateWindow(Size size, BorderStyle border, const std::string& caption) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  virtual void SetCaption(WindowId window, const std::string& caption) = 0;
  virtual void ShowWindow(WindowId window, const Placement& placement) = 0;
  virtual void HideWindow(WindowId window) = 0;
  // Makes a window already shown a dialog of `owner`.
  virtual void SetOwner(WindowId window, WindowId owner) = 0;
  // Brings the window to the front; with `focus`, it also gets the keyboard where no window
  // manager would hand it over.
  virtual void Raise(WindowId window, bool focus) = 0;
  virtual void SetCursor(Cursor cursor) = 0;

  // The pixels the window's client area is composed in, at scale 1. `*stale` is set to the part
  // of them that does not hold what the window last composed, to be composed along with what
  // changed: all of them when they are not the pixels last returned (the first call, or the
  // desktop moved them), what was shown since through other pixels where the desktop presents
  // from more than one buffer, else nothing. Null when the window cannot show anything now.
  virtual Bitmap* Framebuffer(WindowId window, Rect* stale) = 0;
  // Puts `rects` (game pixels) of the framebuffer on the screen. A failure means the window
  // cannot be seen at all, and says why.
  virtual Status Present(WindowId window, std::span<const Rect> rects) = 0;

  // Puts a shown window over the whole of its screen, its pixels at the largest whole scale that
  // fits there, centred on black (FullScreenPresentation); or back where and as it was. A window
  // manager may take a moment to do it; a kExposed follows once it has. False when the desktop
  // cannot, and then nothing changes.
  virtual bool SetFullScreen(WindowId window, bool full) = 0;
  // Where the window's game pixels are on the screen now: at scale() from the client area's
  // top-left, unless it is in full screen.
  virtual Presentation PresentationOf(WindowId window) const = 0;

  // The next event, without waiting; false when the queue is empty.
  virtual bool PollEvent(Event* event) = 0;
  // The next event, waiting as long as it takes; false when none can ever come.
  virtual bool WaitEvent(Event* event) = 0;
  // Takes a waiting quit request out of the queue, leaving every other event where it is.
  virtual bool TakeQuit() = 0;
  // Sleeps for `milliseconds`, then takes out of the queue what keeps the windows shown and the
  // process answering, the exposures and a quit request, into `taken`, leaving every other event
  // (all input among them) where it is.
  virtual void PauseForExposures(int milliseconds, std::vector<Event>* taken) = 0;
  // Adds an event at the end of the queue. Safe from any thread.
  virtual void Post(Event event) = 0;

  // Whether the desktop keeps a dialog where the game puts it, over the window it belongs to. A
  // Wayland compositor places each window itself, wherever it likes.
  virtual bool KeepsDialogsOverOwners() const = 0;

  // Shows the desktop's own error box over `owner` (0: over no window) and waits for its OK, for
  // what must be said before the game's own windows can say it. False when no box can be shown.
  virtual bool ShowErrorBox(const std::string& title, const std::string& text, WindowId owner) = 0;
  // Starts the desktop's handler for `url` and returns at once; a kOpenerEnded event numbered
  // `opener` says later how it ended. False when no handler started, and then no event follows.
  virtual bool OpenUrl(const std::string& url, int opener) = 0;
};

}  // namespace vantora::platform
