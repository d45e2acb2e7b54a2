// Group removal and the settling after a push: slide, clear the outer lane marks, remove groups,
// and again while groups go, since a removal can free blocks that stopped against it.
#include <array>
#include <span>

#include "engine/rules.h"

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

std::span<const Offset> NeighboursFor(ContactRule rule) {
  switch (rule) {
    case ContactRule::kSides:
      break;
    case ContactRule::kCorners:
      return std::span(kNeighbours).subspan(4, 4);
    case ContactRule::kBoth:
      return std::span(kNeighbours);
  }
  return std::span(kNeighbours).subspan(0, 4);
}

// Only this many cells of a group search have their neighbours tried; every cell reached
// belongs to the group, so a larger area of one colour is removed in parts.
constexpr int kExpandedCells = 20;

constexpr int kFieldWidth = kFieldLast - kFieldFirst + 1;

int FieldIndex(Pos p) { return (p.i - kFieldFirst) * kFieldWidth + (p.j - kFieldFirst); }

}  // namespace

bool RemoveGroups(Play& play) {
  Board& board = play.state.board;
  const ContactRule rule = play.options.contact_rule();
  const std::span<const Offset> neighbours = NeighboursFor(rule);
  // Either contact makes groups three times as easy, so they score a third.
  const int divisor = rule == ContactRule::kBoth ? 3 : 1;
  const int colours = play.options.colour_count();
  bool removed = false;

  std::array<bool, kFieldWidth * kFieldWidth> in_group{};
  std::array<Pos, kFieldWidth * kFieldWidth> found;
  for (int i = kFieldFirst; i <= kFieldLast; ++i) {
    for (int j = kFieldFirst; j <= kFieldLast; ++j) {
      const Colour colour = board.at(i, j).colour;
      if (colour == Colour::kEmpty) continue;
      int count = 0;
      found[count++] = {i, j};
      in_group[FieldIndex({i, j})] = true;
      for (int p = 0; p < kExpandedCells && p < count; ++p) {
        for (const Offset& o : neighbours) {
          const Pos n{found[p].i + o.di, found[p].j + o.dj};
          if (IsInField(n) && !in_group[FieldIndex(n)] && board.at(n).colour == colour) {
            in_group[FieldIndex(n)] = true;
            found[count++] = n;
          }
        }
      }
      if (count >= 3) {
        removed = true;
        play.view.PlayEffect(Effect::kDestroy);
        for (int gi = kFieldFirst; gi <= kFieldLast; ++gi) {
          for (int gj = kFieldFirst; gj <= kFieldLast; ++gj) {
            if (!in_group[FieldIndex({gi, gj})]) continue;
            board.at(gi, gj) = Cell{};
            DrawCell(play, gi, gj);
          }
        }
        play.state.score.Add(3 * (count - 2) * (colours - 4) / divisor);
        play.view.DrawStatusDigits();
      }
      for (int n = 0; n < count; ++n) in_group[FieldIndex(found[n])] = false;
    }
  }
  return removed;
}

namespace {

void ClearOuterMarks(Play& play) {
  Board& board = play.state.board;
  for (int position : {3, 2}) {
    for (int line = kFieldFirst; line <= kFieldLast; ++line) {
      for (Lane lane : {Lane::kLeft, Lane::kTop, Lane::kRight, Lane::kBottom}) {
        const Pos p = LaneCell(lane, line, position);
        board.at(p).SetDirection(Direction::kNone);
        DrawCell(play, p.i, p.j);
      }
    }
  }
}

}  // namespace

void SettleBoard(Play& play) {
  do {
    SlideBlocks(play);
    // Position 1 keeps its direction, so a block just pushed out still shows its arrow.
    ClearOuterMarks(play);
  } while (RemoveGroups(play));
  play.view.RepaintBoard();
}

}  // namespace vantora::engine
