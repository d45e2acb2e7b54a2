// Control tree: geometry, visibility, painting into the window's framebuffer, hit-testing.
#include "platform/control.h"

#include <algorithm>

#include "platform/window.h"

namespace vantora::platform {

Control::Control(Control* parent, Rect bounds)
    : parent_(parent), window_(parent->window_), bounds_(bounds) {
  parent_->children_.push_back(this);
  Invalidate();
}

Control::Control(Rect bounds) : bounds_(bounds) {}

Control::~Control() {
  // A child still attached (owned elsewhere and outliving this control) is cut loose rather than
  // left pointing at freed memory.
  for (Control* child : children_) {
    child->parent_ = nullptr;
    child->LoseWindow();
  }
  if (window_ != nullptr && window_ != this) {
    Invalidate();
    window_->ForgetControl(this);
  }
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Control::LoseWindow() {
  window_ = nullptr;
  for (Control* child : children_) child->LoseWindow();
}

void Control::SetBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Either way the rectangle changes: what the control covered, or what now covers it.
  if (parent_ != nullptr && parent_->Showing() && window_ != nullptr) {
    window_->InvalidateRect(VisibleRect());
  }
}

bool Control::Showing() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
    if (c == window_) return true;
  }
  return false;  // detached from its window
}

Point Control::WindowOrigin() const {
  Point p;
  for (const Control* c = this; c != nullptr && c != window_; c = c->parent_) {
    p.x += c->bounds_.x;
    p.y += c->bounds_.y;
  }
  return p;
}

Rect Control::VisibleRect() const {
  if (this == window_) return Rect{0, 0, bounds_.w, bounds_.h};
  if (parent_ == nullptr) return Rect{};
  const Point o = WindowOrigin();
  return Rect{o.x, o.y, bounds_.w, bounds_.h}.Intersect(parent_->VisibleRect());
}

void Control::Invalidate() {
  if (window_ != nullptr && Showing()) window_->InvalidateRect(VisibleRect());
}

void Control::Repaint() {
  if (window_ == nullptr || !Showing()) return;
  // What is about to be composed need not be composed again at the next idle moment.
  CollectTree(WindowOrigin(), VisibleRect(), nullptr);
  window_->RepaintRect(VisibleRect());
}

void Control::Paint(Bitmap&, const Rect&, Point) const {}

void Control::CollectChanges(Point, const Rect&, std::vector<Rect>*) {}

void Control::PaintTree(Bitmap& target, const Rect& clip, Point origin) const {
  const Rect own = Rect{origin.x, origin.y, bounds_.w, bounds_.h}.Intersect(clip);
  if (own.empty()) return;
  Paint(target, own, origin);
  for (const Control* child : children_) {
    if (!child->visible_) continue;
    child->PaintTree(target, own, Point{origin.x + child->bounds_.x, origin.y + child->bounds_.y});
  }
}

void Control::CollectTree(Point origin, const Rect& clip, std::vector<Rect>* out) {
  const Rect own = Rect{origin.x, origin.y, bounds_.w, bounds_.h}.Intersect(clip);
  const bool shown = visible_ && !own.empty();
  CollectChanges(origin, own, shown ? out : nullptr);
  for (Control* child : children_) {
    child->CollectTree(Point{origin.x + child->bounds_.x, origin.y + child->bounds_.y}, own,
                       shown ? out : nullptr);
  }
}

Control* Control::HitTest(Point p, Point origin) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* child = *it;
    if (!child->visible_) continue;
    const Point co{origin.x + child->bounds_.x, origin.y + child->bounds_.y};
    if (Rect{co.x, co.y, child->bounds_.w, child->bounds_.h}.Contains(p)) {
      return child->HitTest(p, co);
    }
  }
  return this;
}

Panel::Panel(Control* parent, Rect bounds, Bevel bevel, int bevel_width, Colour colour)
    : Control(parent, bounds), bevel_(bevel), bevel_width_(bevel_width), colour_(colour) {}

void Panel::SetBevel(Bevel bevel, int width) {
  bevel_ = bevel;
  bevel_width_ = width;
  Invalidate();
}

void Panel::SetColour(Colour colour) {
  colour_ = colour;
  Invalidate();
}

void Panel::Paint(Bitmap& target, const Rect& clip, Point origin) const {
  target.Fill(clip, colour_);
  if (bevel_ == Bevel::kNone) return;
  const Colour light = bevel_ == Bevel::kRaised ? kHighlight : kShadow;
  const Colour dark = bevel_ == Bevel::kRaised ? kShadow : kHighlight;
  // Ring i, outermost first: the light edge runs along the top and down the left, stopping one
  // pixel short of the far corners, which belong to the dark edge on the right and bottom.
  const int rings = std::min({bevel_width_, bounds().w / 2, bounds().h / 2});
  for (int i = 0; i < rings; ++i) {
    const int l = origin.x + i, t = origin.y + i;
    const int w = bounds().w - 2 * i, h = bounds().h - 2 * i;
    target.Fill(Rect{l, t, w - 1, 1}.Intersect(clip), light);
    target.Fill(Rect{l, t, 1, h - 1}.Intersect(clip), light);
    target.Fill(Rect{l + w - 1, t, 1, h}.Intersect(clip), dark);
    target.Fill(Rect{l, t + h - 1, w, 1}.Intersect(clip), dark);
  }
}

ImageControl::ImageControl(Control* parent, Rect bounds) : Control(parent, bounds) {}

void ImageControl::SetPicture(PictureSource source) {
  bitmap_ = Bitmap();
  source_ = std::move(source);
  Invalidate();
}

bool ImageControl::TakePicture() const {
  if (!source_) return false;
  const PictureSource source = std::move(source_);
  source_ = nullptr;
  bitmap_.Borrow(source());
  return true;
}

void ImageControl::Paint(Bitmap& target, const Rect& clip, Point origin) const {
  // Painted now, all that shows of it: the change the borrowing marks needs no second pass.
  if (TakePicture()) bitmap_.TakeDirty();
  const Rect r = Rect{origin.x, origin.y, bitmap_.width(), bitmap_.height()}.Intersect(clip);
  for (int y = r.y; y < r.bottom(); ++y) {
    const Colour* src = bitmap_.Row(y - origin.y) + (r.x - origin.x);
    std::copy_n(src, r.w, target.Row(y) + r.x);
  }
}

void ImageControl::CollectChanges(Point origin, const Rect& clip, std::vector<Rect>* out) {
  const Rect changed = bitmap_.TakeDirty();
  if (out == nullptr || changed.empty()) return;
  const Rect r = changed.Translated(origin.x, origin.y).Intersect(clip);
  if (!r.empty()) out->push_back(r);
}

}  // namespace vantora::platform
