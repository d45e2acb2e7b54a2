// Tests of the high-score table: ranking, the byte layout, damaged files, files left alone.
#include "store/high_scores.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <limits>

#include "base/cp1251.h"
#include "store/testing/store_test.h"

namespace vantora::store {

// Texts in failure messages rather than the bytes of the strings.
void PrintTo(const HighScoreEntry& e, std::ostream* os) {
  *os << "{\"" << e.name << "\", \"" << e.score << "\", \"" << e.level << "\"}";
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Held in 64 bits, so kMax32 + 1 in the ranking cases is the plain number 2147483648 and not an
// overflow of a 32-bit integer.
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
// What the decoder gives for an entry it cannot use. The score is "0" and not "", so it is still a
// number.
const HighScoreEntry kEmptyEntry{"", "0", ""};

// The scores alone, in table order: one comparison then checks both the order and which entry fell
// out.
std::vector<std::string> Scores(const HighScoreTable& table) {
  std::vector<std::string> scores;
  for (const HighScoreEntry& e : table) scores.push_back(e.score);
  return scores;
}

// The literals in this file are UTF-8, where a Cyrillic letter takes two bytes; the table holds
// one byte for each, and the length checks below count those.
std::string Cp1251(std::string_view utf8) { return Utf8ToCp1251(utf8).value(); }

TEST(HighScoreRanking, PlacesOnTheDefaultTable) {
  // The default scores are 100, 90 and so on down to 10, so the cases sit on the ties and just
  // past them. 10 only equals the tenth and gets no place, 11 beats it; 20 equals the ninth and
  // goes below it, to place 10, while 21 beats it and takes place 9.
  const std::pair<std::int64_t, int> cases[] = {
      {10, 0},
      {0, 0},
      {-5, 0},
      {11, 10},
      {20, 10},
      {21, 9},
      {60, 6},
      {65, 5},
      {100, 2},
      {101, 1},
      {kMax32, 1},
      {kMax32 + 1, 1},
      {std::numeric_limits<std::int64_t>::max(), 1},
  };
  for (const auto& [score, place] : cases) {
    EXPECT_EQ(PlaceFor(DefaultHighScores(), score), place) << score;
  }
}

TEST(HighScoreRanking, ANewResultGoesBelowEqualScoresAndTheTenthFallsOut) {
  HighScoreTable table = DefaultHighScores();
  EnterResult(&table, PlaceFor(table, 101), 101, 3, "Ann");
  EXPECT_EQ(table[0], (HighScoreEntry{"Ann", "101", "3"}));
  EXPECT_EQ(Scores(table), (std::vector<std::string>{"101", "100", "90", "80", "70", "60", "50",
                                                     "40", "30", "20"}));

  // This 100 meets an older 100, which the 101 has pushed to entry 2, so it takes place 3. The
  // table then runs 101, 100, 100, 90 and on down to 30, which makes 30 the score to beat for a
  // place.
  EnterResult(&table, PlaceFor(table, 100), 100, 4, "Bob");
  EXPECT_EQ(table[1], (HighScoreEntry{"Quillmont", "100", "1"}));
  EXPECT_EQ(table[2], (HighScoreEntry{"Bob", "100", "4"}));
  EXPECT_EQ(table[9].score, "30");

  // Equal to the tenth, whatever the level: no place.
  EXPECT_EQ(PlaceFor(table, 30), 0);

  const HighScoreTable before = table;
  // 0 is what PlaceFor answers for a result that does not rank, so a caller may pass its answer
  // straight on; -1 and 11 lie just outside the table at either end. The whole table is compared,
  // because a wrong place could also shift entries.
  for (int place : {0, -1, 11}) {
    EnterResult(&table, place, 500, 1, "X");
    EXPECT_EQ(table, before) << place;
  }
}

TEST(HighScoreRanking, CountsBeyondThirtyTwoBitsAreEnteredAtTheBound) {
  HighScoreTable table = DefaultHighScores();
  // The low 32 bits of 2^40 are all zero, so a plain cut to 32 bits would enter "0" where the
  // bound is expected.
  const std::int64_t huge = std::int64_t{1} << 40;
  EnterResult(&table, PlaceFor(table, huge), huge, huge, "Max");
  EXPECT_EQ(table[0], (HighScoreEntry{"Max", "2147483647", "2147483647"}));
  // The offered score is brought down to 2147483647 before it is compared. Compared as 2^40 it
  // would beat the entry just made and get place 1.
  EXPECT_EQ(PlaceFor(table, huge), 2);  // an equal score stays below
}

TEST(HighScoreRanking, AScoreThatIsNoNumberRanksAsZero) {
  HighScoreTable table = DefaultHighScores();
  // Only the tenth entry is spoiled, since that is the one a low score has to beat: 1 beats the 0
  // it counts as, another 0 merely equals it.
  table[9].score = "junk";
  EXPECT_EQ(PlaceFor(table, 1), 10);
  EXPECT_EQ(PlaceFor(table, 0), 0);
}

TEST(HighScoreBytes, RecordsHoldLengthTextAndZeroFiller) {
  const auto bytes = EncodeHighScores(DefaultHighScores());
  ASSERT_EQ(bytes.size(), 930u);
  // Record r starts at byte 31 * r. Entry k, counted from 1, has its name, score and level in
  // records 3 * (k - 1) and the two after it, so the score of entry 9 is record 3 * 8 + 1 = 25.
  const auto record = [&](int r) {
    return Bytes(bytes.begin() + 31 * r, bytes.begin() + 31 * r + 31);
  };
  // Built by hand and not with the encoder, and zeroed first, so that comparing all 31 bytes
  // checks the filler as well as the length and the text.
  const auto expected = [](std::string_view text) {
    Bytes r(31, 0);
    r[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), r.begin() + 1);
    return r;
  };
  EXPECT_EQ(record(0), expected("Quillmont"));
  EXPECT_EQ(record(1), expected("100"));
  EXPECT_EQ(record(2), expected("1"));
  EXPECT_EQ(record(25), expected("20"));  // entry 9's score
  EXPECT_EQ(record(27), expected("Quillmont"));
  EXPECT_EQ(record(28), expected("10"));
  EXPECT_EQ(record(29), expected("1"));
  EXPECT_EQ(DecodeHighScores(bytes), DefaultHighScores());
}

TEST(HighScoreBytes, TextsAreCutToThirtyBytes) {
  HighScoreTable table = DefaultHighScores();
  // 32 letters and 8 digits, one byte each after the conversion. The cut after 30 bytes therefore
  // leaves 30 letters.
  const std::string forty = Cp1251("Абвгдежзийклмнопрстуфхцчшщъыьэюя01234567");
  ASSERT_EQ(forty.size(), 40u);
  EnterResult(&table, 1, 500, 2, forty);
  EXPECT_EQ(table[0].name, forty.substr(0, 30));
  table[5].level = std::string(31, '9');  // set by hand, past EnterResult

  // The name was already cut on entry, so the level of 31 nines is what tries the encoder's own
  // cut. A length byte of 31 would make the decoder drop the entry as damaged.
  const auto bytes = EncodeHighScores(table);
  EXPECT_EQ(bytes[0], 30);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 31), forty.substr(0, 30));
  const HighScoreTable read = DecodeHighScores(bytes);
  EXPECT_EQ(read[0].name, forty.substr(0, 30));
  EXPECT_EQ(read[5].level, std::string(30, '9'));
}

