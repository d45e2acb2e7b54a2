// The board picture alone: what a cell's look paints, and the pointer turned into cells.
#include "ui/board_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/catalogue.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using engine::CellLook;
using platform::MouseButton;

class BoardViewTest : public PartFixture {
 protected:
  // The window pixel of point (x, y) of cell (i, j).
  static int X(int i, int x = 0) { return BoardView::kLeft + 32 * (i - 1) + x; }
  static int Y(int j, int y = 0) { return BoardView::kTop + 32 * (j - 1) + y; }
};

TEST_F(BoardViewTest, ACellShowsItsLookAndBlocksComeFromTheListTheSymbolsPick) {
  BoardView view(&host(), context());
  view.Prepare();
  const CellLook block{CellLook::Kind::kBlock, 7, {}};
  for (bool symbols : {false, true}) {
    SCOPED_TRACE(symbols);
    options().set_symbols(symbols);
    view.DrawCell(3, 2, block);
    view.Repaint();
    const ListId list = symbols ? ListId::kBlocksSymbols : ListId::kBlocks;
    EXPECT_TRUE(Shows(Shot(), X(3), Y(2), assets().List(list).frames[7], /*opaque_only=*/true));
  }
  // An empty cell: its fill inside a one-pixel border, drawn over whatever was there.
  view.DrawCell(3, 2, CellLook{CellLook::Kind::kEmpty, 0, engine::kLaneEmptyFill});
  view.Repaint();
  const assets::Image shot = Shot();
  EXPECT_EQ(shot.At(X(3, 16), Y(2, 16)), assets::Rgb(0, 31, 15));
  for (int k : {0, 16, 31}) {
    EXPECT_EQ(shot.At(X(3, k), Y(2)), assets::Rgb(63, 63, 63)) << k;
    EXPECT_EQ(shot.At(X(3, k), Y(2, 31)), assets::Rgb(63, 63, 63)) << k;
    EXPECT_EQ(shot.At(X(3), Y(2, k)), assets::Rgb(63, 63, 63)) << k;
    EXPECT_EQ(shot.At(X(3, 31), Y(2, k)), assets::Rgb(63, 63, 63)) << k;
  }
  // Cleared, the cell is black as before anything was drawn.
  view.ClearCell({3, 2});
  view.Repaint();
  EXPECT_EQ(Shot().At(X(3), Y(2)), assets::Rgb(0, 0, 0));
  EXPECT_EQ(Shot().At(X(3, 16), Y(2, 16)), assets::Rgb(0, 0, 0));
}

TEST_F(BoardViewTest, TheNextLabelFollowsTheLanguage) {
  BoardView view(&host(), context());
  view.Prepare();
  for (Language l : {Language::kRussian, Language::kEnglish}) {
    context().language = l;
    view.DrawNextLabel();
    view.Repaint();
    const ListId list = l == Language::kEnglish ? ListId::kEnglish : ListId::kRussian;
    EXPECT_TRUE(ShowsFrame(Shot(), BoardView::kLeft + 425, BoardView::kTop + 1, assets().List(list),
                           assets::kFrameNextLabel));
  }
}

// The pointer over the picture is a cell; only the left button presses, a cell at a time.
TEST_F(BoardViewTest, ThePointerBecomesCells) {
  BoardView view(&host(), context());
  view.Prepare();
  std::vector<engine::Pos> pressed, hovered;
  view.on_press = [&pressed](engine::Pos p) { pressed.push_back(p); };
  view.on_hover = [&hovered](engine::Pos p) { hovered.push_back(p); };
  Move(X(1), Y(1));
  Move(X(1, 31), Y(16, 31));
  Move(X(16, 31), Y(2));
  Press(MouseButton::kRight, X(5, 3), Y(6, 3));
  Release(MouseButton::kRight, X(5, 3), Y(6, 3));
  Press(MouseButton::kLeft, X(5, 3), Y(6, 3));
  Release(MouseButton::kLeft, X(5, 3), Y(6, 3));
  Press(MouseButton::kLeft, X(16, 31), Y(16, 31));
  Release(MouseButton::kLeft, X(16, 31), Y(16, 31));
  Pump();
  EXPECT_EQ(pressed, (std::vector<engine::Pos>{{5, 6}, {16, 16}}));
  ASSERT_GE(hovered.size(), 3u);
  EXPECT_EQ(hovered[0], (engine::Pos{1, 1}));
  EXPECT_EQ(hovered[1], (engine::Pos{1, 16}));
  EXPECT_EQ(hovered[2], (engine::Pos{16, 2}));
  // A point left of or above the picture truncates toward its first column or row.
  EXPECT_EQ(BoardView::CellAt(-31, -1), (engine::Pos{1, 1}));
  EXPECT_EQ(BoardView::CellAt(-32, 32), (engine::Pos{0, 2}));
}

}  // namespace
}  // namespace vantora::ui::testing
