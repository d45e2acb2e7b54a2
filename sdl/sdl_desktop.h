// The player's desktop through SDL2's video: X11, or Wayland where no X server is offered, with
// the window manager hints, error boxes and openers that SDL leaves to us, and game controllers
// through SDL's, their buttons and stick given as keys. main() opens it and hands it to the
// program; nothing above the driver knows which desktop runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/url_opener.h"

struct SDL_Rect;
union SDL_Event;  // only named here; only the driver's own files see its contents

namespace vantora::platform {

class SdlDesktop final : public Desktop {
 public:
  struct Options {
    // 1 to 3 forces the presentation scale; 0 chooses the largest that lets a window of
    // `largest_window` fit the desktop.
    int scale = 0;
    Size largest_window{640, 480};
    // The commands that open addresses, tried in order; empty takes the desktop's (xdg-open,
    // then gio open).
    std::vector<OpenerCommand> url_openers = {};
    // SDL's game controller support, which costs memory and start-up time, starts only once a
    // device with a controller's buttons is there; with this, at once (SDL's virtual
    // controllers, made inside the program, have no device).
    bool controllers_at_once = false;
    // Where the input devices' files come and go, and where sysfs tells their buttons.
    std::string input_folder = "/dev/input";
    std::string input_sysfs = "/sys/class/input";
  };

  // Opens the display. Only the desktop drivers may serve: without a display, or with SDL told
  // to use a driver that shows nothing, status() says the display cannot be opened.
  explicit SdlDesktop(Options options);
  ~SdlDesktop() override;
  SdlDesktop(const SdlDesktop&) = delete;
  SdlDesktop& operator=(const SdlDesktop&) = delete;

  // Whether the windows live on a Wayland compositor rather than an X server.
  bool on_wayland() const { return on_wayland_; }
  // The game controllers open now, and how many of them are read on a timer because nothing
  // can wake the loop for their input.
  int pads_open() const;
  int pads_on_timer() const;

  // Desktop
  const Status& status() const override { return status_; }
  int scale() const override { return scale_; }
  void SetTitle(const std::string& title) override;
  void SetIcon(const assets::Image& icon) override;
  WindowId CreateWindow(Size size, BorderStyle border, const std::string& caption) override;
  void DestroyWindow(WindowId window) override;
  void SetCaption(WindowId window, const std::string& caption) override;
  void ShowWindow(WindowId window, const Placement& placement) override;
  void HideWindow(WindowId window) override;
  void SetOwner(WindowId window, WindowId owner) override;
  void Raise(WindowId window, bool focus) override;
  void SetCursor(Cursor cursor) override;
  Bitmap* Framebuffer(WindowId window, Rect* stale) override;
  Status Present(WindowId window, std::span<const Rect> rects) override;
  bool SetFullScreen(WindowId window, bool full) override;
  Presentation PresentationOf(WindowId window) const override;
  bool PollEvent(Event* event) override;
  bool WaitEvent(Event* event) override;
  bool TakeQuit() override;
  void PauseForExposures(int milliseconds, std::vector<Event>* taken) override;
  void Post(Event event) override;
  // A Wayland compositor places every window, also those of its X server (XWayland).
  bool KeepsDialogsOverOwners() const override { return !on_wayland_ && !on_xwayland_; }
  bool ShowErrorBox(const std::string& title, const std::string& text, WindowId owner) override;
  bool OpenUrl(const std::string& url, int opener) override;

 private:
  struct NativeWindow;
  struct PostBox;
  struct Resources;
  struct Pads;

  // Windows and presentation (sdl_desktop.cpp).
  NativeWindow* Find(WindowId id) const;
  void Centre(NativeWindow& window, const Placement& placement);
  // Asks for the window's own size again if something gave it another.
  void KeepSize(NativeWindow& window);
  Presentation PresentationOf(const NativeWindow& window) const;
  Bitmap* WaylandFramebuffer(NativeWindow& window, Rect* stale);
  // Puts a Wayland presenter on the window if it has none; false when none can be.
  bool StartPresenter(NativeWindow& window);
  Status PresentOnWayland(WindowId id, NativeWindow& window, std::span<const Rect> rects);
  Status Withheld(WindowId id, NativeWindow& window, const std::vector<SDL_Rect>& changed);

  // SDL's events (sdl_events.cpp): one in our terms; false for one the toolkit has no use for
  // (or handled here).
  bool Translate(const SDL_Event& sdl, Event* event);

  // Game controllers (sdl_pads.cpp): opened as they come, closed as they go, their input turned
  // into keys. pads_ stays null where no event can wake the loop for them.
  void StartPads(const Options& options);
  // SDL's part: once a controller's device is there, or at once where asked.
  void StartControllers();
  void StopPads();
  // A controller's event, or the device watch's wake, in our terms; false as Translate.
  bool TranslatePad(const SDL_Event& sdl, Event* event);
  void OpenPad(int device_index);
  void ClosePad(int instance_id);
  void WatchPads();
  // A controller's key made from SDL's events, or due to repeat; false when none waits.
  bool TakePadKey(Event* event);
  // How long the loop may sleep before a repeat or a controller read on a timer is due; -1 for
  // as long as it takes.
  int PadTimeout() const;
  void PadTimeoutReached();

  Status status_;
  bool video_ = false;
  bool forwards_hang_up_ = false;  // SIGHUP asks the game to end, as SIGTERM does
  bool on_wayland_ = false;
  bool on_xwayland_ = false;  // X, in a Wayland session
  bool vulkan_windows_ = false;  // on Wayland, windows without OpenGL
  int scale_ = 1;
  std::vector<OpenerCommand> url_openers_;
  std::unique_ptr<Resources> resources_;
  std::map<WindowId, std::unique_ptr<NativeWindow>> windows_;
  // Shared with the threads that watch openers; they post only while the desktop lives.
  std::shared_ptr<PostBox> posts_;
  std::unique_ptr<Pads> pads_;  // null when SDL's controller support cannot start
};

}  // namespace vantora::platform
