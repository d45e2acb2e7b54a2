// Top-level windows: software composition into the framebuffer their desktop lends them,
// presentation, and modal loops.
#include "platform/window.h"

#include <algorithm>

#include "platform/app.h"

namespace vantora::platform {
namespace {

// Past this many separate rectangles, one bounding box is cheaper than many small copies.
constexpr std::size_t kMaxPendingRects = 16;

}  // namespace

// Both sides are clamped to 1..Bitmap::kMaxSide, so a zero or negative size still gives a
// one-pixel window. The initialisers build on each other: always_composed_ reads over_owner_, and
// composed_ reads always_composed_, so the order in which the members are declared matters.
Window::Window(App& app, int client_width, int client_height, BorderStyle border,
               const std::string& caption, Stacking stacking)
    : Control(Rect{0, 0, std::clamp(client_width, 1, Bitmap::kMaxSide),
                   std::clamp(client_height, 1, Bitmap::kMaxSide)}),
      app_(app),
      borderless_(border == BorderStyle::kNone),
      over_owner_(stacking == Stacking::kOverOwner),
      always_composed_(over_owner_ && app.status().ok() && !app.desktop().KeepsDialogsOverOwners()),
      composed_(always_composed_ || app.full_screen()) {
  SetWindow(this);
  visible_ = false;
  // An always composed window keeps id_ at 0, which the code below tests before it calls the
  // desktop.
  if (app_.status().ok() && !always_composed_) {
    id_ = desktop().CreateWindow(Size{width(), height()}, border,
                                 caption.empty() ? app_.title() : caption);
  }
  app_.Register(this);
}

Window::~Window() {
  LeaveHost();
  // Guests hold a plain pointer to their host; clearing it keeps them from reaching a destroyed
  // window.
  for (Window* guest : guests_) guest->host_ = nullptr;
  app_.ForgetControl(this);
  app_.Unregister(this);
  if (id_ != 0) desktop().DestroyWindow(id_);
}

Desktop& Window::desktop() const { return app_.desktop(); }

void Window::SetCaption(const std::string& caption) {
  if (id_ != 0) desktop().SetCaption(id_, caption);
}

void Window::Paint(Bitmap& target, const Rect& clip, Point) const {
  target.Fill(clip, assets::Rgb(0, 0, 0));
}

void Window::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (visible) {
    if (on_show) {
      // Called through a copy, so the handler may replace or clear on_show while it runs.
      auto handler = on_show;
      handler();
    }
    visible_ = true;
    if (composed_) {
      JoinHost();
    } else {
      ShowOnDesktop();
    }
    // Invalidations made during on_show were dropped because visible_ was still false, so the
    // whole window is marked here instead.
    pending_.assign(1, bounds());
    Window* modal = app_.modal_window();
    if (modal == nullptr || modal == this) app_.Activate(this, /*raise=*/true);
  } else {
    visible_ = false;
    LeaveHost();
    if (id_ != 0 && !composed_) desktop().HideWindow(id_);
    pending_.clear();
    if (app_.active_ == this) app_.active_ = nullptr;
  }
}

