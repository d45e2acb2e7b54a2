// Tests of saved games: the byte layout, the short file, and hostile files mended or refused.
#include "store/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <limits>

#include "base/le32.h"
#include "store/testing/store_test.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::Cell;
using engine::Colour;
using engine::Direction;

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// A game whose every cell differs from its neighbours, so a misplaced cell shows.
SavedGame Sample() {
  SavedGame game;
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) {
      // The remainders keep the colour within 0 to 10 and the direction within 0 to 4, all of them
      // valid codes, so there is a cell to take from the result. One step in j changes the colour
      // code by 3 and one step in i by 1, so neighbours never match.
      game.board.at(i, j) = *engine::CellFromCodes((i + 3 * j) % 11, (i * j) % 5);
    }
  }
  // Four cells with known codes for the byte checks. A cell that has moved is stored with 10 added
  // to its direction: right is 3, so the yellow one is stored as 5 and 13.
  game.board.at(1, 1) = Cell{Colour::kRed, Direction::kUp};
  game.board.at(1, 2) = Cell{Colour::kGreen, Direction::kLeft};
  game.board.at(2, 1) = Cell{Colour::kYellow, Direction::kRight, /*moved=*/true};
  game.board.at(8, 16) = Cell{Colour::kOrange};
  game.level = 123456;
  // Four different bytes, so a wrong byte order would show.
  game.score = 0x01020304;
  game.colours = 7;
  game.contact_rule = 2;
  return game;
}

Bytes Le(std::initializer_list<std::int32_t> values) {
  Bytes out;
  for (std::int32_t v : values) {
    std::uint8_t four[4];
    PutLe32Signed(four, v);
    out.insert(out.end(), four, four + 4);
  }
  return out;
}

// The upper bound is the last byte wanted, so the calls read like the layout, 0 to 7 for the first
// cell; the + 1 makes it the end that the vector expects.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to_inclusive) {
  return Bytes(bytes.begin() + from, bytes.begin() + to_inclusive + 1);
}

using SavedGameTest = StoreTest;

TEST_F(SavedGameTest, FileHoldsEachFieldAtItsOffsetAndReadsBack) {
  const fs::path file = dir_ / "mine.sav";
  ASSERT_TRUE(WriteSavedGame(file, Sample()).ok());
  // Cell (i, j) starts at ((i - 1) * 16 + (j - 1)) * 8, a row after a row: (2, 1) at 16 * 8 = 128
  // and (8, 16) at 127 * 8 = 1016. The colour comes first, then the direction.
  const Bytes bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), kSavedGameBytes);
  EXPECT_EQ(Slice(bytes, 0, 7), Le({1, 2}));         // cell (1,1)
  EXPECT_EQ(Slice(bytes, 8, 15), Le({3, 4}));        // cell (1,2)
  EXPECT_EQ(Slice(bytes, 128, 135), Le({5, 13}));    // cell (2,1)
  EXPECT_EQ(Slice(bytes, 1016, 1023), Le({10, 0}));  // cell (8,16)
  EXPECT_EQ(Slice(bytes, 2048, 2063), Le({123456, 0x01020304, 7, 2}));

  SavedGame read;
  ASSERT_TRUE(ReadSavedGame(file, &read).ok());
  EXPECT_EQ(read, Sample());
}

TEST_F(SavedGameTest, FileEndingAfterTheColoursHasContactRuleZero) {
  const auto full = EncodeSavedGame(Sample());
  const fs::path file = dir_ / "old.sav";
  WriteBytes(file, std::span(full).first(kShortSavedGameBytes));
  SavedGame read;
  ASSERT_TRUE(ReadSavedGame(file, &read).ok());
  SavedGame expected = Sample();
  // The sample has rule 2, so the 0 can only come from reading the shorter file.
  expected.contact_rule = 0;
  EXPECT_EQ(read, expected);
}

TEST_F(SavedGameTest, BytesAfterTheRecordAreIgnoredAndAHugeFileIsNotReadWhole) {
  const auto record = EncodeSavedGame(Sample());
  Bytes bytes(record.begin(), record.end());
  // The filler is not zero, so any of it taken into a field would make the game differ from the
  // sample.
  bytes.resize(bytes.size() + 64 * 1024 * 1024, 0xEE);
  const fs::path file = dir_ / "long.sav";
  WriteBytes(file, bytes);
  SavedGame read;
  ASSERT_TRUE(ReadSavedGame(file, &read).ok());
  EXPECT_EQ(read, Sample());
}

