// Text pictures of boards, the scripted generator and the failure messages.
#include "engine/testing/test_board.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/rules.h"

namespace vantora::engine {

// GoogleTest finds these PrintTo overloads by argument-dependent lookup when it prints a failed
// comparison, so they must stay in the namespace of the types they print.
void PrintTo(Colour colour, std::ostream* out) { *out << "colour " << ColourNumber(colour); }

void PrintTo(Direction direction, std::ostream* out) {
  *out << "direction " << static_cast<int>(direction);
}

void PrintTo(const Cell& cell, std::ostream* out) { *out << testing::CellToken(cell); }

void PrintTo(const Board& board, std::ostream* out) { *out << testing::BoardPicture(board); }

void PrintTo(const CellLook& look, std::ostream* out) {
  switch (look.kind) {
    case CellLook::Kind::kNothing:
      *out << "nothing";
      break;
    case CellLook::Kind::kBlock:
      *out << "block frame " << look.frame;
      break;
    // The channels go through int so that a byte-sized one prints as a number, not as a character.
    case CellLook::Kind::kEmpty:
      *out << "empty fill " << int{look.fill.r} << "," << int{look.fill.g} << ","
           << int{look.fill.b};
      break;
  }
}

void PrintTo(const Pos& pos, std::ostream* out) { *out << "(" << pos.i << "," << pos.j << ")"; }

void PrintTo(const LaneSpot& spot, std::ostream* out) {
  *out << testing::LaneName(spot.lane) << " line " << spot.line << " position " << spot.position;
}

}  // namespace vantora::engine

namespace vantora::engine::testing {
namespace {

// Splits on whitespace and drops the bars, which only make a line picture easier to read: "1 2 3 |
// 4<" gives four tokens.
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token) {
    if (token != "|") tokens.push_back(token);
  }
  return tokens;
}

// Lines without tokens are skipped, so a raw string may start or end with a line break, and its
// indentation does not count.
std::vector<std::vector<std::string>> Rows(std::string_view picture) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in{std::string(picture)};
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> tokens = Tokens(line);
    if (!tokens.empty()) rows.push_back(std::move(tokens));
  }
  return rows;
}

