// What SDL leaves undone on X11 for windows that are shown again and again. Kept apart from the
// rest of the toolkit because Xlib's headers define names (Status, Window, None) that clash
// with ours.
#pragma once

struct SDL_Window;

namespace vantora::platform {

// Asks the desktop again to keep `window` out of the taskbar and the pager: window managers drop
// the request when a window is hidden, so it must be repeated before every showing. Does nothing
// off X11.
void KeepOffTaskbar(SDL_Window* window);

}  // namespace vantora::platform
