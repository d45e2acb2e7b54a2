// The board picture of the main window ("i1"): 16 x 16 cells of 32 pixels, painted cell by cell
// exactly when the rules paint, kept between paints (board_picture.h), and the board cursor's
// frame laid over it. It turns the pointer into board cells; what a cell means is the game's
// business.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/board.h"
#include "engine/cell_look.h"
#include "platform/control.h"
#include "ui/board_picture.h"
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

  // The cursor's frame over `cell`, or over no cell. The frame is laid over the picture as it is
  // put on the screen and never enters the painted cells, so the cell under it keeps what the
  // rules painted; shown at the next idle moment, or with the next Repaint.
  void SetCursor(std::optional<engine::Pos> cell);
  const std::optional<engine::Pos>& cursor() const { return image_.cursor; }

  // A left press on the picture, at its cell.
  std::function<void(engine::Pos)> on_press;
  // The pointer moved over the picture, onto its cell.
  std::function<void(engine::Pos)> on_hover;

 private:
  // The painted board, and the cursor's frame over it in the composed window only.
  class Picture : public platform::Control {
   public:
    Picture(platform::Control* parent, platform::Rect bounds, const assets::Image& frame)
        : platform::Control(parent, bounds), frame_(frame) {}

    BoardPicture painted;
    std::optional<engine::Pos> cursor;
    // Cells, in the picture's pixels, whose cursor frame came or went since the last compose.
    std::vector<platform::Rect> cursor_changes;

   protected:
    void Paint(platform::Bitmap& target, const platform::Rect& clip,
               platform::Point origin) const override;
    void CollectChanges(platform::Point origin, const platform::Rect& clip,
                        std::vector<platform::Rect>* out) override;

   private:
    const assets::Image& frame_;
  };

  widgets::Context& context_;
  Picture image_;
};

}  // namespace vantora::ui
