// A top-level window of fixed client size: the root of a control tree, composed in software into
// the framebuffer its desktop lends it and presented at the desktop's scale. Windows are created
// once, hidden, and live for the whole run; dialogs are shown modally and hidden again (the game's
// message window alone is made for the message it shows).
//
// Keys go to the active window (the modal one while a modal loop runs) whatever the pointer is
// over: every key reaches the window's own key handlers.
//
// A window that must stand over its owner (Stacking::kOverOwner) is, where the desktop places
// every window itself, no window of the desktop's at all: it is composed within its owner's
// pixels, centred, and takes the input its owner is given while it shows. While the main window
// is in full screen, every other window is composed within it so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "platform/bitmap.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace vantora::platform {

class App;

constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

enum class Stacking {
  kDesktop,    // its own window, which the desktop keeps above its owner as well as it can
  kOverOwner,  // centred over its owner, within it where the desktop cannot keep it there
};

class Window : public Control {
 public:
  // Created hidden, black, to be centred when shown. It has one size: the window manager offers
  // neither resizing nor maximising.
  // REQUIRES: `app` outlives the window.
  Window(App& app, int client_width, int client_height, BorderStyle border,
         const std::string& caption = std::string(), Stacking stacking = Stacking::kDesktop);
  ~Window() override;

  App& app() const { return app_; }
  // The desktop's name for the window; 0 when the desktop could not make it.
  WindowId native_id() const { return id_; }
  void SetCaption(const std::string& caption);  // UTF-8

  // Shows or hides the window on the desktop. Showing runs on_show first, centres a borderless
  // window (and any window the first time: over the main window while that is shown, else on
  // the screen), and makes the window active unless a modal window other than this one is
  // running.
  void SetVisible(bool visible) override;

  // Shows the window, runs a nested event loop until its modal result is set (or the
  // application terminates, which gives kModalCancel), hides it and returns the result. Other
  // windows keep painting but take no mouse input meanwhile; keys come here. The window that
  // was active owns it, and the desktop keeps it above that one. A window that is already modal
  // returns kModalCancel at once.
  int ShowModal();
  void SetModalResult(int result) { modal_result_ = result; }
  int modal_result() const { return modal_result_; }
  bool is_modal() const { return in_modal_; }
  // Whether the window is composed within another's pixels rather than shown on its own; while
  // it shows, within which window and where.
  bool composed_within() const { return composed_; }
  Window* host() const { return host_; }
  Point host_origin() const { return host_origin_; }

  // A key pressed while another window had the keyboard (held as this one showed) reaches this
  // one neither as its repeats nor as its release.
  bool only_keys_pressed_here = false;
  // While modal, a close request for the window under it ends this one and then reaches that
  // window, as if this one had not been there.
  bool closes_with_owner = false;

  // A close request, as from the close box or Alt+F4: asks on_close_query, then ends a modal
  // loop with kModalCancel, or terminates the application for the main window, or hides.
  void Close();

  std::function<void()> on_show;         // before the window appears, each time it is shown
  std::function<void()> on_activate;     // when it becomes the active window
  std::function<bool()> on_close_query;  // false refuses the close; unset allows it
  std::function<void(Key)> on_key_down;  // auto-repeat sends further key-downs
  std::function<void(Key)> on_key_up;
  std::function<void(std::uint8_t)> on_key_press;  // a typed Windows-1251 character
  // The keys a game controller's buttons are here; they reach the handlers above as those keys.
  PadKeys pad_keys;

 protected:
  void Paint(Bitmap& target, const Rect& clip, Point origin) const override;

 private:
  friend class App;
  friend class Control;

  Desktop& desktop() const;
  void InvalidateRect(const Rect& rect);
  void RepaintRect(const Rect& rect);
  // Composes every pending change and presents it.
  void Flush();
  // Presents the whole framebuffer again (after an expose).
  void PresentAll();
  void Compose(const Rect& rect);
  void Present(const std::vector<Rect>& rects);
  void ForgetControl(const Control* control);
  // A window composed within another: joins the window it is shown in, or leaves it.
  void JoinHost();
  void LeaveHost();
  // Puts the window on the desktop, placed over the main window or its owner.
  void ShowOnDesktop();
  // The main window went into full screen or out of it: a window showing moves into its pixels
  // or out onto the desktop.
  void FollowFullScreen();
  // The desktop's window that shows this one: its own, or the one it is composed within.
  WindowId ShownId() const;
  Rect RectInHost() const { return Rect{host_origin_.x, host_origin_.y, width(), height()}; }

  App& app_;
  WindowId id_ = 0;
  std::vector<Rect> pending_;
  bool centre_on_show_ = true;
  bool borderless_;
  bool over_owner_;  // Stacking::kOverOwner
  // Over its owner within its pixels, with no window of the desktop's: always, or as long as the
  // main window is in full screen (its own window hidden meanwhile).
  bool always_composed_;
  bool composed_;
  Window* host_ = nullptr;         // while composed within: the window shown in
  Point host_origin_;              // and its top-left there
  std::vector<Window*> guests_;    // the windows composed within this one, lowest first
  bool in_modal_ = false;
  int modal_result_ = 0;
  Window* modal_for_ = nullptr;  // the window a running modal loop keeps this one above
};

}  // namespace vantora::platform
