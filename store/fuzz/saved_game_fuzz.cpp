// Fuzzes the saved-game decoder: any bytes decode without harm to a game the rules can trust,
// and that game survives its own encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "store/fuzz/fuzz_check.h"
#include "store/saved_game.h"

namespace vantora::store {
namespace {

void CheckMended(const SavedGame& game) {
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) {
      const engine::Cell& cell = game.board.at(i, j);
      const std::int32_t colour = engine::ColourCode(cell);
      const std::int32_t direction = engine::DirectionCode(cell);
      FUZZ_CHECK(colour >= 0 && colour <= engine::kMaxColour);
      FUZZ_CHECK((direction >= 0 && direction <= 4) || (direction >= 11 && direction <= 14));
    }
  }
  FUZZ_CHECK(game.level >= 1 && game.level <= INT32_MAX);
  FUZZ_CHECK(game.score >= 0 && game.score <= INT32_MAX);
  const int in_play = ColourCountInPlay(game.colours);
  FUZZ_CHECK(in_play >= 1 && in_play <= engine::kMaxColour);
}

}  // namespace
}  // namespace vantora::store

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantora::store;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<SavedGame> game = DecodeSavedGame(bytes);
  FUZZ_CHECK(game.has_value() == (size >= kShortSavedGameBytes));
  if (game) {
    CheckMended(*game);
    if (size < kSavedGameBytes) FUZZ_CHECK(game->contact_rule == 0);
    const auto encoded = EncodeSavedGame(*game);
    const std::optional<SavedGame> again = DecodeSavedGame(encoded);
    FUZZ_CHECK(again.has_value() && *again == *game);
    FUZZ_CHECK(EncodeSavedGame(*again) == encoded);
    // Bytes past the record change nothing.
    if (size > kSavedGameBytes) FUZZ_CHECK(DecodeSavedGame(bytes.first(kSavedGameBytes)) == game);
  }
  // Counts beyond the file's range are written at its bounds and read back within them.
  if (size >= 16) {
    SavedGame counts;
    std::memcpy(&counts.level, data, 8);
    std::memcpy(&counts.score, data + 8, 8);
    const std::optional<SavedGame> read = DecodeSavedGame(EncodeSavedGame(counts));
    FUZZ_CHECK(read.has_value());
    CheckMended(*read);
    if (counts.level >= 1 && counts.level <= INT32_MAX) FUZZ_CHECK(read->level == counts.level);
    if (counts.score >= 0 && counts.score <= INT32_MAX) FUZZ_CHECK(read->score == counts.score);
  }
  return 0;
}
