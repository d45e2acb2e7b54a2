// Test helpers shared by the engine tests: boards as text pictures, a random generator that plays
// back scripted draws, and readable failure messages; with them the named boards and the
// recording view, which need no test framework.
//
// A cell is a token: its colour ('.' empty, '1' to '9', 'A' for 10), then its direction if any:
// 'v' down, '^' up, '>' right, '<' left. "3" is a still block of colour 3, "3v" one moving down,
// ".v" an empty cell that kept a direction. Tokens are separated by spaces; '|' tokens are
// ignored, for readability.
#pragma once

#include <deque>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/game.h"
#include "engine/play.h"
#include "engine/testing/boards.h"
#include "engine/testing/views.h"

namespace vantora::engine {
// Readable failure messages for the engine's value types; a cell prints as its picture token.
void PrintTo(Colour colour, std::ostream* out);
void PrintTo(Direction direction, std::ostream* out);
void PrintTo(const Cell& cell, std::ostream* out);
void PrintTo(const Board& board, std::ostream* out);
void PrintTo(const CellLook& look, std::ostream* out);
void PrintTo(const Pos& pos, std::ostream* out);
void PrintTo(const LaneSpot& spot, std::ostream* out);
}  // namespace vantora::engine

namespace vantora::engine::testing {

// A block of colour 1 to 10, as the pictures number them.
Cell Block(int colour, Direction direction = Direction::kNone);

Cell ParseCell(std::string_view token);
std::string CellToken(const Cell& cell);

// 16 rows of 16 tokens, top row first.
Board ParseBoard(std::string_view picture);
std::string BoardPicture(const Board& board);

// The play field alone: 10 rows of 10 tokens for columns and rows 4 to 13.
void SetField(Board& board, std::string_view picture);
std::string FieldPicture(const Board& board);
// `picture` as FieldPicture prints it, for comparing with FieldPicture.
std::string FieldPictureOf(std::string_view picture);

// A lane line seen from its lane: 16 tokens from the lane's board-edge cell (position 3) over
// positions 2 and 1, the ten field cells from the entry cell on, to the far lane's position 1, 2
// and 3. Directions are relative to the lane: '>' is its push direction (into the field), '<'
// the opposite, so one picture serves all four lanes.
std::vector<Pos> LineCells(Lane lane, int line);
void SetLine(Board& board, Lane lane, int line, std::string_view picture);
std::string LinePicture(const Board& board, Lane lane, int line);
// `picture` as LinePicture prints it, for comparing with LinePicture.
std::string LinePictureOf(Lane lane, int line, std::string_view picture);

const char* LaneName(Lane lane);

// Plays back queued values; a draw with an empty queue or a value outside 0 to n - 1 fails the
// test. Records the n of every draw.
class ScriptedRng : public Rng {
 public:
  ScriptedRng() = default;
  void Queue(std::initializer_list<int> values);
  void Queue(const std::vector<int>& values);
  int Below(int n) override;

  std::size_t left() const { return queue_.size(); }
  const std::vector<int>& bounds() const { return bounds_; }
  void ClearBounds() { bounds_.clear(); }

 private:
  std::deque<int> queue_;
  std::vector<int> bounds_;
};

// Options with the switches as 0 or 1 and the rule by its code, as the settings file holds them.
Options MakeOptions(int colours, int sound, int show_next, int autosave, int rule);

// The game in play as a saved game would hold it, for Game::Restore.
Position PositionOf(const GameState& state);

// What a player does: move the pointer onto the cell, then press the left button there.
PushResult HoverAndClick(Play& play, Pos cell);

// A game in play over a recording view and a scripted generator, with a state and options that
// tests may change at will between the rules' steps.
struct GameFixture {
  RecordingView view;
  ScriptedRng rng;
  Options options;
  GameState state;
  Play play{state, view, rng, options};

  Board& board() { return state.board; }
};

}  // namespace vantora::engine::testing
