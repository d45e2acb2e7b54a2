// What one board cell holds, as typed values, and the one place where the numbers a saved game
// stores for a cell become them. Cheap to include: types and a few constexpr helpers only.
#pragma once

#include <cstdint>
#include <optional>

namespace vantora::engine {

// Stored in saved games: never renumber.
enum class Colour : std::uint8_t {
  kEmpty = 0,
  kRed = 1,
  kBlue = 2,
  kGreen = 3,
  kBrown = 4,
  kYellow = 5,
  kMagenta = 6,
  kCyan = 7,
  kGrey = 8,
  kPink = 9,
  kOrange = 10,
};
inline constexpr int kMaxColour = 10;

// The rules draw and count block colours by number: colour n is the n-th after kEmpty.
// REQUIRES: 1 <= n <= kMaxColour.
constexpr Colour BlockColour(int n) { return static_cast<Colour>(n); }
// 1 to 10 for a block colour; 0 for kEmpty.
constexpr int ColourNumber(Colour colour) { return static_cast<int>(colour); }

// Stored in saved games (a lane cell's direction is its hover mark): never renumber.
enum class Direction : std::uint8_t {
  kNone = 0,
  kDown = 1,   // row + 1
  kUp = 2,     // row - 1
  kRight = 3,  // column + 1
  kLeft = 4,   // column - 1
};

// An empty cell may keep a direction: field cells keep the direction of the block that left.
// Padded to four bytes, so finding a cell on the board is a shift rather than a multiply.
struct alignas(4) Cell {
  Colour colour = Colour::kEmpty;
  Direction direction = Direction::kNone;
  // The block has made its step in the current sliding pass. Only with a direction; stored as
  // the direction's code plus 10, so a saved game can hold it.
  bool moved = false;

  bool HoldsBlock() const { return colour != Colour::kEmpty; }
  // A still direction (a hover mark, or none): whatever moved flag the cell had goes with it.
  void SetDirection(Direction d) {
    direction = d;
    moved = false;
  }
  bool operator==(const Cell&) const = default;
};

// The two numbers a saved game stores for a cell.
inline constexpr int kMovedCodeOffset = 10;
constexpr std::int32_t ColourCode(const Cell& cell) { return ColourNumber(cell.colour); }
constexpr std::int32_t DirectionCode(const Cell& cell) {
  return static_cast<std::int32_t>(cell.direction) + (cell.moved ? kMovedCodeOffset : 0);
}

// Colour 0 to 10 and direction 0 to 4, or 11 to 14 for a block that moved in this pass, make a
// cell; any other pair is nothing.
constexpr std::optional<Cell> CellFromCodes(std::int32_t colour, std::int32_t direction) {
  if (colour < 0 || colour > kMaxColour) return std::nullopt;
  const bool moved = direction > kMovedCodeOffset;
  const std::int32_t still = moved ? direction - kMovedCodeOffset : direction;
  if (still < 0 || still > static_cast<std::int32_t>(Direction::kLeft)) return std::nullopt;
  return Cell{static_cast<Colour>(colour), static_cast<Direction>(still), moved};
}

}  // namespace vantora::engine
