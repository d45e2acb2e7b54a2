// The board's picture, 16 x 16 cells of 32 pixels, kept as what was painted on each cell rather
// than as its pixels. The board is painted cell by cell and keeps every paint until the next
// (a block's transparent corners show what lay under it, a hidden next block its old picture), so
// each cell is black or an empty cell's look, with at most one block over it: a later block that
// covers all of an earlier one's pixels takes its place. Only a cell painted some other way (the
// next label runs across three of them) keeps pixels of its own. Composed, it gives exactly the
// pixels a bitmap painted the same way would hold, without the megabyte such a bitmap takes.
#pragma once

#include <array>
#include <vector>

#include "assets/image.h"
#include "engine/board.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace vantora::ui {

// An empty cell's look, its fill inside a one-pixel border, at (left, top) of `target`.
void PaintEmptyCell(platform::Bitmap& target, int left, int top, platform::Colour fill,
                    platform::Colour border);

class BoardPicture {
 public:
  static constexpr int kCells = 16;
  static constexpr int kCell = 32;
  static constexpr int kPixels = kCells * kCell;

  BoardPicture() { Clear(); }

  // Every cell black.
  void Clear();
  void ClearCell(engine::Pos cell);
  void PaintEmpty(engine::Pos cell, platform::Colour fill, platform::Colour border);
  // `frame` over the cell: its pixels with alpha 0 keep what was there.
  // REQUIRES: `frame` outlives the picture and never changes (the asset set's frames do).
  void DrawBlock(engine::Pos cell, const assets::Image& frame);
  // Any opaque picture with its top-left corner at (x, y), across whichever cells it covers.
  void DrawOver(const assets::Image& picture, int x, int y);

  // Composes the pixels inside `clip` (the target's coordinates) into `target`, whose point
  // `origin` is the picture's top-left corner.
  void PaintInto(platform::Bitmap& target, const platform::Rect& clip,
                 platform::Point origin) const;
  // The bounding box of what was painted since the last call; empties it.
  platform::Rect TakeDirty();

  // How many cells keep pixels of their own.
  int cells_with_pixels() const { return static_cast<int>(tiles_.size()) - free_tiles_count(); }

 private:
  struct Cell {
    bool empty_look = false;  // else black
    platform::Colour fill = 0;
    platform::Colour border = 0;
    const assets::Image* block = nullptr;  // over the look
    int tile = -1;                         // or pixels of its own, in tiles_
  };

  Cell& At(engine::Pos cell) { return cells_[(cell.j - 1) * kCells + (cell.i - 1)]; }
  static platform::Rect RectOf(engine::Pos cell) {
    return platform::Rect{kCell * (cell.i - 1), kCell * (cell.j - 1), kCell, kCell};
  }
  // Paints what `cell` holds into `out`, a 32 x 32 bitmap.
  void Render(const Cell& cell, platform::Bitmap& out) const;
  // Gives the cell pixels of its own, holding what it shows.
  platform::Bitmap& OwnPixels(Cell& cell);
  void DropPixels(Cell& cell);
  int free_tiles_count() const { return static_cast<int>(free_tiles_.size()); }

  std::array<Cell, kCells * kCells> cells_;
  std::vector<platform::Bitmap> tiles_;
  std::vector<int> free_tiles_;
  mutable platform::Bitmap scratch_{kCell, kCell};  // where PaintInto renders a cell
  platform::Rect dirty_;
};

}  // namespace vantora::ui
