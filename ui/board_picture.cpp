// The board's picture as each cell's paints, composed into pixels only when shown.
#include "ui/board_picture.h"

#include <algorithm>

namespace vantora::ui {

using platform::Bitmap;
using platform::Colour;
using platform::Rect;

namespace {

constexpr Colour kBlack = assets::Rgb(0, 0, 0);

// The pixel count is checked too, because Hides indexes both images by one running index.
bool IsCellSized(const assets::Image& image) {
  return image.width == BoardPicture::kCell && image.height == BoardPicture::kCell &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

// Whether `newer` drawn over `older` hides every pixel of it.
bool Hides(const assets::Image& newer, const assets::Image& older) {
  for (std::size_t k = 0; k < older.pixels.size(); ++k) {
    if (assets::AlphaOf(older.pixels[k]) != 0 && assets::AlphaOf(newer.pixels[k]) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

void PaintEmptyCell(Bitmap& target, int left, int top, Colour fill, Colour border) {
  // Both are the last pixels inside the cell: at left 32, right is 63 and the fill covers columns
  // 33 to 62.
  const int right = left + BoardPicture::kCell - 1;
  const int bottom = top + BoardPicture::kCell - 1;
  target.Fill(Rect{left + 1, top + 1, BoardPicture::kCell - 2, BoardPicture::kCell - 2}, fill);
  target.SetPenColour(border);
  target.MoveTo(left, top);
  target.LineTo(left, bottom);
  target.LineTo(right, bottom);
  target.LineTo(right, top);
  target.LineTo(left, top);
}

// Cells hold indexes into tiles_, so cells, tiles and the free list are reset together.
void BoardPicture::Clear() {
  cells_.fill(Cell{});
  tiles_.clear();
  free_tiles_.clear();
  dirty_ = Rect{0, 0, kPixels, kPixels};
}

void BoardPicture::ClearCell(engine::Pos cell) {
  Cell& c = At(cell);
  // Must precede the reset, which sets tile to -1 and would lose the slot before it reached the
  // free list.
  DropPixels(c);
  c = Cell{};
  dirty_ = dirty_.Union(RectOf(cell));
}

void BoardPicture::PaintEmpty(engine::Pos cell, Colour fill, Colour border) {
  // The look covers every pixel of the cell: nothing painted before shows through.
  Cell& c = At(cell);
  DropPixels(c);
  c = Cell{.empty_look = true, .fill = fill, .border = border};
  dirty_ = dirty_.Union(RectOf(cell));
}

void BoardPicture::DrawBlock(engine::Pos cell, const assets::Image& frame) {
  Cell& c = At(cell);
  // A frame stays a mere pointer only while the one block slot can describe the cell. If the older
  // block would show through the frame's holes, both are needed, so they are merged into pixels.
  if (c.tile < 0 && IsCellSized(frame) &&
      (c.block == nullptr || (IsCellSized(*c.block) && Hides(frame, *c.block)))) {
    c.block = &frame;
  } else {
    OwnPixels(c).DrawImage(frame, 0, 0);
  }
  dirty_ = dirty_.Union(RectOf(cell));
}

void BoardPicture::DrawOver(const assets::Image& picture, int x, int y) {
  const Rect area =
      Rect{x, y, picture.width, picture.height}.Intersect(Rect{0, 0, kPixels, kPixels});
  if (area.empty()) return;
  for (int j = area.y / kCell; j <= (area.bottom() - 1) / kCell; ++j) {
    for (int i = area.x / kCell; i <= (area.right() - 1) / kCell; ++i) {
      // The offset is relative to the cell and may be negative: a picture at x 425 is drawn at 9
      // in column 13 and at -23 in column 14.
      OwnPixels(cells_[j * kCells + i]).DrawImage(picture, x - kCell * i, y - kCell * j);
    }
  }
  dirty_ = dirty_.Union(area);
}

void BoardPicture::Render(const Cell& c, Bitmap& out) const {
  if (c.tile >= 0) {
    const Bitmap& own = tiles_[static_cast<std::size_t>(c.tile)];
    for (int y = 0; y < kCell; ++y) std::copy_n(own.Row(y), kCell, out.Row(y));
    return;
  }
  if (c.empty_look) {
    PaintEmptyCell(out, 0, 0, c.fill, c.border);
  } else {
    out.Clear(kBlack);
  }
  if (c.block != nullptr) out.DrawImage(*c.block, 0, 0);
}

Bitmap& BoardPicture::OwnPixels(Cell& c) {
  if (c.tile < 0) {
    Bitmap pixels(kCell, kCell);
    // Rendered while tile is still -1, so the look and block are composed rather than a tile read.
    // The block then lives in the pixels and its pointer is dropped.
    Render(c, pixels);
    if (!free_tiles_.empty()) {
      c.tile = free_tiles_.back();
      free_tiles_.pop_back();
      tiles_[static_cast<std::size_t>(c.tile)] = std::move(pixels);
    } else {
      c.tile = static_cast<int>(tiles_.size());
      tiles_.push_back(std::move(pixels));
    }
    c.block = nullptr;
  }
  // The reference holds only until tiles_ next grows.
  return tiles_[static_cast<std::size_t>(c.tile)];
}

void BoardPicture::DropPixels(Cell& c) {
  if (c.tile < 0) return;
  // The slot stays, emptied, so that other cells' indexes remain valid.
  tiles_[static_cast<std::size_t>(c.tile)] = Bitmap();
  free_tiles_.push_back(c.tile);
  c.tile = -1;
}

void BoardPicture::PaintInto(Bitmap& target, const Rect& clip, platform::Point origin) const {
  // Moves the clip into picture coordinates: with origin x 10, a clip starting at 50 starts at 40
  // here, which is column 1, scratch pixel 8.
  const Rect area = clip.Translated(-origin.x, -origin.y).Intersect(Rect{0, 0, kPixels, kPixels});
  if (area.empty()) return;
  for (int j = area.y / kCell; j <= (area.bottom() - 1) / kCell; ++j) {
    for (int i = area.x / kCell; i <= (area.right() - 1) / kCell; ++i) {
      const Rect cell = Rect{kCell * i, kCell * j, kCell, kCell}.Intersect(area);
      Render(cells_[j * kCells + i], scratch_);
      for (int y = cell.y; y < cell.bottom(); ++y) {
        // Copies through raw row pointers, so the clip must lie within the target.
        std::copy_n(scratch_.Row(y - kCell * j) + (cell.x - kCell * i), cell.w,
                    target.Row(origin.y + y) + origin.x + cell.x);
      }
    }
  }
}

Rect BoardPicture::TakeDirty() {
  const Rect r = dirty_;
  // Starts the next box empty, so that later unions cover only new paints.
  dirty_ = Rect{};
  return r;
}

}  // namespace vantora::ui
