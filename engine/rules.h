// The steps of the rules as free functions over one game in play, for Game and for the engine's
// own tests; the program reaches them only through Game. A step changes the state it is handed,
// reports to the view and draws from the generator, and touches nothing else, so a test can build
// any state, run one step and compare.
#pragma once

#include "engine/board.h"
#include "engine/game.h"
#include "engine/play.h"

namespace vantora::engine {

// Painting (game.cpp). A cell whose look is kNothing is not passed to the view.
void DrawCell(const Play& play, int i, int j);
// Every cell, column by column; corner cells other than the next block paint nothing.
void DrawAllCells(const Play& play);

// Which way a lane line moves: toward the field (a push) or away from it (a push-out).
enum class Along { kInward, kOutward };
// Moves a lane line and the field cell `inner` at its entry one place, then paints the four cells
// in the order they were written (lane_shift.cpp). Inward, `inner` takes position 1, positions 1
// and 2 take the cells behind them and the edge cell takes `incoming`; outward, the edge cell's
// block is lost, each cell takes the one nearer the field and `inner` takes `incoming`.
void ShiftLaneLine(const Play& play, Pos inner, Lane lane, int line, Along way, Cell incoming);

// Hover preview (hover.cpp): see Game::HoverAt and Game::ClearHover.
void HoverAt(Play& play, Pos cell);
void ClearHover(Play& play);
// Clears the direction of all 120 lane cells and paints them.
void ClearLaneMarks(Play& play);

// Pushing (push.cpp): see Game::PushAt.
PushResult PushAt(Play& play, Pos cell);
// Gives the next-block cell a new colour after its block went into a lane: the replayed colour
// after an undo, else a draw from the colours of the level.
void DrawNextBlock(Play& play);

// Moves every block that can move, one cell per step, until none can; pushes blocks that reach
// the field's edge out into the lane beyond (slide.cpp).
void SlideBlocks(Play& play);

// Removes every group of three or more touching blocks of one colour in the field, by the
// options' contact rule, and scores it; true when at least one was removed (groups.cpp).
bool RemoveGroups(Play& play);
// Slides, clears the marks of lane positions 2 and 3 and removes groups until nothing is
// removed, then repaints the board.
void SettleBoard(Play& play);

// Levels (level.cpp). `colours` new colours from 1 to `colours` (brought into 1 to 10) in every
// cell outside the field, corners and next block included; field cells become empty but keep
// their directions.
void DealBoard(Play& play, int colours);
// Prepares the field for the level in the state and disables Undo. True when the level is not
// 1: the main window then saves automatically if "Autosave" is on.
bool SetUpLevel(Play& play);
// New lanes from the state's colour count, score 0, level 1, the first level set up.
void DealNewGame(Play& play);

// Undo (undo.cpp): see Game::Undo.
bool Undo(Play& play);

}  // namespace vantora::engine
