// The high-score table: its file layout with mending, the ranking, and the file.
#include "store/high_scores.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "base/decimal_text.h"
#include "base/file_io.h"
#include "store/file_guard.h"

namespace vantora::store {
namespace {

// Kept as 64 bits so that scores and levels can be clamped before they are narrowed to what
// ParseInt32 accepts.
constexpr std::int64_t kMaxStored = std::numeric_limits<std::int32_t>::max();

std::string Cut(std::string text) {
  if (text.size() > kHighScoreTextBytes) text.resize(kHighScoreTextBytes);
  return text;
}

// Clamping keeps the text readable by ParseInt32: -5 becomes "0" and 3000000000 becomes
// "2147483647".
std::string CountText(std::int64_t count) {
  return std::to_string(std::clamp<std::int64_t>(count, 0, kMaxStored));
}

// Scores the table could not hold as numbers rank like an empty entry.
std::int32_t ScoreOf(const HighScoreEntry& entry) { return ParseInt32(entry.score).value_or(0); }

// Writes only the length byte and the text. The rest of the record keeps the zeros
// EncodeHighScores starts with, so equal tables give equal bytes.
void PutText(std::uint8_t* record, const std::string& text) {
  const std::string cut = Cut(text);
  record[0] = static_cast<std::uint8_t>(cut.size());
  std::copy(cut.begin(), cut.end(), record + 1);
}

// Nothing when the length byte is above 30.
std::optional<std::string> GetText(const std::uint8_t* record) {
  const std::size_t length = record[0];
  // Checked before the text is touched, so a bad length byte cannot lead the read past its own
  // record.
  if (length > kHighScoreTextBytes) return std::nullopt;
  return std::string(record + 1, record + 1 + length);
}

}  // namespace

HighScoreTable DefaultHighScores() {
  HighScoreTable table;
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    // Scores fall by ten from 100 at place 1 to 90 at place 2 and so on, the descending order
    // PlaceFor relies on.
    table[k - 1] = HighScoreEntry{"Quillmont", std::to_string(110 - 10 * k), "1"};
  }
  return table;
}

std::array<std::uint8_t, kHighScoresBytes> EncodeHighScores(const HighScoreTable& table) {
  std::array<std::uint8_t, kHighScoresBytes> bytes{};
  std::uint8_t* record = bytes.data();
  for (const HighScoreEntry& entry : table) {
    // The order name, score, level is the file layout; DecodeHighScores reads the three records
    // back in the same order.
    for (const std::string* text : {&entry.name, &entry.score, &entry.level}) {
      PutText(record, *text);
      record += kHighScoreRecordBytes;
    }
  }
  return bytes;
}

HighScoreTable DecodeHighScores(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kEntryBytes = 3 * kHighScoreRecordBytes;
  HighScoreTable table;
  for (std::size_t k = 0; k < table.size(); ++k) {
    HighScoreEntry& entry = table[k];
    entry = HighScoreEntry{"", "0", ""};
    // A short file still gives its whole entries; one cut off partway stays blank with score "0".
    if (bytes.size() < (k + 1) * kEntryBytes) continue;
    const std::uint8_t* records = bytes.data() + k * kEntryBytes;
    std::optional<std::string> name = GetText(records);
    std::optional<std::string> score = GetText(records + kHighScoreRecordBytes);
    std::optional<std::string> level = GetText(records + 2 * kHighScoreRecordBytes);
    // One bad field blanks the whole entry, but later ones keep their places because each offset
    // comes from k. The level is checked for length only, not as a number.
    if (!name || !score || !level || !ParseInt32(*score)) continue;
    entry = HighScoreEntry{std::move(*name), std::move(*score), std::move(*level)};
  }
  return table;
}

int PlaceFor(const HighScoreTable& table, std::int64_t score) {
  const std::int64_t offered = std::clamp<std::int64_t>(score, 0, kMaxStored);
  if (ScoreOf(table.back()) >= offered) return 0;
  // Climbs from the bottom past strictly lower scores, so a tie ranks below the older result:
  // against 100, 90, 80, an offer of 90 stops at place 3.
  int place = kHighScoreEntries;
  while (place > 1 && ScoreOf(table[place - 2]) < offered) --place;
  return place;
}

void EnterResult(HighScoreTable* table, int place, std::int64_t score, std::int64_t level,
                 std::string name) {
  // PlaceFor answers 0 for a result that does not rank, and that leaves the table untouched.
  if (place < 1 || place > kHighScoreEntries) return;
  // Shifts from the end because the ranges overlap; the last entry drops out, and the slot at
  // `place` is free to overwrite.
  std::move_backward(table->begin() + (place - 1), table->end() - 1, table->end());
  (*table)[place - 1] = HighScoreEntry{Cut(std::move(name)), CountText(score), CountText(level)};
}

std::string NameOrStandIn(std::string typed, Language language) {
  if (!typed.empty()) return typed;
  return language == Language::kEnglish ? kStandInNameEnglish : kStandInNameRussian;
}

HighScoreTable HighScoreFile::Load(Status* written) const {
  if (written != nullptr) *written = Status::Ok();
  if (!RequireAbsolute(file_).ok()) return DefaultHighScores();
  std::vector<std::uint8_t> bytes;
  if (ReadFileHead(file_, kHighScoresBytes, &bytes).ok()) return DecodeHighScores(bytes);
  if (!IsMissing(file_)) return DefaultHighScores();
  // Another game may be writing its first table right now: look again under the lock.
  const FolderLock lock(file_.parent_path(), wait_);
  if (lock.status().IsBusy()) {
    // A stopped game holds it: the default table for now, written by a later look.
    if (written != nullptr) *written = lock.status();
    return DefaultHighScores();
  }
  // Without this second read, a table saved by another game since the first look would be replaced
  // by the defaults.
  if (ReadFileHead(file_, kHighScoresBytes, &bytes).ok()) return DecodeHighScores(bytes);
  const HighScoreTable table = DefaultHighScores();
  // A folder we cannot write to leaves the game with the default table in memory.
  const Status saved = Save(table);
  if (written != nullptr) *written = saved;
  return table;
}

// Reads, changes and saves under one lock, so a result another game entered meanwhile is kept.
// `change` runs once on every path, so `*table` includes the new result even when an error is
// returned.
Status HighScoreFile::Update(const HighScoreTable& if_unreadable,
                             const std::function<void(HighScoreTable*)>& change,
                             HighScoreTable* table, bool last_chance) const {
  *table = if_unreadable;
  if (Status s = RequireAbsolute(file_); !s.ok()) {
    change(table);
    return s;
  }
  const FolderLock lock(file_.parent_path(), wait_);
  std::vector<std::uint8_t> bytes;
  if (ReadFileHead(file_, kHighScoresBytes, &bytes).ok()) *table = DecodeHighScores(bytes);
  change(table);
  // Past a stopped game's lock the table is only read, which a whole-file write never tears.
  if (lock.status().IsBusy()) {
    // Returning here leaves the file as it was, with the change only in `*table`, so the caller
    // can try again later.
    if (!last_chance || lock.ending()) return lock.status();
    std::fprintf(stderr, "vantora: %s; the high scores are written without it\n",
                 lock.status().message().c_str());
  }
  return Save(*table);
}

Status HighScoreFile::Save(const HighScoreTable& table) const {
  // A failed read in Update falls back to `if_unreadable`; this check stops that fallback from
  // overwriting a file that exists but could not be opened.
  if (Status s = CheckReplaceable(file_); !s.ok()) return s;
  return WriteFileAtomic(file_, EncodeHighScores(table));
}

}  // namespace vantora::store
