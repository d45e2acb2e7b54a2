// Points and rectangles in pixels of the game's own coordinates (never the scaled screen's).
#pragma once

#include <algorithm>

namespace vantora::platform {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Left, top, width and height; the right and bottom edges are exclusive, as in a GDI fill.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  static constexpr Rect FromLTRB(int left, int top, int right, int bottom) {
    return Rect{left, top, right - left, bottom - top};
  }
  constexpr int right() const { return x + w; }
  constexpr int bottom() const { return y + h; }
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr bool Contains(Point p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
  }
  constexpr Rect Translated(int dx, int dy) const { return Rect{x + dx, y + dy, w, h}; }
  constexpr Rect Intersect(const Rect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return Rect{};
    return Rect{l, t, r - l, b - t};
  }
  // The smallest rectangle holding both; an empty side is ignored.
  constexpr Rect Union(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return FromLTRB(std::min(x, o.x), std::min(y, o.y), std::max(right(), o.right()),
                    std::max(bottom(), o.bottom()));
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace vantora::platform
