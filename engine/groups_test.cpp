// Group removal under the three contact rules, its points, and the settling loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/rules.h"
#include "engine/testing/test_board.h"

namespace vantora::engine {
namespace {

using testing::Block;
using testing::FieldPicture;
using testing::FieldPictureOf;
using testing::GameFixture;
using testing::LanesBoard;
using testing::SetField;

constexpr const char* kEmptyField = R"(
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .
  . . . . . . . . . .)";

// Each case may hold at most one group, because points also stands for the other expectations:
// above 0 means that RemoveGroups returned true and played one Destroy, 0 that it touched nothing.
struct GroupCase {
  const char* name;
  ContactRule contact_rule;
  // Only the points depend on this: three blocks score 3 * (3 - 2) * (colors - 4), so 5 colours
  // keep the factor at 1. Which blocks match does not depend on it.
  int colors;
  const char* before;
  const char* after;
  int points;
};

TEST(RemoveGroups, ContactRules) {
  constexpr const char* kRow = R"(
    . . . . . . . . . .
    . 1 1 1 . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)";
  constexpr const char* kDiagonal = R"(
    . . . . . . . . . .
    . 2 . . . . . . . .
    . . 2 . . . . . . .
    . . . 2 . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)";
  // The scan goes column by column, so it starts at the lowest block, (9, 10), and climbs through
  // the above-right neighbour to (10, 9) and (11, 8). kDiagonal is walked the other way, through
  // the below-right neighbour.
  constexpr const char* kAntiDiagonal = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . 3 . .
    . . . . . . 3 . . .
    . . . . . 3 . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)";
  // By corners only (8, 6) and (9, 7) touch, and (8, 7) is alone. A pair and a single block are
  // both under three, so this shape tells the side rule from the corner rule.
  constexpr const char* kEll = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . 4 . . . . .
    . . . . 4 4 . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)";
  // A group needs no straight line: (8, 6) reaches (9, 7) below right, which reaches (8, 8) below
  // left.
  constexpr const char* kBentDiagonal = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . 5 . . . . .
    . . . . . 5 . . . .
    . . . . 5 . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)";
  using enum ContactRule;
  // Under kBoth the product is divided by 3: 7 colours give 3 * 1 * 3 / 3 = 3 and 10 colours give
  // 3 * 1 * 6 / 3 = 6.
  const GroupCase kCases[] = {
      {"sides: a row of three goes", kSides, 5, kRow, kEmptyField, 3},
      {"sides: a diagonal stays", kSides, 5, kDiagonal, kDiagonal, 0},
      {"sides: an L goes", kSides, 5, kEll, kEmptyField, 3},
      {"corners: a diagonal goes", kCorners, 5, kDiagonal, kEmptyField, 3},
      {"corners: the other diagonal goes", kCorners, 5, kAntiDiagonal, kEmptyField, 3},
      {"corners: a row stays", kCorners, 5, kRow, kRow, 0},
      {"corners: an L stays", kCorners, 5, kEll, kEll, 0},
      {"corners: a bent diagonal goes", kCorners, 5, kBentDiagonal, kEmptyField, 3},
      {"both: an L goes, a third of the points", kBoth, 7, kEll, kEmptyField, 3},
      {"both: a row goes", kBoth, 10, kRow, kEmptyField, 6},
      {"both: a diagonal goes", kBoth, 10, kDiagonal, kEmptyField, 6},
  };
  for (const GroupCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, since the score and the view's log add up over calls and are
    // compared whole.
    GameFixture f;
    f.options.set_contact_rule(c.contact_rule);
    f.options.set_colour_count(c.colors);
    f.board() = LanesBoard();
    SetField(f.board(), c.before);
    EXPECT_EQ(RemoveGroups(f.play), c.points > 0);
    EXPECT_EQ(FieldPicture(f.board()), FieldPictureOf(c.after));
    EXPECT_EQ(f.state.score.value(), c.points);
    EXPECT_EQ(f.view.Effects(), std::vector<std::string>(c.points > 0 ? 1 : 0, "Destroy"));
  }
}

