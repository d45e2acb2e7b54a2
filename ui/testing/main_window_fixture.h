// The main window's test fixture: the whole program on the null platform, with a board that
// takes a push, the cursor frame's look and what a push changes.
#pragma once

#include <initializer_list>
#include <vector>

#include "assets/catalogue.h"
#include "engine/testing/test_board.h"
#include "ui/board_view.h"
#include "ui/testing/ui_fixture.h"

namespace vantora::ui::testing {

class MainWindowTest : public GameFixture {
 protected:
  // Lanes full, the field empty but for a colour-1 block at (7, 10): a push at (7, 3) is taken.
  void SetBoardWithAPush() {
    engine::Board board = engine::testing::LanesBoard();
    board.at(7, 10) = engine::testing::Block(1);
    SetBoard(board);
  }
  // Whether the shot shows the cursor's frame, white, round board cell (i, j).
  bool FrameShownAt(const assets::Image& shot, int i, int j) {
    const int x0 = BoardView::kLeft + 32 * (i - 1), y0 = BoardView::kTop + 32 * (j - 1);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (assets::CursorFrameCovers(x, y) &&
            shot.At(x0 + x, y0 + y) != assets::Rgb(255, 255, 255)) {
          return false;
        }
      }
    }
    return true;
  }
  // Taps each key on the main window.
  void TapAll(std::initializer_list<platform::Key> keys) {
    for (platform::Key key : keys) Tap(key);
  }
  // Every cell's colour, and the field's directions: what a push changes, without the lane
  // marks a preview leaves.
  static std::vector<int> PushOutcome(const engine::Board& board) {
    std::vector<int> out;
    for (int i = 1; i <= engine::kBoardSize; ++i) {
      for (int j = 1; j <= engine::kBoardSize; ++j) {
        out.push_back(engine::ColourCode(board.at(i, j)));
        if (engine::IsInField(i, j)) out.push_back(engine::DirectionCode(board.at(i, j)));
      }
    }
    return out;
  }
};

}  // namespace vantora::ui::testing
