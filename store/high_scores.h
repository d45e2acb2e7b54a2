// The table of the ten best results and its file "scores.dat": 30 records of 31 bytes, a length
// byte and up to 30 Windows-1251 characters each, for the name, score and level of every entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "base/file_io.h"
#include "base/language.h"
#include "base/status.h"

namespace vantora::store {

inline constexpr char kHighScoresFileName[] = "scores.dat";
inline constexpr int kHighScoreEntries = 10;
inline constexpr std::size_t kHighScoreTextBytes = 30;
inline constexpr std::size_t kHighScoreRecordBytes = 1 + kHighScoreTextBytes;
inline constexpr std::size_t kHighScoresBytes = 3 * kHighScoreEntries * kHighScoreRecordBytes;

// The names a result gets when the player types none, as Windows-1251 bytes.
inline constexpr char kStandInNameEnglish[] = "Anonimous";
inline constexpr char kStandInNameRussian[] = "\xC0\xED\xEE\xED\xE8\xEC";  // "Аноним"

// Texts of single Windows-1251 bytes. The score is a decimal number; the level is shown as it is.
struct HighScoreEntry {
  std::string name;
  std::string score;
  std::string level;

  bool operator==(const HighScoreEntry&) const = default;
};

// Entry 1, the best, first.
using HighScoreTable = std::array<HighScoreEntry, kHighScoreEntries>;

// Ten entries "Quillmont" with scores 100 down to 10 and level "1".
HighScoreTable DefaultHighScores();

// Each text cut to its first 30 bytes; the filler after a text is zeros.
std::array<std::uint8_t, kHighScoresBytes> EncodeHighScores(const HighScoreTable& table);

// Bytes after the 930th are ignored. An entry that the bytes do not hold whole, with a length byte
// above 30 or with a score that is not a whole 32-bit number reads as empty (name "", score "0",
// level ""); the other entries stand.
HighScoreTable DecodeHighScores(std::span<const std::uint8_t> bytes);

// The place a result with this score takes, 1 to 10, or 0 when it does not rank: the tenth score
// must be beaten, and of equal scores the older stays ahead. The score is offered within 0 to
// 2^31 - 1, as EnterResult writes it; a score in the table that is not a number counts as 0.
int PlaceFor(const HighScoreTable& table, std::int64_t score);

// Puts the result at `place` (from PlaceFor), moving the entries from there down one; the tenth
// falls out. The name is cut to 30 bytes; score and level are written as decimal text, within 0
// to 2^31 - 1. A place outside 1 to 10 changes nothing.
void EnterResult(HighScoreTable* table, int place, std::int64_t score, std::int64_t level,
                 std::string name);

// The name the player typed, or the stand-in of the language when it is empty.
std::string NameOrStandIn(std::string typed, Language language);

class HighScoreFile {
 public:
  // `wait` is how the writes wait for another game holding the folder's lock.
  explicit HighScoreFile(std::filesystem::path file, LockWait wait = {})
      : file_(std::move(file)), wait_(std::move(wait)) {}

  // The table in the file. When there is no file, the default table, which is written at once,
  // under the folder's lock so that it never replaces a table another game has just written;
  // `written` (may be null) tells how that write went, and is Ok when none was needed. When the
  // file is there but cannot be read, or cannot be created, the default table with the file left
  // alone. When another game holds the lock past the wait, the default table, not written, and
  // `written` is Busy.
  HighScoreTable Load(Status* written = nullptr) const;

  // Under the folder's lock, so that games running at once never lose each other's records:
  // takes the table as the file holds it at this moment (`if_unreadable` when it cannot be read
  // or is missing), applies `change`, and rewrites the file whole. `*table` gets the changed
  // table even when the write fails, so the game can keep it for the run. When another game
  // holds the lock past the wait (or the game is ending), the table is read without it and
  // changed, nothing is written, and the Status is Busy; unless `last_chance` (the game is about
  // to end and would lose the change): then it is written all the same, without the lock, which
  // is said on standard error. A game stopped in the middle of its own write may write over it
  // when it goes on; not writing would lose it for certain.
  Status Update(const HighScoreTable& if_unreadable,
                const std::function<void(HighScoreTable*)>& change, HighScoreTable* table,
                bool last_chance = false) const;

  // Rewrites the whole file without the lock; a file that is there but cannot be read is not
  // replaced.
  Status Save(const HighScoreTable& table) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  LockWait wait_;
};

}  // namespace vantora::store