// Runs the window as a nested loop. Result 0 means "still running", so SetModalResult(0) does not
// end it.
int Window::ShowModal() {
  if (in_modal_ || !app_.status().ok()) return kModalCancel;
  Window* previous = app_.active_window();
  app_.ReleaseCapture();
  in_modal_ = true;
  // Reset before the window is shown, so that a result set by on_show is kept.
  modal_result_ = 0;
  app_.modal_.push_back(this);
  const bool can_own = previous != nullptr && previous != this &&
                       (previous->id_ != 0 || previous->composed_);
  // Set before SetVisible, because ShowOnDesktop and JoinHost read it to choose the owner or host.
  modal_for_ = can_own ? previous : nullptr;
  if (visible_) {
    // A window already on the desktop does not pass through ShowOnDesktop again, so its owner is
    // set directly.
    if (modal_for_ != nullptr && modal_for_->ShownId() != 0 && id_ != 0 && !composed_) {
      desktop().SetOwner(id_, modal_for_->ShownId());
    }
    app_.Activate(this, /*raise=*/true);
  } else {
    SetVisible(true);
  }
  app_.Loop([this] { return modal_result_ != 0; });
  // Still 0 when the loop ended without a result, as when the application terminates.
  const int result = modal_result_ != 0 ? modal_result_ : kModalCancel;
  in_modal_ = false;
  SetVisible(false);
  modal_for_ = nullptr;
  app_.ReleaseCapture();
  // The previous window may have been hidden while the loop ran; then it is not made active again.
  if (previous != nullptr && previous != this && previous->visible_) {
    app_.Activate(previous, /*raise=*/true);
  }
  app_.EndModal(this);
  return result;
}

void Window::Close() {
  if (on_close_query) {
    auto handler = on_close_query;
    if (!handler()) return;
  }
  // Only the result is set here; ShowModal hides the window once its loop sees it.
  if (in_modal_) {
    modal_result_ = kModalCancel;
    return;
  }
  SetVisible(false);
  if (app_.main_window() == this) app_.Terminate();
}

void Window::ShowOnDesktop() {
  if (id_ == 0) return;
  // A borderless window, and any window the first time, is centred: over the main window while
  // that is shown (or over its owner, for one that stands over it), else on the main window's
  // screen.
  Window* main = app_.main_window();
  Placement placement;
  placement.centre = centre_on_show_ || borderless_;
  placement.over = main != nullptr && main != this && main->visible_ ? main->id_ : 0;
  if (over_owner_ && modal_for_ != nullptr && modal_for_->ShownId() != 0 && modal_for_->visible_) {
    placement.over = modal_for_->ShownId();
  }
  placement.screen_of = main != nullptr ? main->id_ : 0;
  placement.owner = modal_for_ != nullptr ? modal_for_->ShownId() : 0;
  desktop().ShowWindow(id_, placement);
  // From now on a window with a border is shown without asking to be centred; a borderless one
  // asks each time.
  centre_on_show_ = false;
}

void Window::FollowFullScreen() {
  const bool composed = always_composed_ || app_.full_screen();
  if (composed == composed_ || app_.main_window() == this) return;
  // A hidden window only changes its mode; the next SetVisible(true) joins a host or goes to the
  // desktop accordingly.
  if (!visible_) {
    composed_ = composed;
    return;
  }
  if (composed) {
    if (id_ != 0) desktop().HideWindow(id_);
    composed_ = true;
    JoinHost();
  } else {
    LeaveHost();
    composed_ = false;
    ShowOnDesktop();
    pending_.assign(1, bounds());
  }
}

// One step is enough, since JoinHost accepts no host that is itself composed.
WindowId Window::ShownId() const {
  if (!composed_) return id_;
  return host_ != nullptr ? host_->id_ : 0;
}

// Without a suitable host the window stays unhosted, and its invalidations go nowhere.
void Window::JoinHost() {
  if (host_ != nullptr) return;
  // The window whose pixels it is composed in: its owner's, unless it does not fit there (a
  // message over a small dialog); then the main window's.
  Window* host = modal_for_ != nullptr ? modal_for_ : app_.active_window();
  while (host != nullptr && host->composed_) host = host->host_;
  if (host == nullptr || host == this || !host->visible_ || host->width() < width() ||
      host->height() < height()) {
    host = app_.main_window();
  }
  if (host == nullptr || host == this || host->composed_ || !host->visible_) return;
  host_ = host;
  // Centred: a 300x200 window in a 640x480 host lands at (170, 140). The main window's size is not
  // checked, so max keeps the origin from going negative when it is the smaller one.
  host_origin_ = Point{std::max(0, (host->width() - width()) / 2),
                       std::max(0, (host->height() - height()) / 2)};
  host->guests_.push_back(this);
  host->InvalidateRect(RectInHost());
}