TEST(HighScoreBytes, DamagedEntriesReadAsEmptyAndTheRestStands) {
  const auto good = EncodeHighScores(DefaultHighScores());
  struct Case {
    const char* what;
    std::function<void(Bytes*)> damage;
    std::vector<int> empty_entries;                                      // 1 to 10
    // The default does nothing but has to be there: the loop calls `also` for each case, and
    // calling an empty std::function throws.
    std::function<void(HighScoreTable*)> also = [](HighScoreTable*) {};  // damage that stands
  };
  // Writes the length and the text and leaves the bytes after them alone. With "" over the "70" of
  // entry 4 both digits stay in the file, so the length byte alone decides that the score is
  // empty. The captures are copies because the returned function outlives the parameters.
  const auto put = [](int record, std::string text) {
    return [=](Bytes* b) {
      (*b)[31 * record] = static_cast<std::uint8_t>(text.size());
      std::copy(text.begin(), text.end(), b->begin() + 31 * record + 1);
    };
  };
  const auto length_byte = [](int record, std::uint8_t length) {
    return [=](Bytes* b) { (*b)[31 * record] = length; };
  };
  const auto keep = [](std::size_t size) { return [=](Bytes* b) { b->resize(size); }; };
  // A record number divided by 3 gives the entry, counted from 0: record 7 is the score of entry
  // 3, record 29 the level of entry 10. An entry takes 93 bytes, so 3 * 93 + 40 holds the fourth
  // name and 9 bytes of its score, which is not enough to keep it. The -7 stays in fifth place, as
  // decoding does not sort. The odd name is given its length, 3, because it starts with a zero
  // byte that would otherwise end it.
  const Case cases[] = {
      {"one byte short", keep(929), {10}},
      {"three entries", keep(3 * 93), {4, 5, 6, 7, 8, 9, 10}},
      {"three entries and a bit", keep(3 * 93 + 40), {4, 5, 6, 7, 8, 9, 10}},
      {"empty file", keep(0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"longer file", [](Bytes* b) { b->resize(5000, 0xFF); }, {}},
      {"name length 31", length_byte(9, 31), {4}},
      {"level length 255", length_byte(29, 255), {10}},
      {"score length 30 of digits past 32 bits", put(1, std::string(30, '9')), {1}},
      {"score 2147483648", put(4, "2147483648"), {2}},
      {"score with letters", put(7, "12a"), {3}},
      {"score with a space", put(7, " 12"), {3}},
      {"empty score", put(10, ""), {4}},
      {"score in hex", put(13, "0x10"), {5}},
      {"negative score stands", put(13, "-7"), {}, [](HighScoreTable* t) { (*t)[4].score = "-7"; }},
      {"any name stands",
       put(0, std::string("\0\xFF\n", 3)),
       {},
       [](HighScoreTable* t) { (*t)[0].name = std::string("\0\xFF\n", 3); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so damage does not add up; a vector, because some cases change
    // the length.
    Bytes bytes(good.begin(), good.end());
    c.damage(&bytes);
    HighScoreTable expected = DefaultHighScores();
    for (int k : c.empty_entries) expected[k - 1] = kEmptyEntry;
    c.also(&expected);
    EXPECT_EQ(DecodeHighScores(bytes), expected) << c.what;
  }
}

using HighScoreFileTest = StoreTest;

TEST_F(HighScoreFileTest, AMissingFileIsCreatedWithTheDefaultTable) {
  const fs::path file = dir_ / kHighScoresFileName;
  EXPECT_EQ(HighScoreFile(file).Load(), DefaultHighScores());
  // Load returns the default table even when it cannot write it, so the bytes on disk are what
  // prove that the file was made.
  const Bytes written = ReadBytes(file);
  const auto expected = EncodeHighScores(DefaultHighScores());
  EXPECT_EQ(written, Bytes(expected.begin(), expected.end()));
}

TEST_F(HighScoreFileTest, SavedTableReadsBack) {
  const fs::path file = dir_ / kHighScoresFileName;
  HighScoreTable table = DefaultHighScores();
  // 75 belongs between 80 and 70, hence place 4.
  EnterResult(&table, 4, 75, 12, Cp1251("Иван"));
  ASSERT_TRUE(HighScoreFile(file).Save(table).ok());
  EXPECT_EQ(ReadBytes(file).size(), 930u);
  EXPECT_EQ(HighScoreFile(file).Load(), table);
}

TEST_F(HighScoreFileTest, AShortFileIsReadAsFarAsItGoesAndNotReplaced) {
  const fs::path file = dir_ / kHighScoresFileName;
  const auto good = EncodeHighScores(DefaultHighScores());
  // 500 bytes are five whole entries (465 bytes) and 35 bytes of the sixth, so entry 5 stands and
  // entry 6 reads as empty.
  WriteBytes(file, std::span(good).first(500));
  const HighScoreTable read = HighScoreFile(file).Load();
  EXPECT_EQ(read[4], DefaultHighScores()[4]);
  EXPECT_EQ(read[5], kEmptyEntry);
  EXPECT_EQ(ReadBytes(file).size(), 500u);
}

TEST_F(HighScoreFileTest, WhatCannotBeReadOrCreatedGivesTheDefaultTableAndIsLeftAlone) {
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  const fs::path fifo = dir_ / "fifo";
  // Opening a fifo for reading normally waits until somebody writes to it, so the test coming to
  // its end also shows that Load does not wait.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path plain = dir_ / "plain";
  WriteText(plain, "x");

  WorkInDir();
  HighScoreTable mine = DefaultHighScores();
  mine[0].name = "Mine";
  WriteBytes(kHighScoresFileName, EncodeHighScores(mine));  // not where a relative path may lead

  for (const fs::path& file :
       {folder, fifo, plain / kHighScoresFileName, dir_ / "missing" / kHighScoresFileName,
        fs::path(kHighScoresFileName)}) {
    const HighScoreFile scores(file);
    EXPECT_EQ(scores.Load(), DefaultHighScores()) << file;
    EXPECT_FALSE(scores.Save(DefaultHighScores()).ok()) << file;
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(ReadText(plain), "x");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(HighScoreFile(dir_ / kHighScoresFileName).Load(), mine);
}

TEST_F(HighScoreFileTest, AnUpdateEntersIntoTheTableAsTheFileHoldsItNow) {
  const fs::path file = dir_ / kHighScoresFileName;
  HighScoreTable mine = DefaultHighScores();
  mine[0].name = "Mine";
  // The place is worked out from the table the change is handed, not from the caller's copy, so
  // one function puts Ann second in one table and third in another.
  const auto enter_ann = [](HighScoreTable* t) { EnterResult(t, PlaceFor(*t, 95), 95, 2, "Ann"); };

  // No file: the table the caller holds, with the result.
  HighScoreTable table;
  ASSERT_TRUE(HighScoreFile(file).Update(mine, enter_ann, &table).ok());
  EXPECT_EQ(table[1], (HighScoreEntry{"Ann", "95", "2"}));
  EXPECT_EQ(table[0].name, "Mine");
  EXPECT_EQ(HighScoreFile(file).Load(), table);

  // A file another game wrote meanwhile: its table, not the caller's.
  HighScoreTable theirs = DefaultHighScores();
  EnterResult(&theirs, 1, 500, 9, "Bob");
  // Stands for the other game's write. Ann's 95 then comes after Bob's 500 and the 100, in place
  // 3.
  ASSERT_TRUE(HighScoreFile(file).Save(theirs).ok());
  ASSERT_TRUE(HighScoreFile(file).Update(mine, enter_ann, &table).ok());
  EXPECT_EQ(table[0], (HighScoreEntry{"Bob", "500", "9"}));
  EXPECT_EQ(table[2], (HighScoreEntry{"Ann", "95", "2"}));
  EXPECT_EQ(HighScoreFile(file).Load(), table);

  // A table that cannot be written still comes back changed, for the game to keep.
  fs::remove(file);
  // With a folder under the file's name neither reading nor writing works, so the update starts
  // from `mine` again and Ann is back in place 2.
  fs::create_directory(file);
  EXPECT_FALSE(HighScoreFile(file).Update(mine, enter_ann, &table).ok());
  EXPECT_EQ(table[1], (HighScoreEntry{"Ann", "95", "2"}));
  EXPECT_TRUE(fs::is_directory(file));
}

// Four games entering results into one table at the same time: every result that belongs among
// the ten best is there at the end.
TEST_F(HighScoreFileTest, GamesEnteringResultsAtOnceLoseNoneOfThem) {
  const fs::path file = dir_ / kHighScoresFileName;
  constexpr int kGames = 4, kResults = 30;
  std::vector<pid_t> games;
  for (int g = 0; g < kGames; ++g) {
    games.push_back(Spawn([&file, g] {
      const HighScoreFile scores(file);
      for (int r = 0; r < kResults; ++r) {
        // No two results are equal: they run from 1000 to 1000 + 29 * 4 + 3 = 1119, and even the
        // lowest beats the default 100.
        const int score = 1000 + r * kGames + g;  // every result ranks first when entered
        HighScoreTable table;
        const auto enter = [&](HighScoreTable* t) {
          EnterResult(t, PlaceFor(*t, score), score, 1, "game " + std::to_string(g));
        };
        if (!scores.Update(DefaultHighScores(), enter, &table).ok()) return false;
      }
      return true;
    }));
  }
  for (const pid_t game : games) EXPECT_TRUE(Succeeded(game));
  const HighScoreTable table = HighScoreFile(file).Load();
  std::vector<std::string> expected;
  // The ten best are 1119 down to 1110, which all come from rounds 27 to 29 of the four games. An
  // update that overwrote another's result there would leave a gap.
  for (int k = 0; k < kHighScoreEntries; ++k) {
    expected.push_back(std::to_string(1000 + kGames * kResults - 1 - k));
  }
  EXPECT_EQ(Scores(table), expected);
  EXPECT_TRUE(fs::exists(dir_ / ".lock"));
}

TEST(HighScoreNames, AnEmptyNameGetsTheStandInOfTheLanguage) {
  EXPECT_EQ(NameOrStandIn("", Language::kEnglish), "Anonimous");
  EXPECT_EQ(NameOrStandIn("", Language::kRussian), Cp1251("Аноним"));
  // Only an empty name is replaced: a space counts as typed, and nothing is trimmed.
  EXPECT_EQ(NameOrStandIn(" ", Language::kRussian), " ");
  EXPECT_EQ(NameOrStandIn(Cp1251("Пётр"), Language::kEnglish), Cp1251("Пётр"));
}

}  // namespace
}  // namespace vantora::store
