// Starting the desktop's handler for an address (a help page) without waiting for it. The
// handler may take seconds, or stay until the browser it started is closed, so its end is
// watched on a thread of its own, which reports back through the application's event queue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantora::platform {

// A command that opens what it is given as one more argument: {"xdg-open"}, {"gio", "open"}.
using OpenerCommand = std::vector<std::string>;

// The desktop's own: xdg-open, then GLib's gio where a desktop has no xdg-open.
std::vector<OpenerCommand> DesktopOpeners();

// Starts the first of `openers` found on PATH with `url` appended, as an argument vector (no
// shell ever reads the address). Returns the child's process id, or -1 when none could start.
int StartOpener(const std::vector<OpenerCommand>& openers, const std::string& url);

// Waits on a thread of its own for the child `pid` to end and then calls `report` there with
// whether it succeeded (exit status 0). `report` must be safe to call from any thread.
void WatchOpener(int pid, std::function<void(bool succeeded)> report);

}  // namespace vantora::platform
