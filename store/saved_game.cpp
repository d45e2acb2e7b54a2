// The saved-game record, its mending on load, and its file.
#include "store/saved_game.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/file_io.h"
#include "base/le32.h"
#include "store/file_guard.h"

namespace vantora::store {
namespace {

// Packs a game into a record of fixed size and unpacks it again, using these four offsets both
// ways, so moving one makes existing files read wrongly. A write goes ahead only after
// CheckReplaceable passes. A read takes at most one record from the file, decodes it into a local
// game and hands it to the caller only when that worked.
constexpr std::size_t kLevelAt = 2048, kScoreAt = 2052, kColoursAt = 2056, kContactRuleAt = 2060;
static_assert(kLevelAt == engine::kBoardBytes);

// Clamping comes before the cast, which would otherwise cut off high bits: 2^40 would become 0
// instead of 2^31 - 1.
std::int32_t ToStored(std::int64_t count) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::array<std::uint8_t, kSavedGameBytes> EncodeSavedGame(const SavedGame& game) {
  std::array<std::uint8_t, kSavedGameBytes> bytes{};
  const engine::BoardBytes board = game.board.ToBytes();
  std::copy(board.begin(), board.end(), bytes.begin());
  PutLe32Signed(&bytes[kLevelAt], ToStored(game.level));
  PutLe32Signed(&bytes[kScoreAt], ToStored(game.score));
  PutLe32Signed(&bytes[kColoursAt], game.colours);
  PutLe32Signed(&bytes[kContactRuleAt], game.contact_rule);
  return bytes;
}

std::optional<SavedGame> DecodeSavedGame(std::span<const std::uint8_t> bytes) {
  // This check covers every read below but the contact rule, since the colours end at 2056 + 4 =
  // 2060.
  if (bytes.size() < kShortSavedGameBytes) return std::nullopt;
  SavedGame game;
  // The board mends its own cells.
  game.board = *engine::Board::FromBytes(bytes.first(engine::kBoardBytes));
  game.level = std::max(GetLe32Signed(&bytes[kLevelAt]), 1);
  game.score = std::max(GetLe32Signed(&bytes[kScoreAt]), 0);
  game.colours = GetLe32Signed(&bytes[kColoursAt]);
  // A rule cut short counts as absent: 2062 bytes give 0.
  game.contact_rule = bytes.size() >= kSavedGameBytes ? GetLe32Signed(&bytes[kContactRuleAt]) : 0;
  return game;
}

Status WriteSavedGame(const std::filesystem::path& file, const SavedGame& game) {
  if (Status s = CheckReplaceable(file); !s.ok()) return s;
  return WriteFileAtomic(file, EncodeSavedGame(game));
}

Status ReadSavedGame(const std::filesystem::path& file, SavedGame* out) {
  if (Status s = RequireAbsolute(file); !s.ok()) return s;
  std::vector<std::uint8_t> bytes;
  if (Status s = ReadFileHead(file, kSavedGameBytes, &bytes); !s.ok()) return s;
  std::optional<SavedGame> game = DecodeSavedGame(bytes);
  if (!game) return Status::Corruption(file.string() + ": too short for a saved game");
  *out = std::move(*game);
  return Status::Ok();
}

int ColourCountInPlay(std::int32_t stored) { return std::clamp(stored, 1, engine::kMaxColour); }

}  // namespace vantora::store
