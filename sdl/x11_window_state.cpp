// Window-manager hints and the X error handler, over Xlib.
#include "sdl/x11_window_state.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#endif

namespace vantora::platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

bool FindX11Window(SDL_Window* window, X11Window* out) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  out->display = info.info.x11.display;
  out->window = info.info.x11.window;
  return true;
}

// The Motif hints every window manager still reads for the frame's buttons and commands.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long input_mode;
  unsigned long status;
};
constexpr unsigned long kMotifFunctions = 1ul << 0;
constexpr unsigned long kMotifDecorations = 1ul << 1;
constexpr unsigned long kFunctionMove = 1ul << 2;
constexpr unsigned long kFunctionMinimise = 1ul << 3;
constexpr unsigned long kFunctionClose = 1ul << 5;
constexpr unsigned long kDecorBorder = 1ul << 1;
constexpr unsigned long kDecorTitle = 1ul << 3;
constexpr unsigned long kDecorMenu = 1ul << 4;
constexpr unsigned long kDecorMinimise = 1ul << 5;

XErrorHandler previous_handler = nullptr;

int DropLateWakeups(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace
#endif

void KeepOffTaskbar(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  X11Window x;
  if (!FindX11Window(window, &x)) return;
  // Set on the unmapped window, the state is read by the window manager as it maps it.
  Atom states[2] = {XInternAtom(x.display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                    XInternAtom(x.display, "_NET_WM_STATE_SKIP_PAGER", False)};
  XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_STATE", False), XA_ATOM,
                  32, PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
  XFlush(x.display);
#else
  (void)window;
#endif
}

void KeepFixedSize(SDL_Window* window, bool framed) {
#if defined(SDL_VIDEO_DRIVER_X11)
  X11Window x;
  if (!FindX11Window(window, &x)) return;
  // SDL asks for every decoration on a framed window, and some window managers then offer to
  // maximise a window whose size hints already say it has one size.
  MotifHints hints{};
  hints.flags = kMotifFunctions | kMotifDecorations;
  hints.functions = framed ? kFunctionMove | kFunctionMinimise | kFunctionClose
                           : kFunctionMove | kFunctionClose;
  hints.decorations = framed ? kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise : 0;
  const Atom atom = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x.display, x.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  XFlush(x.display);
#else
  (void)window;
  (void)framed;
#endif
}

void NameForEveryTool(SDL_Window* window, const std::string& title) {
#if defined(SDL_VIDEO_DRIVER_X11)
  X11Window x;
  if (!FindX11Window(window, &x)) return;
  char* list[] = {const_cast<char*>(title.c_str())};
  XTextProperty name{};
  // Negative: no memory, or not UTF-8; a positive count of characters compound text cannot
  // carry still gives a property, with those characters replaced.
  if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &name) < 0) return;
  XSetWMName(x.display, x.window, &name);
  XFree(name.value);
  XFlush(x.display);
#else
  (void)window;
  (void)title;
#endif
}

bool WindowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  X11Window x;
  if (!FindX11Window(window, &x)) return false;
  const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
  // A window manager names a window of its own on the root and on that window itself; a stale
  // name left by one that has gone fails the second look.
  auto supporting = [&](::Window on, ::Window* found) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ok = XGetWindowProperty(x.display, on, check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &count, &after, &data) == Success &&
                    type == XA_WINDOW && format == 32 && count == 1;
    if (ok) *found = *reinterpret_cast<::Window*>(data);
    if (data != nullptr) XFree(data);
    return ok;
  };
  ::Window wm = 0, self = 0;
  if (!supporting(DefaultRootWindow(x.display), &wm) || wm == 0) return false;
  // The window may be gone; its absence is an answer, not an error worth a message.
  XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool alive = supporting(wm, &self) && self == wm;
  XSync(x.display, False);
  XSetErrorHandler(before);
  return alive;
#else
  (void)window;
  return false;
#endif
}

bool ScreenPosition(SDL_Window* window, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  X11Window w;
  if (!FindX11Window(window, &w)) return false;
  ::Window child = 0;
  return XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), 0, 0, x, y,
                               &child) != 0;
#else
  (void)window;
  (void)x;
  (void)y;
  return false;
#endif
}

void DropLateWakeupErrors() {
#if defined(SDL_VIDEO_DRIVER_X11)
  static bool installed = false;
  if (installed) return;
  installed = true;
  previous_handler = XSetErrorHandler(&DropLateWakeups);
#endif
}

}  // namespace vantora::platform