TEST_F(SavedGameTest, WhatCannotBeReadLeavesTheGameInPlayUntouched) {
  const auto full = EncodeSavedGame(Sample());
  const fs::path short_file = dir_ / "short.sav";
  // 2059 bytes, one less than the shortest file accepted: the colour count lacks its last byte.
  WriteBytes(short_file, std::span(full).first(kShortSavedGameBytes - 1));
  const fs::path empty_file = dir_ / "empty.sav";
  WriteBytes(empty_file, {});
  const fs::path folder = dir_ / "folder.sav";
  fs::create_directory(folder);
  const fs::path fifo = dir_ / "fifo.sav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path plain = dir_ / "plain";
  WriteBytes(plain, full);

  WorkInDir();
  WriteBytes("relative.sav", full);  // a good game, but not where a relative path may lead

  for (const fs::path& file : {short_file, empty_file, folder, fifo, dir_ / "missing.sav",
                               plain / "under-a-file.sav", fs::path("relative.sav")}) {
    SavedGame in_play;
    // Unlike the default level of 1, so a read that reset the game before failing would be noticed
    // too.
    in_play.level = 77;
    const SavedGame before = in_play;
    EXPECT_FALSE(ReadSavedGame(file, &in_play).ok()) << file;
    EXPECT_EQ(in_play, before) << file;
  }
}

TEST_F(SavedGameTest, HostileValuesAreMendedOnLoad) {
  struct Case {
    const char* what;
    std::function<void(Bytes*)> stored;      // numbers written into the file of Sample()
    std::function<void(SavedGame*)> loaded;  // what the game gets instead of Sample()
  };
  // `at` is a byte offset: 2048 is the level, 2052 the score, 2056 the colours and 2060 the
  // contact rule.
  const auto number = [](std::size_t at, std::int32_t value) {
    return [=](Bytes* b) { PutLe32Signed(&(*b)[at], value); };
  };
  const auto cell_codes = [](int i, int j, std::int32_t colour, std::int32_t direction) {
    // For cell (5, 5) this is (4 * 16 + 4) * 8 = 544, with the direction 4 bytes later, at 548.
    const std::size_t at = ((i - 1) * engine::kBoardSize + (j - 1)) * 8;
    return [=](Bytes* b) {
      PutLe32Signed(&(*b)[at], colour);
      PutLe32Signed(&(*b)[at + 4], direction);
    };
  };
  const auto cell = [](int i, int j, Cell c) {
    return [=](SavedGame* g) { g->board.at(i, j) = c; };
  };
  // Stored as colour 4 and direction 14, which is left (4) with 10 added for the move.
  const Cell kMovedLeft{Colour::kBrown, Direction::kLeft, /*moved=*/true};
  // The bad codes sit at the edges of the valid ones: 5, 10 and 15 for the direction, -1 and 11
  // for the colour. Either one being bad empties the whole cell, even when the other is good. An
  // empty cell with a direction is valid and keeps it.
  const Case cases[] = {
      {"colour 11", cell_codes(5, 5, 11, 1), cell(5, 5, {})},
      {"colour -1", cell_codes(5, 5, -1, 0), cell(5, 5, {})},
      {"colour min", cell_codes(1, 16, kMin32, 0), cell(1, 16, {})},
      {"direction 5", cell_codes(15, 2, 3, 5), cell(15, 2, {})},
      {"direction 10", cell_codes(4, 4, 3, 10), cell(4, 4, {})},
      {"direction 15", cell_codes(4, 4, 3, 15), cell(4, 4, {})},
      {"direction -1", cell_codes(16, 16, 2, -1), cell(16, 16, {})},
      {"direction max", cell_codes(16, 16, 2, kMax32), cell(16, 16, {})},
      {"moved this pass", cell_codes(6, 6, 4, 14), cell(6, 6, kMovedLeft)},
      {"empty with a direction", cell_codes(6, 6, 0, 3),
       cell(6, 6, {Colour::kEmpty, Direction::kRight})},
      {"orange", cell_codes(6, 6, 10, 11),
       cell(6, 6, {Colour::kOrange, Direction::kDown, /*moved=*/true})},
      {"level 0", number(2048, 0), [](SavedGame* g) { g->level = 1; }},
      {"level min", number(2048, kMin32), [](SavedGame* g) { g->level = 1; }},
      {"level max", number(2048, kMax32), [](SavedGame* g) { g->level = kMax32; }},
      {"score -1", number(2052, -1), [](SavedGame* g) { g->score = 0; }},
      {"score max", number(2052, kMax32), [](SavedGame* g) { g->score = kMax32; }},
      // The caller brings these into range; the game keeps what was stored.
      {"colours 3", number(2056, 3), [](SavedGame* g) { g->colours = 3; }},
      {"colours min", number(2056, kMin32), [](SavedGame* g) { g->colours = kMin32; }},
      {"contact rule 7", number(2060, 7), [](SavedGame* g) { g->contact_rule = 7; }},
      {"contact rule -9", number(2060, -9), [](SavedGame* g) { g->contact_rule = -9; }},
  };
  for (const Case& c : cases) {
    const auto record = EncodeSavedGame(Sample());
    Bytes bytes(record.begin(), record.end());
    c.stored(&bytes);
    const fs::path file = dir_ / "hostile.sav";
    WriteBytes(file, bytes);

    SavedGame expected = Sample();
    c.loaded(&expected);
    SavedGame read;
    // A mended file still counts as read: the bad value is replaced, and the rest of the game has
    // to come back unchanged.
    ASSERT_TRUE(ReadSavedGame(file, &read).ok()) << c.what;
    EXPECT_EQ(read, expected) << c.what;
  }
}