std::string JoinRow(const std::vector<std::string>& tokens) {
  std::string row;
  for (const std::string& t : tokens) {
    if (!row.empty()) row += ' ';
    row += t;
    // A one-character token is padded to the width of one with an arrow, so columns line up: "1",
    // "2>", "." become "1  2> ." once the trailing blanks are cut.
    if (t.size() < 2) row += ' ';
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

}  // namespace

// ADD_FAILURE does not end the function, so a bad colour fails the test but is still passed on to
// BlockColour.
Cell Block(int colour, Direction direction) {
  if (colour < 1 || colour > kMaxColour) ADD_FAILURE() << "no block colour " << colour;
  return Cell{BlockColour(colour), direction};
}

// Reads a colour character and an optional arrow. '.' may carry an arrow too, because an empty
// cell can hold a direction. A bad character is reported and leaves that part of the cell at its
// default.
Cell ParseCell(std::string_view token) {
  Cell cell;
  if (token.empty() || token.size() > 2) {
    ADD_FAILURE() << "bad cell token '" << token << "'";
    return cell;
  }
  const char c = token[0];
  if (c == '.') {
    cell.colour = Colour::kEmpty;
  } else if (c >= '1' && c <= '9') {
    cell.colour = BlockColour(c - '0');
  } else if (c == 'A') {
    cell.colour = Colour::kOrange;
  } else {
    ADD_FAILURE() << "bad colour in token '" << token << "'";
  }
  if (token.size() == 2) {
    switch (token[1]) {
      case 'v':
        cell.direction = Direction::kDown;
        break;
      case '^':
        cell.direction = Direction::kUp;
        break;
      case '>':
        cell.direction = Direction::kRight;
        break;
      case '<':
        cell.direction = Direction::kLeft;
        break;
      default:
        ADD_FAILURE() << "bad direction in token '" << token << "'";
    }
  }
  return cell;
}

// The inverse of ParseCell for cells without the moved mark: colour 10 facing up gives "A^", which
// parses back to the same cell.
std::string CellToken(const Cell& cell) {
  const int number = ColourNumber(cell.colour);
  std::string token = number == 0    ? "."
                      : number == 10 ? "A"
                                     : std::string(1, static_cast<char>('0' + number));
  // The mark takes the place of the arrow. ParseCell rejects '!', so a mark left behind by mistake
  // shows up as a difference from a parsed picture.
  if (cell.moved) return token + '!';  // no picture token: a slide leaves none behind
  switch (cell.direction) {
    case Direction::kNone:
      break;
    case Direction::kDown:
      token += 'v';
      break;
    case Direction::kUp:
      token += '^';
      break;
    case Direction::kRight:
      token += '>';
      break;
    case Direction::kLeft:
      token += '<';
      break;
  }
  return token;
}

// Text rows are j and text columns are i. A wrong number of rows returns the default board; a row
// of the wrong length is reported and left at its default while the others are still read.
Board ParseBoard(std::string_view picture) {
  Board board;
  const auto rows = Rows(picture);
  if (rows.size() != kBoardSize) {
    ADD_FAILURE() << "board picture has " << rows.size() << " rows";
    return board;
  }
  for (int j = 1; j <= kBoardSize; ++j) {
    const auto& row = rows[j - 1];
    if (row.size() != kBoardSize) {
      ADD_FAILURE() << "board picture row " << j << " has " << row.size() << " cells";
      continue;
    }
    // Board coordinates start at 1 and vector indexes at 0, hence the shift on both axes.
    for (int i = 1; i <= kBoardSize; ++i) board.at(i, j) = ParseCell(row[i - 1]);
  }
  return board;
}

std::string BoardPicture(const Board& board) {
  // The leading line break puts the first row on a line of its own in a failure message, in line
  // with the rows below it.
  std::string picture = "\n";
  for (int j = 1; j <= kBoardSize; ++j) {
    std::vector<std::string> row;
    for (int i = 1; i <= kBoardSize; ++i) row.push_back(CellToken(board.at(i, j)));
    picture += JoinRow(row) + "\n";
  }
  return picture;
}

// Replaces field cells only, so lanes set up beforehand survive. With a wrong number of rows the
// board stays as it was; a row of the wrong length is skipped alone.
void SetField(Board& board, std::string_view picture) {
  const auto rows = Rows(picture);
  const int width = kFieldLast - kFieldFirst + 1;
  if (rows.size() != static_cast<std::size_t>(width)) {
    ADD_FAILURE() << "field picture has " << rows.size() << " rows";
    return;
  }
  for (int r = 0; r < width; ++r) {
    if (rows[r].size() != static_cast<std::size_t>(width)) {
      ADD_FAILURE() << "field picture row " << r + 1 << " has " << rows[r].size() << " cells";
      continue;
    }
    for (int c = 0; c < width; ++c) {
      // The first token of the first row lands on (4, 4), the field's top left cell.
      board.at(kFieldFirst + c, kFieldFirst + r) = ParseCell(rows[r][c]);
    }
  }
}

std::string FieldPicture(const Board& board) {
  std::string picture = "\n";
  for (int j = kFieldFirst; j <= kFieldLast; ++j) {
    std::vector<std::string> row;
    for (int i = kFieldFirst; i <= kFieldLast; ++i) row.push_back(CellToken(board.at(i, j)));
    picture += JoinRow(row) + "\n";
  }
  return picture;
}

// Passes a handwritten picture through a board, so that its spacing and indentation become those
// of FieldPicture and the two strings can be compared.
std::string FieldPictureOf(std::string_view picture) {
  Board board;
  SetField(board, picture);
  return FieldPicture(board);
}

std::vector<Pos> LineCells(Lane lane, int line) {
  std::vector<Pos> cells;
  for (int p = 3; p >= 1; --p) cells.push_back(LaneCell(lane, line, p));
  for (int d = 1; d <= kFieldLast - kFieldFirst + 1; ++d) cells.push_back(FieldCell(lane, line, d));
  for (int p = 1; p <= 3; ++p) cells.push_back(LaneCell(Opposite(lane), line, p));
  return cells;
}

// Writes a line in relative directions, so one picture serves all four lanes: '>' moves away from
// `lane` and '<' toward it. For the top lane '>' becomes down, for the bottom lane up. With a
// wrong number of cells the board is left unchanged.
void SetLine(Board& board, Lane lane, int line, std::string_view picture) {
  const std::vector<std::string> tokens = Tokens(picture);
  const std::vector<Pos> cells = LineCells(lane, line);
  if (tokens.size() != cells.size()) {
    ADD_FAILURE() << "line picture has " << tokens.size() << " cells";
    return;
  }
  for (std::size_t n = 0; n < cells.size(); ++n) {
    std::string token = tokens[n];
    Direction direction = Direction::kNone;
    if (token.size() == 2 && (token[1] == '>' || token[1] == '<')) {
      direction = token[1] == '>' ? PushDirection(lane) : PushDirection(Opposite(lane));
      // The relative arrow is taken off before parsing, since ParseCell would read it as plain
      // right or left.
      token.pop_back();
    }
    Cell cell = ParseCell(token);
    cell.direction = direction;
    board.at(cells[n]) = cell;
  }
}

std::string LinePicture(const Board& board, Lane lane, int line) {
  std::vector<std::string> tokens;
  const std::vector<Pos> cells = LineCells(lane, line);
  for (std::size_t n = 0; n < cells.size(); ++n) {
    const Cell& cell = board.at(cells[n]);
    // Only the colour is handed on, so CellToken adds no absolute arrow; the relative one is
    // chosen below.
    std::string token = CellToken(Cell{cell.colour});
    if (cell.moved) {
      token += '!';
    } else if (cell.direction == PushDirection(lane)) {
      token += '>';
    } else if (cell.direction == PushDirection(Opposite(lane))) {
      token += '<';
    } else if (cell.direction != Direction::kNone) {
      // A direction across the line has no relative arrow. The '!' keeps it from looking like a
      // still block and so from matching an expected picture.
      token += '!';
    }
    tokens.push_back(token);
    // Index 2 is the last cell of the near lane and index 12 the tenth field cell, so the bars
    // stand at the two edges of the field.
    if (n == 2 || n == 12) tokens.push_back("|");
  }
  return JoinRow(tokens);
}

// Sets the line on a fresh board and reads it back, giving expected text the same spacing as
// LinePicture.
std::string LinePictureOf(Lane lane, int line, std::string_view picture) {
  Board board;
  SetLine(board, lane, line, picture);
  return LinePicture(board, lane, line);
}

const char* LaneName(Lane lane) {
  switch (lane) {
    case Lane::kTop:
      return "top";
    case Lane::kBottom:
      return "bottom";
    case Lane::kLeft:
      return "left";
    case Lane::kRight:
      return "right";
  }
  return "?";
}

// The switches are on for 1 and off for other values; the rule is a code that ContactRuleFromCode
// translates.
Options MakeOptions(int colours, int sound, int show_next, int autosave, int rule) {
  Options o;
  o.set_colour_count(colours);
  o.set_sound_effects(sound == 1);
  o.set_show_next(show_next == 1);
  o.set_autosave(autosave == 1);
  o.set_contact_rule(ContactRuleFromCode(rule));
  return o;
}

Position PositionOf(const GameState& state) {
  return {state.board, state.level.value(), state.score.value(), state.colour_count};
}

// Hovers first, as a mouse pointer reaches a cell before it can click it, so the push starts from
// a board with the preview in place.
PushResult HoverAndClick(Play& play, Pos cell) {
  HoverAt(play, cell);
  return PushAt(play, cell);
}

// Appends, so values from several calls are drawn in the order they were queued.
void ScriptedRng::Queue(std::initializer_list<int> values) {
  queue_.insert(queue_.end(), values.begin(), values.end());
}

void ScriptedRng::Queue(const std::vector<int>& values) {
  queue_.insert(queue_.end(), values.begin(), values.end());
}

int ScriptedRng::Below(int n) {
  // The bound is recorded before the checks, so a draw that fails is listed as well.
  bounds_.push_back(n);
  if (queue_.empty()) {
    ADD_FAILURE() << "unexpected random draw below " << n << ": no value queued";
    // Zero is a valid result for n >= 1, so the code under test can run on after the reported
    // failure.
    return 0;
  }
  const int value = queue_.front();
  queue_.pop_front();
  // The value has already left the queue here: with 4 and 7 queued, Below(5) returns 4, then
  // Below(6) reports the 7 and returns 0.
  if (value < 0 || value >= n) {
    ADD_FAILURE() << "queued value " << value << " is outside the draw below " << n;
    return 0;
  }
  return value;
}

}  // namespace vantora::engine::testing