void Window::LeaveHost() {
  if (host_ == nullptr) return;
  // The guest leaves the list before the area is invalidated, so the next composition no longer
  // paints it. host_ is cleared last because it is still needed for that.
  std::erase(host_->guests_, this);
  // What it covered shows again.
  host_->InvalidateRect(RectInHost());
  host_ = nullptr;
}

// Records a rectangle for the next Flush; a guest's is moved into host coordinates, so {5, 5, 10,
// 10} at origin (170, 140) becomes {175, 145, 10, 10}.
void Window::InvalidateRect(const Rect& rect) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty() || !visible_) return;
  if (composed_) {
    if (host_ != nullptr) host_->InvalidateRect(r.Translated(host_origin_.x, host_origin_.y));
    return;
  }
  for (const Rect& p : pending_) {
    if (p.Intersect(r) == r) return;  // already covered
  }
  pending_.push_back(r);
}

// Draws and presents at once, leaving pending_ as it is.
void Window::RepaintRect(const Rect& rect) {
  const Rect r = rect.Intersect(bounds());
  if (r.empty() || !visible_) return;
  if (composed_) {
    if (host_ != nullptr) host_->RepaintRect(r.Translated(host_origin_.x, host_origin_.y));
    return;
  }
  Compose(r);
  Present({r});
}

// Gathers the control tree's changes into pending_, composes them and presents them together. A
// guest hands its changes to the host and flushes that instead.
void Window::Flush() {
  if (composed_) {
    // What changed is composed and shown by the window it lies in.
    std::vector<Rect> changed;
    CollectTree(Point{}, bounds(), visible_ && host_ != nullptr ? &changed : nullptr);
    pending_.clear();
    if (host_ == nullptr) return;
    for (const Rect& r : changed) {
      host_->InvalidateRect(r.Translated(host_origin_.x, host_origin_.y));
    }
    host_->Flush();
    return;
  }
  if (!visible_) {
    pending_.clear();
    CollectTree(Point{}, bounds(), nullptr);
    return;
  }
  CollectTree(Point{}, bounds(), &pending_);
  if (pending_.empty()) return;
  // With 17 or more rectangles they merge into one that encloses them all, which may repaint
  // unchanged pixels between them.
  if (pending_.size() > kMaxPendingRects) {
    Rect all;
    for (const Rect& r : pending_) all = all.Union(r);
    pending_.assign(1, all);
  }
  for (const Rect& r : pending_) Compose(r);
  Present(pending_);
  pending_.clear();
}

void Window::PresentAll() {
  if (composed_) {
    if (host_ != nullptr) host_->PresentAll();
    return;
  }
  if (!visible_) return;
  // Flushing first empties pending_, so the same changes are not composed again by the next Flush.
  Flush();
  Compose(bounds());
  Present({bounds()});
}

void Window::Compose(const Rect& rect) {
  if (id_ == 0) return;
  Rect stale;
  Bitmap* framebuffer = desktop().Framebuffer(id_, &stale);
  if (framebuffer == nullptr) return;
  // The desktop may report part of the framebuffer as stale; the clip grows to take that in, so it
  // is painted too.
  const Rect clip = rect.Union(stale);
  PaintTree(*framebuffer, clip, Point{});
  // Guests are painted after the window's own tree and in joining order, so a later one covers an
  // earlier one.
  for (const Window* guest : guests_) guest->PaintTree(*framebuffer, clip, guest->host_origin_);
}

void Window::Present(const std::vector<Rect>& rects) {
  if (id_ == 0) return;
  const Status shown = desktop().Present(id_, rects);
  if (!shown.ok()) app_.FailToShow(shown.message());
}

void Window::ForgetControl(const Control* control) { app_.ForgetControl(control); }

}  // namespace vantora::platform