TEST(SavedGameEncode, CountsBeyondTheFileRangeAreWrittenAtItsBounds) {
  struct Case {
    std::int64_t value;
    std::int32_t stored;
  };
  // The maximum is widened before 1 is added, so the sum does not overflow. A level of 0 is
  // written as 0 although a load turns it into 1: the lower bound of 1 belongs to decoding, not to
  // encoding.
  const Case cases[] = {
      {0, 0},
      {kMax32, kMax32},
      {std::int64_t{kMax32} + 1, kMax32},
      {std::int64_t{1} << 40, kMax32},
      {std::numeric_limits<std::int64_t>::max(), kMax32},
      {-1, 0},
      {std::numeric_limits<std::int64_t>::min(), 0},
  };
  for (const Case& c : cases) {
    SavedGame game;
    game.level = c.value;
    game.score = c.value;
    const auto bytes = EncodeSavedGame(game);
    EXPECT_EQ(GetLe32Signed(&bytes[2048]), c.stored) << c.value;
    EXPECT_EQ(GetLe32Signed(&bytes[2052]), c.stored) << c.value;
  }
}

TEST(SavedGameColours, CountInPlayIsOneToTen) {
  // Both ends are tried with the numbers next to them: 0 becomes 1 and 11 becomes 10, while 1 and
  // 10 stay. Loading does not do this, so whoever starts play from a loaded game has to call it.
  const std::pair<std::int32_t, int> cases[] = {
      {kMin32, 1}, {-3, 1}, {0, 1}, {1, 1}, {3, 3}, {7, 7}, {10, 10}, {11, 10}, {kMax32, 10}};
  for (const auto& [stored, in_play] : cases) EXPECT_EQ(ColourCountInPlay(stored), in_play);
}

TEST_F(SavedGameTest, WriteLeavesWhatItCannotReplace) {
  const fs::path folder = dir_ / "folder.sav";
  fs::create_directory(folder);
  EXPECT_FALSE(WriteSavedGame(folder, Sample()).ok());
  EXPECT_TRUE(fs::is_directory(folder));

  const fs::path plain = dir_ / "plain";
  WriteBytes(plain, Bytes{1, 2, 3});
  EXPECT_FALSE(WriteSavedGame(plain / "x.sav", Sample()).ok());
  // The missing folder is not made on the way; creating folders is left to EnsurePrivateDir.
  EXPECT_FALSE(WriteSavedGame(dir_ / "missing" / "x.sav", Sample()).ok());
  WorkInDir();
  // Invalid in particular, not just any failure: the path is refused for being relative, although
  // the working directory could take the file.
  EXPECT_TRUE(WriteSavedGame("relative.sav", Sample()).IsInvalid());
  EXPECT_FALSE(fs::exists("relative.sav"));
  EXPECT_EQ(ReadBytes(plain), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace vantora::store
