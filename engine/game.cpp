// The game's verbs over its own state, and the painting of cells.
#include "engine/game.h"

#include "engine/cell_look.h"
#include "engine/rules.h"

namespace vantora::engine {

// Joins the rules, free functions that work on a Play, to a Game that owns the state they change.
// Hovering, pushing, undoing and dealing are forwarded with play_, while loading, clearing and
// disabling undo write state_ directly. Painting goes through DrawCell, which drops a look of kind
// kNothing before it reaches the view.
void DrawCell(const Play& play, int i, int j) {
  const CellLook look = LookOfCell(play.state.board, i, j, play.options.show_next());
  if (look.kind != CellLook::Kind::kNothing) play.view.DrawCell(i, j, look);
}

void DrawAllCells(const Play& play) {
  for (int i = 1; i <= kBoardSize; ++i) {
    for (int j = 1; j <= kBoardSize; ++j) DrawCell(play, i, j);
  }
}

Game::Game(GameView& view, Rng& rng, const Options& options) : play_{state_, view, rng, options} {}

// play_ is bound to this game's own copy, so playing on leaves `start` as it was.
Game::Game(GameView& view, Rng& rng, const Options& options, const GameState& start)
    : state_(start), play_{state_, view, rng, options} {}

// Without `engine::` the name would find this member, which takes no Play.
void Game::DrawCell(int i, int j) { engine::DrawCell(play_, i, j); }
void Game::DrawAllCells() { engine::DrawAllCells(play_); }
void Game::HoverAt(Pos cell) { engine::HoverAt(play_, cell); }
void Game::ClearHover() { engine::ClearHover(play_); }
PushResult Game::PushAt(Pos cell) { return engine::PushAt(play_, cell); }
bool Game::Undo() { return engine::Undo(play_); }

void Game::NewGame() { DealNewGame(play_); }

void Game::NewGame(int colours) {
  // Set before the deal, which draws the lanes from this count.
  state_.colour_count = colours;
  DealNewGame(play_);
}

void Game::Restore(const Position& position) {
  state_.board = position.board;
  // Set applies the floors: a level of 0 becomes 1, a score of -5 becomes 0.
  state_.level.Set(position.level);
  state_.score.Set(position.score);
  state_.colour_count = position.colours;
  state_.undo_available = false;
  state_.undo_board = Board{};
  state_.undo_score = DecimalCount{0, 0};
  // A colour left by an undo in the replaced game would otherwise become the loaded game's next
  // drawn block.
  state_.replay_next = Colour::kEmpty;
}

void Game::ClearBoard() { state_.board = Board{}; }

void Game::DisableUndo() { state_.undo_available = false; }

}  // namespace vantora::engine
