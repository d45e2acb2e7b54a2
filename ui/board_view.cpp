// Painting the board's cells and turning the pointer into cells.
#include "ui/board_view.h"

#include "assets/catalogue.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using platform::Rect;

namespace {

platform::Colour ToColour(engine::Rgb c) { return assets::Rgb(c.r, c.g, c.b); }

}  // namespace

BoardView::BoardView(platform::Control* parent, widgets::Context& context)
    : context_(context), image_(parent, Rect{kLeft, kTop, kPixels, kPixels}) {
  image_.on_mouse_down = [this](const platform::MouseEvent& e) {
    if (e.button != platform::MouseButton::kLeft || e.x < 0 || e.y < 0) return;
    if (on_press) on_press(CellAt(e.x, e.y));
  };
  image_.on_mouse_move = [this](const platform::MouseEvent& e) {
    if (on_hover) on_hover(CellAt(e.x, e.y));
  };
}

engine::Pos BoardView::CellAt(int x, int y) { return {x / kCell + 1, y / kCell + 1}; }

void BoardView::Prepare() {
  image_.bitmap().SetSize(kPixels, kPixels);
  image_.bitmap().Clear(assets::Rgb(0, 0, 0));
}

void BoardView::DrawCell(int i, int j, const engine::CellLook& look) {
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
    case engine::CellLook::Kind::kNothing:
      break;
  }
}

void BoardView::ClearCell(engine::Pos cell) {
  image_.bitmap().Fill(Rect{kCell * (cell.i - 1), kCell * (cell.j - 1), kCell, kCell},
                       assets::Rgb(0, 0, 0));
}

void BoardView::DrawNextLabel() {
  image_.bitmap().Draw(widgets::CaptionList(context_.assets, context_.language),
                       assets::kFrameNextLabel, 425, 1);
}

}  // namespace vantora::ui
