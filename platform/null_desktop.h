// A desktop with no screen: the windows compose as on any desktop, and what they present, the
// error boxes they raise and the addresses they open are kept for whoever runs them (the tests,
// the screenshot tool) to read. Input comes only from that reader, who pushes it into the queue.
//
// When a loop would wait with the queue empty, on_idle runs: the moment a player would act. If
// the queue is still empty then and no opener is running, nothing can ever come, and the wait
// fails (the application ends its loops) rather than hang, unless the reader posts from threads
// of its own and says so.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/url_opener.h"

namespace vantora::platform {

class Window;

class NullDesktop final : public Desktop {
 public:
  struct Options {
    int scale = 1;
    // Openers really started for OpenUrl, as the desktop's would be. Empty: every address is
    // only kept, and reported opened.
    std::vector<OpenerCommand> url_openers = {};
    // A dry queue waits for what other threads post, for as long as it takes.
    bool wait_for_posts = false;
    // False plays a desktop that places every window itself, as a Wayland compositor does.
    bool keeps_dialogs_over_owners = true;
    // The screen a window in full screen covers; none at all plays a desktop that has no full
    // screen.
    Size screen = {1920, 1080};
  };

  struct ErrorBox {
    std::string title;
    std::string text;
  };

  explicit NullDesktop(Options options);
  NullDesktop() : NullDesktop(Options{}) {}
  ~NullDesktop() override;

  // --- What the windows did.
  // The window's screen as last presented, at the scale; empty before the first presentation.
  // In full screen, the whole screen.
  const assets::Image& Presented(const Window& window) const;
  bool FullScreen(const Window& window) const;
  int PresentCount(const Window& window) const;
  // Whether the window is shown on this desktop.
  bool Shown(const Window& window) const;
  // Whether the window ever asked for pixels to compose in.
  bool HasFramebuffer(const Window& window) const;
  const std::string& Caption(const Window& window) const;
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  // Addresses handed to an opener whose end the event loop has not yet taken from the queue.
  int openers_running() const;
  // A desktop without boxes: the application writes each one to standard error as well.
  const std::vector<ErrorBox>& error_boxes() const { return error_boxes_; }

  // --- The player's input, in the window's client coordinates (game pixels), reported where the
  // window shows them. Queued; it takes effect when an event loop next runs.
  void MouseMove(const Window& window, int x, int y);
  void MouseDown(const Window& window, MouseButton button, int x, int y);
  void MouseUp(const Window& window, MouseButton button, int x, int y);
  // A left press and release at one point.
  void Click(const Window& window, int x, int y);
  // A key-down of Backspace, Enter or Escape also types its control character, as on Windows.
  void KeyDown(const Window& window, Key key);
  // A further key-down of a key held down, as its auto-repeat sends.
  void KeyRepeat(const Window& window, Key key);
  void KeyUp(const Window& window, Key key);
  void KeyTap(const Window& window, Key key);
  void Type(const Window& window, const std::string& utf8);
  // The close box, or Alt+F4.
  void CloseRequest(const Window& window);
  // SIGINT, SIGTERM or SIGHUP.
  void Quit();
  // The window's pixels are lost (a window over it went away) and must be shown again: what it
  // presented is black until it presents again.
  void Expose(const Window& window);

  // From now on: false plays a desktop that places every window itself (windows made before keep
  // what they were made as).
  void SetKeepsDialogsOverOwners(bool keeps) { keeps_dialogs_over_owners_ = keeps; }
  // From now on OpenUrl starts these openers, as Options::url_openers.
  void SetUrlOpeners(std::vector<OpenerCommand> openers) { url_openers_ = std::move(openers); }

  std::function<void()> on_idle;
  // Runs as each pause of PauseForExposures begins: the moment the game waits on something
  // outside it, with the window shown as it is then.
  std::function<void(int milliseconds)> on_pause;
  // Runs as each address is opened, before the window that asked goes on: for a reader who
  // looks at what the player sees at that moment.
  std::function<void(const std::string& url)> on_open_url;

  // Desktop
  const Status& status() const override { return status_; }
  int scale() const override { return scale_; }
  void SetTitle(const std::string&) override {}
  void SetIcon(const assets::Image&) override {}
  WindowId CreateWindow(Size size, BorderStyle border, const std::string& caption) override;
  void DestroyWindow(WindowId window) override;
  void SetCaption(WindowId window, const std::string& caption) override;
  void ShowWindow(WindowId window, const Placement& placement) override;
  void HideWindow(WindowId window) override;
  void SetOwner(WindowId, WindowId) override {}
  void Raise(WindowId, bool) override {}
  void SetCursor(Cursor) override {}
  Bitmap* Framebuffer(WindowId window, Rect* stale) override;
  Status Present(WindowId window, std::span<const Rect> rects) override;
  bool SetFullScreen(WindowId window, bool full) override;
  Presentation PresentationOf(WindowId window) const override;
  bool PollEvent(Event* event) override;
  bool WaitEvent(Event* event) override;
  bool TakeQuit() override;
  void PauseForExposures(int milliseconds, std::vector<Event>* taken) override;
  void Post(Event event) override;
  bool KeepsDialogsOverOwners() const override { return keeps_dialogs_over_owners_; }
  bool ShowErrorBox(const std::string& title, const std::string& text, WindowId owner) override;
  bool OpenUrl(const std::string& url, int opener) override;

 private:
  struct NativeWindow {
    Size size;
    std::string caption;
    bool shown = false;
    bool full_screen = false;
    Bitmap framebuffer;
    assets::Image screen;
    int presents = 0;
  };
  // Shared with the threads that watch openers, which may end after the desktop.
  struct Queue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Event> events;
    int openers_running = 0;
  };

  const NativeWindow& Find(const Window& window) const;
  NativeWindow* Find(WindowId id);
  Event At(const Window& window, Event::Type type, int x, int y) const;

  Status status_;
  int scale_;
  Size screen_;
  std::vector<OpenerCommand> url_openers_;
  bool wait_for_posts_;
  bool keeps_dialogs_over_owners_;
  std::map<WindowId, NativeWindow> windows_;  // kept after destruction, for reading
  WindowId next_id_ = 1;
  std::shared_ptr<Queue> queue_;
  std::vector<std::string> opened_urls_;
  std::vector<ErrorBox> error_boxes_;
};

}  // namespace vantora::platform
