// Fuzzes the high-score decoder and the ranking: any bytes give a table of well-formed entries
// that survives its own encoding, and entering a result keeps the table in rank where it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "base/decimal_text.h"
#include "store/fuzz/fuzz_check.h"
#include "store/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantora::store;
  using vantora::ParseInt32;
  const HighScoreTable table = DecodeHighScores(std::span(data, size));
  for (const HighScoreEntry& entry : table) {
    FUZZ_CHECK(entry.name.size() <= kHighScoreTextBytes);
    FUZZ_CHECK(entry.score.size() <= kHighScoreTextBytes);
    FUZZ_CHECK(entry.level.size() <= kHighScoreTextBytes);
    FUZZ_CHECK(ParseInt32(entry.score).has_value());
  }
  const auto encoded = EncodeHighScores(table);
  FUZZ_CHECK(DecodeHighScores(encoded) == table);
  FUZZ_CHECK(EncodeHighScores(DecodeHighScores(encoded)) == encoded);
  if (size > kHighScoresBytes) {
    FUZZ_CHECK(DecodeHighScores(std::span(data, kHighScoresBytes)) == table);
  }

  // A result taken from the last bytes, with a name from the first.
  if (size >= 16) {
    std::int64_t score = 0, level = 0;
    std::memcpy(&score, data + size - 16, 8);
    std::memcpy(&level, data + size - 8, 8);
    const std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 40));
    const int place = PlaceFor(table, score);
    FUZZ_CHECK(place >= 0 && place <= kHighScoreEntries);
    HighScoreTable entered = table;
    EnterResult(&entered, place, score, level, name);
    if (place == 0) {
      FUZZ_CHECK(entered == table);
    } else {
      const HighScoreEntry& mine = entered[place - 1];
      FUZZ_CHECK(mine.name == name.substr(0, kHighScoreTextBytes));
      const std::optional<std::int32_t> written = ParseInt32(mine.score);
      FUZZ_CHECK(written.has_value() && *written >= 0);
      FUZZ_CHECK(ParseInt32(mine.level).has_value());
      // Above it only scores it did not beat; below it the old entries moved down one.
      if (place > 1) FUZZ_CHECK(ParseInt32(entered[place - 2].score).value_or(0) >= *written);
      for (int k = 1; k < place; ++k) FUZZ_CHECK(entered[k - 1] == table[k - 1]);
      for (int k = place + 1; k <= kHighScoreEntries; ++k) {
        FUZZ_CHECK(entered[k - 1] == table[k - 2]);
      }
      FUZZ_CHECK(DecodeHighScores(EncodeHighScores(entered)) == entered);
    }
  }
  return 0;
}
