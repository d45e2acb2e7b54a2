// The board picture of the main window ("i1"): 16 x 16 cells of 32 pixels, painted cell by cell
// exactly when the rules paint, kept between paints. It turns the pointer into board cells;
// what a cell means is the game's business.
#pragma once

#include <functional>

#include "engine/board.h"
#include "engine/cell_look.h"
#include "platform/control.h"
#include "widgets/context.h"

namespace vantora::ui {

class BoardView {
 public:
  static constexpr int kLeft = 8;  // in the main window
  static constexpr int kTop = 8;
  static constexpr int kPixels = 512;
  static constexpr int kCell = 32;

  // `context` must outlive the view.
  BoardView(platform::Control* parent, widgets::Context& context);

  // Board cell under a point of the picture; a point up to 31 pixels left of or above the
  // picture still counts as its first column or row, as integer division truncates.
  static engine::Pos CellAt(int x, int y);

  // The first activation's surface: 512 x 512 black.
  void Prepare();
  // Paints a cell as its look says, the blocks from the list "Symbols" picks; shown on the next
  // Repaint.
  void DrawCell(int i, int j, const engine::CellLook& look);
  // Paints a cell black, as it was before anything was drawn there.
  void ClearCell(engine::Pos cell);
  // The "next" label above the next-block cell, in the language in force.
  void DrawNextLabel();
  void Repaint() { image_.Repaint(); }

  // A left press on the picture, at its cell.
  std::function<void(engine::Pos)> on_press;
  // The pointer moved over the picture, onto its cell.
  std::function<void(engine::Pos)> on_hover;

 private:
  widgets::Context& context_;
  platform::ImageControl image_;
};

}  // namespace vantora::ui
