// What SDL leaves undone on X11: window-manager hints for windows that are shown again and again
// or must keep their size, and an X error SDL's own teardown can raise. Kept apart from the rest
// of the toolkit because Xlib's headers define names (Status, Window, None) that clash with ours.
#pragma once

#include <string>

struct SDL_Window;

namespace vantora::platform {

// Asks the desktop again to keep `window` out of the taskbar and the pager: window managers drop
// the request when a window is hidden, so it must be repeated before every showing. Does nothing
// off X11.
void KeepOffTaskbar(SDL_Window* window);

// Tells the window manager the window has one size: no maximise button or command, no resize
// border, whatever SDL asked for. A window with a frame keeps its title, menu and minimise
// button; a borderless one stays without a frame. Call before the window is first shown. Does
// nothing off X11.
void KeepFixedSize(SDL_Window* window, bool framed);

// Names the window in WM_NAME so that every X tool reads its title (UTF-8), as the desktop's own
// tools read _NET_WM_NAME: SDL puts the title's UTF-8 bytes there as Latin-1 text, which older
// tools show as mojibake. Latin-1 titles stay Latin-1 text; others become compound text, the
// encoding X defines for them. Call after every title SDL sets. Does nothing off X11.
void NameForEveryTool(SDL_Window* window, const std::string& title);

// Whether a window manager looks after the windows of `window`'s X display; false off X11.
bool WindowManagerRunning(SDL_Window* window);

// Where the inside of `window` is on the screen, asked of the X server: SDL's own idea can lag
// behind a window manager that moves frames without telling the window. False off X11.
bool ScreenPosition(SDL_Window* window, int* x, int* y);

// SDL wakes its waiting event loop by sending an event to its most recent window through a
// second connection to the X server. The server may take that request only after the window's
// destruction on the first connection, when the program ends, and Xlib's default answer to the
// error is to print it and end the process with status 1. Only that error, BadWindow for a sent
// event, is dropped; every other X error still goes to the handler installed before. Call before
// SDL's video starts: SDL chains to the handler it finds and puts it back before it closes its
// connections, which is when the error is read.
void DropLateWakeupErrors();

}  // namespace vantora::platform
