// The application: keeps the windows on a desktop and runs the event loops, routing the
// desktop's events to the windows and their controls. The main loop and every nested loop (a
// modal window, a wait for a flag) block on the desktop's event queue; none of them polls.
//
// One App exists at a time. Its windows are created after it and destroyed before it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "assets/image.h"
#include "base/status.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/geometry.h"

namespace vantora::platform {

class Control;
class Window;

class App {
 public:
  // `desktop` and `clock` are owned by the caller and outlive the application; a desktop that
  // could not open (status()) shows no window, and Run then returns at once.
  explicit App(Desktop& desktop, Clock& clock = SystemClock());
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Desktop& desktop() const { return desktop_; }
  // Whether the desktop opened; if not, no window appears and Run returns at once.
  const Status& status() const { return desktop_.status(); }
  int scale() const { return desktop_.scale(); }
  // What animations are paced by.
  Clock& clock() const { return clock_; }

  void SetTitle(const std::string& title);  // UTF-8; names the application to the desktop
  const std::string& title() const { return title_; }
  // The icon of every window, present and future.
  void SetIcon(const assets::Image& icon);

  // Shows `main_window` and handles events until it closes or Terminate is called. Closing the
  // main window (after its on_close_query agrees) ends the application.
  void Run(Window& main_window);
  // What Run does first, for tests that drive the windows through ProcessMessages instead.
  void SetMainWindow(Window& main_window) { main_window_ = &main_window; }
  // Handles every event already waiting, then paints; returns without waiting.
  void ProcessMessages();
  // Handles events, waiting for each, until `done()` is true or the application terminates.
  void WaitUntil(const std::function<bool()>& done);
  // Ends every running loop: modal windows return kModalCancel, Run returns.
  void Terminate() { terminated_ = true; }
  bool terminated() const { return terminated_; }
  // Why a window could not be shown, which ended the run; empty when every window showed.
  const std::string& failure() const { return failure_; }
  // For work that runs without the event loop (an animation): takes a quit request (a signal)
  // out of the queue's way and ends the run. True when the run has ended.
  bool CheckForQuit();
  // For a flow that waits on something outside the game (another game's lock): lets
  // `milliseconds` pass while the windows stay shown, drawn as their handlers left them and
  // repainted whenever the desktop asks. Input waits in the queue meanwhile, so no other flow can
  // start in the middle of this one. False when the run is ending (a quit request came), and
  // then at once.
  bool Pause(int milliseconds);

  Window* main_window() const { return main_window_; }
  Window* active_window() const { return active_; }
  Window* modal_window() const { return modal_.empty() ? nullptr : modal_.back(); }

  // The desktop's error box, for what the player must know before the game's own windows can
  // say it (its pictures unreadable, its window unable to show). It is centred over `over`, or
  // else over the window that has the keyboard, in the game's colours, and waits for OK; the
  // keyboard then goes back to that window. Where no box can be shown, the text goes to
  // standard error.
  void ShowErrorBox(const std::string& title, const std::string& text, Window* over = nullptr);

  // Full screen: the main window over the whole of its screen, at the largest whole scale that
  // fits, centred on black. Meanwhile every other window is composed within the main window's
  // pixels where it would stand over it, so that no window manager has to keep windows over a
  // full-screen one; the ones showing move in or out at once. False when no main window shows or
  // the desktop cannot, and then nothing changes.
  bool SetFullScreen(bool full);
  bool full_screen() const { return full_screen_; }

  // A key that does the same in every window, as the full-screen key: it acts on its release
  // when its press came to the same window, and no window's own handlers hear it.
  void SetCommonKey(Key key, std::function<void()> action) {
    common_keys_[key] = std::move(action);
  }

  // Opens a file or address with the desktop's handler and returns at once; the game goes on
  // while the handler works. If no handler starts, or it ends in failure, `on_failure` runs
  // then, from the event loop (at once when none starts).
  void OpenUrl(const std::string& url, std::function<void()> on_failure);

  // Runs `task` on the event loop's thread, between two events: for what another thread finds
  // out. Safe from any thread; a task still waiting when the loops end never runs.
  void Post(std::function<void()> task);

  // Runs before each pointer move or press and each key press is handled, for work that such
  // input may soon want done (the sound device coming back).
  std::function<void()> on_input;

 private:
  friend class Window;
  friend class Control;

  void Register(Window* window);
  void Unregister(Window* window);
  Window* FindWindow(WindowId id) const;
  // Makes `window` the one that receives keys; `raise` also asks the desktop to focus it.
  void Activate(Window* window, bool raise);
  void ReleaseCapture() {
    capture_ = nullptr;
    click_candidate_ = nullptr;
    buttons_down_ = 0;
  }
  void ForgetControl(const Control* control);
  void EndModal(Window* window);
  // A window that cannot be seen makes the game useless: the run ends, saying why.
  void FailToShow(const std::string& why);
  // Handles events until `done()` or termination; waits only when the queue is empty.
  void Loop(const std::function<bool()>& done);
  void FlushAll();
  void Dispatch(const Event& event);
  void DispatchMouse(const Event& event);
  void DispatchKey(const Event& event);
  void DispatchText(const Event& event);
  void DispatchWindowEvent(const Event& event);
  void DispatchOpenerReport(const Event& event);
  // Whether a close request for `w` passes the modal windows over it: each of them, from `modal`
  // down, ends with the window it is modal over.
  bool ClosesOnTheWayTo(const Window* modal, const Window* w) const;
  void RunTasks();
  void UpdateCursor(Control* hovered);

  Desktop& desktop_;
  Clock& clock_;
  std::string title_;
  std::string failure_;
  std::map<int, std::function<void()>> opener_failures_;  // by opener number, still running
  std::mutex tasks_mutex_;
  std::vector<std::function<void()>> tasks_;  // under tasks_mutex_
  int next_opener_ = 1;
  std::vector<Window*> windows_;
  Window* main_window_ = nullptr;
  Window* active_ = nullptr;
  std::vector<Window*> modal_;
  Control* capture_ = nullptr;          // the control that took the first held button
  Control* click_candidate_ = nullptr;  // the control the left button was pressed on
  unsigned buttons_down_ = 0;           // ShiftState held-button bits
  std::map<Key, const Window*> pressed_in_;  // keys held down, and the window their press reached
  std::map<Key, std::function<void()>> common_keys_;
  bool full_screen_ = false;
  bool terminated_ = false;
};

}  // namespace vantora::platform
