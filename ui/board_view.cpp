// Painting the board's cells and turning the pointer into cells.
#include "ui/board_view.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using platform::Rect;

namespace {

platform::Colour ToColour(engine::Rgb c) { return assets::Rgb(c.r, c.g, c.b); }

// Cells count from 1 and pixels from 0, so cell (3, 2) starts at x 64, y 32. The result is in the
// picture's own pixels; callers add the origin.
Rect CellRect(engine::Pos cell) {
  return Rect{BoardView::kCell * (cell.i - 1), BoardView::kCell * (cell.j - 1), BoardView::kCell,
              BoardView::kCell};
}

}  // namespace

BoardView::BoardView(platform::Control* parent, widgets::Context& context)
    : context_(context),
      image_(parent, Rect{kLeft, kTop, kPixels, kPixels},
             context.assets.List(ListId::kBoardCursor).frames[0]) {
  image_.on_mouse_down = [this](const platform::MouseEvent& e) {
    // CellAt would turn x = -5 into column 1, so a press left of or above the picture has to be
    // dropped before the conversion.
    if (e.button != platform::MouseButton::kLeft || e.x < 0 || e.y < 0) return;
    if (on_press) on_press(CellAt(e.x, e.y));
  };
  image_.on_mouse_move = [this](const platform::MouseEvent& e) {
    // Moves get no such check, so the listener must cope with cells outside 1..16: x = 512 would
    // give column 17.
    if (on_hover) on_hover(CellAt(e.x, e.y));
  };
}

engine::Pos BoardView::CellAt(int x, int y) { return {x / kCell + 1, y / kCell + 1}; }

void BoardView::Prepare() {
  image_.bitmap().SetSize(kPixels, kPixels);
  image_.bitmap().Clear(assets::Rgb(0, 0, 0));
}

void BoardView::DrawCell(int i, int j, const engine::CellLook& look) {
  // All four edges are inclusive: cell 3 runs from pixel 64 to 95.
  const int left = kCell * i - kCell;
  const int top = kCell * j - kCell;
  const int right = kCell * i - 1;
  const int bottom = kCell * j - 1;
  platform::Bitmap& b = image_.bitmap();
  switch (look.kind) {
    case engine::CellLook::Kind::kBlock: {
      // Both lists keep one frame order; the symbols tell the colours apart by shape as well.
      const ListId blocks = context_.options.symbols() ? ListId::kBlocksSymbols : ListId::kBlocks;
      b.Draw(context_.assets.List(blocks), look.frame, left, top);
      break;
    }
    case engine::CellLook::Kind::kEmpty:
      b.Fill(Rect{left + 1, top + 1, kCell - 2, kCell - 2}, ToColour(look.fill));
      b.SetPenColour(ToColour(engine::kEmptyBorder));
      b.MoveTo(left, top);
      b.LineTo(left, bottom);
      b.LineTo(right, bottom);
      b.LineTo(right, top);
      b.LineTo(left, top);
      break;
    // Whatever was painted here before stays; blackening a cell takes ClearCell.
    case engine::CellLook::Kind::kNothing:
      break;
  }
}

void BoardView::ClearCell(engine::Pos cell) {
  image_.bitmap().Fill(CellRect(cell), assets::Rgb(0, 0, 0));
}

void BoardView::SetCursor(std::optional<engine::Pos> cell) {
  if (cell == image_.cursor) return;
  // Both cells must be composed again, the old one to lose the frame and the new one to gain it.
  if (image_.cursor) image_.cursor_changes.push_back(CellRect(*image_.cursor));
  if (cell) image_.cursor_changes.push_back(CellRect(*cell));
  image_.cursor = cell;
}

void BoardView::Picture::Paint(platform::Bitmap& target, const Rect& clip,
                               platform::Point origin) const {
  // The picture goes first, as the frame is laid over it in the target.
  ImageControl::Paint(target, clip, origin);
  if (!cursor) return;
  const Rect cell = CellRect(*cursor).Translated(origin.x, origin.y);
  const Rect r = cell.Intersect(clip);
  for (int y = r.y; y < r.bottom(); ++y) {
    platform::Colour* row = target.Row(y);
    for (int x = r.x; x < r.right(); ++x) {
      // Offsets count from the whole cell, not the clipped part: with 10 columns clipped off the
      // left, reading starts at frame column 10.
      const assets::Pixel p = frame_.At(x - cell.x, y - cell.y);
      // Pixels of zero alpha let the cell show through; the others replace it without blending.
      if (assets::AlphaOf(p) != 0) row[x] = p;
    }
  }
}

void BoardView::Picture::CollectChanges(platform::Point origin, const Rect& clip,
                                        std::vector<Rect>* out) {
  ImageControl::CollectChanges(origin, clip, out);
  if (out != nullptr) {
    for (const Rect& changed : cursor_changes) {
      const Rect r = changed.Translated(origin.x, origin.y).Intersect(clip);
      if (!r.empty()) out->push_back(r);
    }
  }
  // Emptied even when `out` is null, so each change is reported at most once.
  cursor_changes.clear();
}

void BoardView::DrawNextLabel() {
  // Painted into the kept bitmap, so a change of language shows only after another call.
  image_.bitmap().Draw(widgets::CaptionList(context_.assets, context_.language),
                       assets::kFrameNextLabel, 425, 1);
}

}  // namespace vantora::ui
