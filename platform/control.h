// The pieces a window is built from: a Control is a rectangle in its parent with a visible flag,
// children drawn over it in the order they were created, and mouse handlers; a Panel paints a
// flat colour with an optional bevel; an ImageControl shows a Bitmap of its own.
//
// Controls do not own each other: whoever declares them (usually a window class, as members)
// owns them. A control registers with its parent on construction and leaves on destruction.
// Mouse events go to the topmost visible control under the pointer, whether or not it has a
// handler, and from a press to the release of the last held button to the control that took
// the press, even if it is hidden meanwhile.
#pragma once

#include <functional>
#include <vector>

#include "assets/image.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace vantora::platform {

class Window;

class Control {
 public:
  using MouseHandler = std::function<void(const MouseEvent&)>;

  // REQUIRES: parent is not null and outlives this control.
  Control(Control* parent, Rect bounds);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // In the parent's coordinates.
  const Rect& bounds() const { return bounds_; }
  int width() const { return bounds_.w; }
  int height() const { return bounds_.h; }
  void SetBounds(const Rect& bounds);

  bool visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents and the window.
  bool Showing() const;

  // Paints the control at the next idle moment of the event loop.
  void Invalidate();
  // Composes the control's rectangle and puts it on the screen now, without waiting for the
  // event loop (an animation that sleeps between steps relies on this).
  void Repaint();

  void SetCursor(Cursor cursor) { cursor_ = cursor; }
  Cursor cursor() const { return cursor_; }

  Window* window() const { return window_; }
  Control* parent() const { return parent_; }
  // Top-left corner in the window's client coordinates.
  Point WindowOrigin() const;

  // Left button pressed and released over this control (the release inside its rectangle);
  // runs before on_mouse_up.
  std::function<void()> on_click;
  MouseHandler on_mouse_down;
  MouseHandler on_mouse_up;
  MouseHandler on_mouse_move;

 protected:
  // For the window, the root of its own tree.
  explicit Control(Rect bounds);
  void SetWindow(Window* window) { window_ = window; }

  // Paints this control's own pixels (children are painted after it) into `target`, whose
  // coordinates are the window's; `origin` is this control's top-left there. Only pixels inside
  // `clip` may change.
  virtual void Paint(Bitmap& target, const Rect& clip, Point origin) const;
  // Adds to `out` (window coordinates) the parts of this subtree whose content changed since
  // the last call; with `out` null, just forgets them.
  virtual void CollectChanges(Point origin, const Rect& clip, std::vector<Rect>* out);

 private:
  friend class App;
  friend class Window;

  void LoseWindow();
  // The rectangle the control occupies on the window, cut by every parent.
  Rect VisibleRect() const;
  void PaintTree(Bitmap& target, const Rect& clip, Point origin) const;
  void CollectTree(Point origin, const Rect& clip, std::vector<Rect>* out);
  Control* HitTest(Point p, Point origin);

  Control* parent_ = nullptr;
  Window* window_ = nullptr;
  std::vector<Control*> children_;
  Rect bounds_;
  bool visible_ = true;
  Cursor cursor_ = Cursor::kDefault;
};

enum class Bevel { kNone, kRaised, kLowered };

class Panel : public Control {
 public:
  // The classic 3-D edge colours: light above and left of a raised panel, dark below and right.
  static constexpr Colour kHighlight = assets::Rgb(255, 255, 255);
  static constexpr Colour kShadow = assets::Rgb(128, 128, 128);

  Panel(Control* parent, Rect bounds, Bevel bevel = Bevel::kNone, int bevel_width = 1,
        Colour colour = assets::Rgb(0, 0, 0));

  void SetBevel(Bevel bevel, int width);
  void SetColour(Colour colour);

 protected:
  void Paint(Bitmap& target, const Rect& clip, Point origin) const override;

 private:
  Bevel bevel_;
  int bevel_width_;
  Colour colour_;
};

// Shows its bitmap at its top-left corner, cut to its own size; where the bitmap is smaller,
// whatever lies beneath shows through. Drawing into the bitmap is shown at the next idle moment,
// or at once with Repaint().
class ImageControl : public Control {
 public:
  using PictureSource = std::function<const assets::Image&()>;

  ImageControl(Control* parent, Rect bounds);

  Bitmap& bitmap() {
    TakePicture();
    return bitmap_;
  }
  const Bitmap& bitmap() const {
    TakePicture();
    return bitmap_;
  }
  // The bitmap shows the picture without a copy until something is drawn on it.
  // REQUIRES: `picture` outlives this control and never changes.
  void SetPicture(const assets::Image& picture) {
    source_ = nullptr;
    bitmap_.Borrow(picture);
  }
  // The same with the picture `source` returns, asked for only when the control is first
  // painted or its bitmap first wanted: a window never shown never needs its pictures.
  // REQUIRES: as above for what `source` returns.
  void SetPicture(PictureSource source);

 protected:
  void Paint(Bitmap& target, const Rect& clip, Point origin) const override;
  void CollectChanges(Point origin, const Rect& clip, std::vector<Rect>* out) override;

 private:
  // Borrows the picture of a source not yet asked; true when it did so now.
  bool TakePicture() const;

  // Filled in from `source_` by the const painting too: nothing else looks different for it.
  mutable Bitmap bitmap_;
  mutable PictureSource source_;
};

}  // namespace vantora::platform
