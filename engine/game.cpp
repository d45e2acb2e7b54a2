// The game object and the painting of cells.
#include "engine/game.h"

#include "engine/cell_look.h"

namespace vantora::engine {

Game::Game(GameView& view, Rng& rng, const Options& options)
    : view_(view), rng_(rng), options_(options) {}

void Game::DrawCell(int i, int j) {
  const CellLook look = LookOfCell(state_.board, i, j, options_.show_next());
  if (look.kind != CellLook::Kind::kNothing) view_.DrawCell(i, j, look);
}

void Game::DrawAllCells() {
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) DrawCell(i, j);
  }
}

void Game::PaintCells(std::initializer_list<Pos> cells) {
  for (Pos p : cells) DrawCell(p.i, p.j);
}

}  // namespace vantora::engine