TEST(RemoveGroups, PointsBySizeColoursAndRule) {
  using enum ContactRule;
  // Points are 3 * (size - 2) * (colors - 4), and a third of that under kBoth. Five blocks with 9
  // colours give 3 * 3 * 5 = 45, so 15 under kBoth. The factor 3 is multiplied in before the
  // division, so nothing is lost to rounding.
  struct {
    int size;
    int colors;
    ContactRule contact_rule;
    int points;
  } const kCases[] = {
      {3, 5, kSides, 3},  {3, 10, kSides, 18},   {4, 6, kSides, 12},    {4, 8, kCorners, 24},
      {5, 7, kSides, 27}, {5, 10, kCorners, 54}, {3, 5, kBoth, 1},      {4, 5, kBoth, 2},
      {5, 9, kBoth, 15},  {5, 10, kBoth, 18},    {10, 10, kSides, 144},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.size << " blocks, " << c.colors << " colours, rule "
                                      << ContactRuleCode(c.contact_rule));
    GameFixture f;
    f.options.set_colour_count(c.colors);
    f.options.set_contact_rule(c.contact_rule);
    // A row under rules 0 and 2, a diagonal under rule 1.
    for (int k = 0; k < c.size; ++k) {
      // Starting at 4, the longest row of 10 ends on 13, the last field column. Colour 7 is used
      // even with 5 colours in play, as the search compares blocks with each other and not with
      // the count.
      f.board().at(4 + k, c.contact_rule == kCorners ? 4 + k : 8) = Block(7);
    }
    RemoveGroups(f.play);
    EXPECT_EQ(f.state.score.value(), c.points);
  }
}

TEST(RemoveGroups, EachGroupSoundsPaintsAndScoresOnItsOwn) {
  GameFixture f;
  f.board() = LanesBoard();
  SetField(f.board(), R"(
    . . . . . . . . . .
    . 1 . . . . . . . .
    . 1 . . . . . . . .
    . 1 . . . 2 2 2 2 .
    . . . . . . . . . .
    . . 3 3 . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)");
  EXPECT_TRUE(RemoveGroups(f.play));
  // The column at i = 5 comes first because the scan runs down each column before the next. Each
  // group is finished, digits included, before the search for the next one starts.
  EXPECT_EQ(f.view.log(), (std::vector<std::string>{
                              "effect Destroy", "cell 5,5 empty field", "cell 5,6 empty field",
                              "cell 5,7 empty field", "digits", "effect Destroy",
                              "cell 9,7 empty field", "cell 10,7 empty field",
                              "cell 11,7 empty field", "cell 12,7 empty field", "digits"}));
  // Three blocks give 3 and four give 6, with a colour factor of 1.
  EXPECT_EQ(f.state.score.Text(), "9");
  EXPECT_EQ(f.board().at(6, 9).colour, Colour::kGreen) << "a pair stays";
}

// The search steps only onto field cells. If lane cells counted, (6, 3), (6, 4) and (7, 4) would
// make three by sides and go.
TEST(RemoveGroups, LaneBlocksNeverBelong) {
  GameFixture f;
  f.board() = LanesBoard();
  // (6, 3) and (3, 6) hold colours 3 and 1; pairs of those on the field's edge stay.
  ASSERT_EQ(f.board().at(6, 3).colour, Colour::kGreen);
  ASSERT_EQ(f.board().at(3, 6).colour, Colour::kRed);
  f.board().at(6, 4) = Block(3);
  f.board().at(7, 4) = Block(3);
  f.board().at(4, 6) = Block(1);
  f.board().at(4, 7) = Block(1);
  const Board before = f.board();
  // One board serves all three rules, since each pass must leave it unchanged; the comparison
  // covers the lanes too.
  for (ContactRule rule : {ContactRule::kSides, ContactRule::kCorners, ContactRule::kBoth}) {
    f.options.set_contact_rule(rule);
    EXPECT_FALSE(RemoveGroups(f.play));
    EXPECT_EQ(f.board(), before);
  }
}

// A search expands only its first 20 cells. Along a one-cell-wide path from its start, that
// reaches 21 cells; the rest of the path is a group of its own if it has three cells or more.
TEST(RemoveGroups, LargeAreasGoInParts) {
  // From (4, 4) the path runs down column 4, over (5, 13) and up column 6 to (6, 4): 10 + 1 + 10 =
  // 21 cells, worth 3 * 19. The last cell is taken but not expanded, so (7, 4) onward is left for
  // the scan to find later in the same call.
  struct {
    const char* name;
    const char* before;
    const char* after;
    int destroys;
    int points;
  } const kCases[] = {
      {"path of 24: parts of 21 and 3",
       R"(1 . 1 1 1 . . . . .
          1 . 1 . 1 . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 1 1 . . . . . . .)",
       kEmptyField, 2, 3 * 19 + 3},
      {"path of 23: a leftover pair stays",
       R"(1 . 1 1 1 . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 . 1 . . . . . . .
          1 1 1 . . . . . . .)",
       R"(. . . 1 1 . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .
          . . . . . . . . . .)",
       1, 3 * 19},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    SetField(f.board(), c.before);
    EXPECT_TRUE(RemoveGroups(f.play));
    EXPECT_EQ(FieldPicture(f.board()), FieldPictureOf(c.after));
    EXPECT_EQ(f.view.Count("effect Destroy"), c.destroys);
    EXPECT_EQ(f.state.score.value(), c.points);
  }
}

