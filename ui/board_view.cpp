// Painting the board's cells and turning the pointer into cells.
#include "ui/board_view.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using platform::Rect;

namespace {

platform::Colour ToColour(engine::Rgb c) { return assets::Rgb(c.r, c.g, c.b); }

// Cells count from 1 and the result is in the picture's own pixels, so cell {3, 2} gives x 64, y
// 32, 32 pixels each way. Callers add the origin themselves.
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
    // Negative points have to be dropped before CellAt, which would truncate x = -5 to column 1
    // and report a press there.
    if (e.button != platform::MouseButton::kLeft || e.x < 0 || e.y < 0) return;
    if (on_press) on_press(CellAt(e.x, e.y));
  };
  image_.on_mouse_move = [this](const platform::MouseEvent& e) {
    if (on_hover) on_hover(CellAt(e.x, e.y));
  };
}

// The inverse of CellRect: point (100, 31) gives 100 / 32 + 1 = 4 and 31 / 32 + 1 = 1, cell {4,
// 1}.
engine::Pos BoardView::CellAt(int x, int y) { return {x / kCell + 1, y / kCell + 1}; }

void BoardView::Prepare() { image_.painted.Clear(); }

void BoardView::DrawCell(int i, int j, const engine::CellLook& look) {
  switch (look.kind) {
    case engine::CellLook::Kind::kBlock: {
      // Both lists keep one frame order; the symbols tell the colours apart by shape as well.
      const ListId blocks = context_.options.symbols() ? ListId::kBlocksSymbols : ListId::kBlocks;
      const assets::ImageList& list = context_.assets.List(blocks);
      // A frame outside the list paints nothing, and the cell keeps what it showed before.
      if (look.frame >= 0 && look.frame < list.FrameCount()) {
        image_.painted.DrawBlock({i, j}, list.frames[static_cast<std::size_t>(look.frame)]);
      }
      break;
    }
    case engine::CellLook::Kind::kEmpty:
      image_.painted.PaintEmpty({i, j}, ToColour(look.fill), ToColour(engine::kEmptyBorder));
      break;
    case engine::CellLook::Kind::kNothing:
      break;
  }
}

void BoardView::ClearCell(engine::Pos cell) { image_.painted.ClearCell(cell); }

void BoardView::SetCursor(std::optional<engine::Pos> cell) {
  if (cell == image_.cursor) return;
  // The cell being left must be queued before the cursor is overwritten, or its old frame would
  // stay on the screen.
  if (image_.cursor) image_.cursor_changes.push_back(CellRect(*image_.cursor));
  if (cell) image_.cursor_changes.push_back(CellRect(*cell));
  image_.cursor = cell;
}

void BoardView::Picture::Paint(platform::Bitmap& target, const Rect& clip,
                               platform::Point origin) const {
  painted.PaintInto(target, clip, origin);
  if (!cursor) return;
  // The unclipped cell is kept beside the clipped one because frame pixels are counted from the
  // cell's corner. With the cell at x 8 and a clip starting at x 20, the first column drawn is
  // frame column 12.
  const Rect cell = CellRect(*cursor).Translated(origin.x, origin.y);
  const Rect r = cell.Intersect(clip);
  for (int y = r.y; y < r.bottom(); ++y) {
    platform::Colour* row = target.Row(y);
    for (int x = r.x; x < r.right(); ++x) {
      const assets::Pixel p = frame_.At(x - cell.x, y - cell.y);
      // Fully transparent pixels leave the painted cell showing; any other pixel replaces it
      // without blending.
      if (assets::AlphaOf(p) != 0) row[x] = p;
    }
  }
}

void BoardView::Picture::CollectChanges(platform::Point origin, const Rect& clip,
                                        std::vector<Rect>* out) {
  const Rect changed = painted.TakeDirty().Translated(origin.x, origin.y).Intersect(clip);
  if (out != nullptr && !changed.empty()) out->push_back(changed);
  if (out != nullptr) {
    for (const Rect& changed : cursor_changes) {
      const Rect r = changed.Translated(origin.x, origin.y).Intersect(clip);
      if (!r.empty()) out->push_back(r);
    }
  }
  // Emptied even when `out` is null, so a change is handed out at most once.
  cursor_changes.clear();
}

void BoardView::DrawNextLabel() {
  const assets::ImageList& captions = widgets::CaptionList(context_.assets, context_.language);
  // A caption list too short to hold the label draws nothing.
  if (assets::kFrameNextLabel < captions.FrameCount()) {
    image_.painted.DrawOver(captions.frames[assets::kFrameNextLabel], 425, 1);
  }
}

}  // namespace vantora::ui
