// Saved games: the board, level, score, colour count and contact rule in a flat 2064-byte file of
// 32-bit little-endian numbers, the same bytes for a save, a load and the automatic save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "base/status.h"
#include "engine/board.h"

namespace vantora::store {

// The board (2048 bytes), then level, score, colours and contact rule, 4 bytes each. A file that
// ends after the colours is still a saved game, with contact rule 0.
inline constexpr std::size_t kSavedGameBytes = 2064;
inline constexpr std::size_t kShortSavedGameBytes = 2060;

struct SavedGame {
  engine::Board board;
  std::int64_t level = 1;
  std::int64_t score = 0;
  std::int32_t colours = 5;       // the colour count in play, as the game held it
  std::int32_t contact_rule = 0;  // "ValidContacts"

  bool operator==(const SavedGame&) const = default;
};

// Level and score are written within 0 to 2^31 - 1, the most the file holds.
std::array<std::uint8_t, kSavedGameBytes> EncodeSavedGame(const SavedGame& game);

// Nothing for fewer than 2060 bytes; bytes after the 2064th are ignored. What a damaged or hostile
// file holds is mended so that the rules can trust it: a cell whose colour is outside 0 to 10 or
// whose direction is not 0 to 4 or 11 to 14 becomes empty with no direction, a level below 1 is 1
// and a negative score 0. The colours and the contact rule come back as stored: the colour count
// in play goes through ColourCountInPlay, the options through their clamping setters.
std::optional<SavedGame> DecodeSavedGame(std::span<const std::uint8_t> bytes);

// The whole record at once; a file that is there but cannot be read is not replaced. The game
// reaches its saved games through SavedGamesFolder, which names the file and takes the lock.
Status WriteSavedGame(const std::filesystem::path& file, const SavedGame& game);

// Reads only the head of the file, however long it is. `out` is left as it was on any failure, so
// the game in play is replaced only by a game that could be read.
Status ReadSavedGame(const std::filesystem::path& file, SavedGame* out);

// The stored colour count brought into 1 to 10, the colours the rules can draw.
int ColourCountInPlay(std::int32_t stored);

}  // namespace vantora::store
