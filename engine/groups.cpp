// Group removal and the settling after a push: slide, clear the outer lane marks, remove groups,
// and again while groups go, since a removal can free blocks that stopped against it.
#include <array>
#include <span>

#include "engine/game.h"

namespace vantora::engine {
namespace {

struct Offset {
  int di;
  int dj;
};

// Neighbours in the order each contact rule tries them: sides (left, right, above, below), then
// corners (above left, below right, above right, below left).
constexpr std::array<Offset, 8> kNeighbours = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};

std::span<const Offset> NeighboursFor(int contact_rule) {
  switch (contact_rule) {
    case 1:
      return std::span(kNeighbours).subspan(4, 4);
    case 2:
      return std::span(kNeighbours);
    default:
      return std::span(kNeighbours).subspan(0, 4);
  }
}

// Only this many cells of a group search have their neighbours tried; every cell reached
// belongs to the group, so a larger area of one colour is removed in parts.
constexpr int kExpandedCells = 20;

constexpr int kFieldWidth = kFieldLast - kFieldFirst + 1;

int FieldIndex(Pos p) { return (p.i - kFieldFirst) * kFieldWidth + (p.j - kFieldFirst); }

}  // namespace

bool Game::RemoveGroups() {
  Board& board = state_.board;
  const std::span<const Offset> neighbours = NeighboursFor(options_.contact_rule());
  const int divisor = options_.contact_rule() == 2 ? 3 : 1;
  const int colours = options_.colour_count();
  bool removed = false;

  std::array<bool, kFieldWidth * kFieldWidth> in_group{};
  std::array<Pos, kFieldWidth * kFieldWidth> found;
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (int j = kFieldFirst; j <= kFieldLast; ++j) {
      const int colour = board.at(i, j).Colour;
      // Codes outside 1 to 10 (a loaded board) never form a group.
      if (!IsBlockColour(colour)) continue;
      int count = 0;
      found[count++] = {i, j};
      in_group[FieldIndex({i, j})] = true;
      for (int p = 0; p < kExpandedCells && p < count; ++p) {
        for (const Offset& o : neighbours) {
          const Pos n{found[p].i + o.di, found[p].j + o.dj};
          if (IsInField(n) && !in_group[FieldIndex(n)] && board.at(n).Colour == colour) {
            in_group[FieldIndex(n)] = true;
            found[count++] = n;
          }
        }
      }
      if (count >= 3) {
        removed = true;
        view_.PlayEffect(Effect::kDestroy);
        for (int gi = kFieldFirst; gi <= kFieldLast; ++gi) {
          for (int gj = kFieldFirst; gj <= kFieldLast; ++gj) {
            if (!in_group[FieldIndex({gi, gj})]) continue;
            board.at(gi, gj) = Cell{};
            DrawCell(gi, gj);
          }
        }
        state_.score.Add(3 * (count - 2) * (colours - 4) / divisor);
        view_.DrawStatusDigits();
      }
      for (int n = 0; n < count; ++n) in_group[FieldIndex(found[n])] = false;
    }
  }
  return removed;
}

void Game::ClearOuterMarks() {
  for (int position : {3, 2}) {
    for (int line = kFieldFirst; line <= kFieldLast; ++line) {
      for (Lane lane : {Lane::kLeft, Lane::kTop, Lane::kRight, Lane::kBottom}) {
        const Pos p = LaneCell(lane, line, position);
        state_.board.at(p).Direction = kNoDirection;
        DrawCell(p.i, p.j);
      }
    }
  }
}

void Game::SettleBoard() {
  do {
    SlideBlocks();
    // Position 1 keeps its direction, so a block just pushed out still shows its arrow.
    ClearOuterMarks();
  } while (RemoveGroups());
  view_.RepaintBoard();
}

}  // namespace vantora::engine