// Under side contact, 20 expanded cells add at most four neighbours each, so one search takes at
// most 1 + 80 = 81 of the 100 blocks.
TEST(RemoveGroups, AWholeFieldOfOneColourGoesPartByPart) {
  GameFixture f;
  for (int i = 4; i <= 13; ++i) {
    for (int j = 4; j <= 13; ++j) f.board().at(i, j) = Block(2);
  }
  SettleBoard(f.play);
  EXPECT_GT(f.view.Count("effect Destroy"), 1);
  int left = 0;
  for (int i = 4; i <= 13; ++i) {
    for (int j = 4; j <= 13; ++j) left += f.board().at(i, j).HoldsBlock();
  }
  EXPECT_LT(left, 100);
  // Whatever stays is in pieces that a search takes whole and finds too small.
  EXPECT_FALSE(RemoveGroups(f.play));
}

TEST(Settle, RemovalFreesAStoppedBlock) {
  GameFixture f;
  f.board() = LanesBoard();
  // A moves down from (6, 4) and stops on (6, 8) above B, which goes with its row; then A moves
  // on and leaves into the bottom lane. C stands still beside the gap.
  SetField(f.board(), R"(
    . . 9v . . . . . . .
    . . .  . . . . . . .
    . . .  . . . . . . .
    . . .  . . . . . . .
    . . .  . . . . . . .
    . . 7  7 7 . . . . .
    . 8 .  . . . . . . .
    . . .  . . . . . . .
    . . .  . . . . . . .
    . . .  . . . . . . .)");
  // Kept to check the bottom lane, where the push-out moves each block one place outward.
  const Board before = f.board();
  SettleBoard(f.play);
  EXPECT_EQ(FieldPicture(f.board()), FieldPictureOf(R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . 8 . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .)"));
  // The arrow survives because settling clears marks at lane positions 2 and 3 only.
  EXPECT_EQ(f.board().at(6, 14), Block(9, Direction::kDown));
  EXPECT_EQ(f.board().at(6, 15), before.at(6, 14));
  EXPECT_EQ(f.board().at(6, 16), before.at(6, 15));
  const std::vector<std::string> events = f.view.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "repaint");
  // Leaving the field from (6, 13) is a lane shift and adds no step.
  EXPECT_EQ(f.view.Count("step"), 9) << "4 steps to (6, 8), 5 more to (6, 13)";
  EXPECT_EQ(f.view.Count("effect Destroy"), 1);
}

TEST(Settle, ClearsOuterLaneMarksButNotPositionOne) {
  GameFixture f;
  f.board() = LanesBoard();
  for (Pos p : {Pos{7, 1}, Pos{7, 2}, Pos{7, 3}}) f.board().at(p).direction = Direction::kDown;
  for (Pos p : {Pos{16, 9}, Pos{15, 9}, Pos{14, 9}}) f.board().at(p).direction = Direction::kLeft;
  f.board().at(5, 14).direction = Direction::kDown;  // an arrow left by a push-out
  SettleBoard(f.play);
  EXPECT_EQ(f.board().at(7, 3).direction, Direction::kDown);
  EXPECT_EQ(f.board().at(14, 9).direction, Direction::kLeft);
  EXPECT_EQ(f.board().at(5, 14).direction, Direction::kDown);
  for (Pos p : {Pos{7, 1}, Pos{7, 2}, Pos{16, 9}, Pos{15, 9}}) {
    EXPECT_EQ(f.board().at(p).direction, Direction::kNone);
  }
  const std::vector<std::string> painted = f.view.PaintedCells();
  // Two positions, ten lines and four lanes make 80. The field is empty, so nothing slides and the
  // loop runs once.
  ASSERT_EQ(painted.size(), 80u);
  EXPECT_EQ(std::vector<std::string>(painted.begin(), painted.begin() + 4),
            (std::vector<std::string>{"1,4", "4,1", "16,4", "4,16"}));
  EXPECT_EQ(painted[40], "2,4");
  EXPECT_EQ(f.view.log().back(), "repaint");
}

}  // namespace
}  // namespace vantora::engine
