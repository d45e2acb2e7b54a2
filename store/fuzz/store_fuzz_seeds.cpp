// Writes a small seed corpus for the store's fuzz targets from the encoders themselves, into
// <folder>/saved_game, <folder>/settings and <folder>/high_scores.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "store/high_scores.h"
#include "store/saved_game.h"
#include "store/settings_store.h"

namespace {

namespace fs = std::filesystem;
using namespace vantora::store;

// A stream that failed to open stays failed through the write, so the one test at the end covers
// opening too.
bool Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

bool Write(const fs::path& file, std::string_view text) {
  return Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A game as play leaves it: full lanes, a few field blocks with directions, the next block.
SavedGame PlayedGame() {
  SavedGame game;
  for (int i = 1; i <= vantora::engine::kBoardSize; ++i) {
    for (int j = 1; j <= vantora::engine::kBoardSize; ++j) {
      // Rows and columns 4 to 13 are the field, the rest the lanes. Lane colours are 1 to 7, never
      // 0, so the lanes are full. A field cell is coloured when i * j divides by 4: (4, 5) gets
      // colour 9 % 7 + 1 = 3 and direction 9 % 5 = 4.
      const bool field = i >= 4 && i <= 13 && j >= 4 && j <= 13;
      game.board.at(i, j) = *vantora::engine::CellFromCodes(
          field ? ((i * j) % 4 == 0 ? (i + j) % 7 + 1 : 0) : (i + 2 * j) % 7 + 1,
          field ? (i + j) % 5 : 0);
    }
  }
  // Column 3 is a lane, where the loop above leaves direction 0.
  game.board.at(6, 3).SetDirection(vantora::engine::Direction::kDown);
  // The loop gives directions 0 to 4 only; 13 is from the range 11 to 14. The cell keeps its
  // colour, 0 since 49 does not divide by 4.
  game.board.at(7, 7) = *vantora::engine::CellFromCodes(ColourCode(game.board.at(7, 7)), 13);
  game.level = 91;
  game.score = 123456;
  game.colours = 7;
  game.contact_rule = 2;
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* sub : {"saved_game", "settings", "high_scores"}) {
    fs::create_directories(root / sub);
  }
  // Gathered with `&=`, which does not short-circuit, so a failed write does not stop the later
  // ones.
  bool ok = true;

  const auto played = EncodeSavedGame(PlayedGame());
  ok &= Write(root / "saved_game" / "played", played);
  // The shortest length that still decodes to a game.
  ok &= Write(root / "saved_game" / "short", std::span(played).first(kShortSavedGameBytes));
  ok &= Write(root / "saved_game" / "new", EncodeSavedGame(SavedGame{}));

  SettingsText settings;
  for (const auto& [name, value] : {std::pair{"Colors", 5},
                                    {"SoundEffects", 1},
                                    {"ShowNext", 1},
                                    {"Language", 0},
                                    {"Autosave", 1},
                                    {"ValidContacts", 0}}) {
    settings.Set(name, value);
  }
  ok &= Write(root / "settings" / "first_run", settings.Format());
  // A comment, spaces around a name and its value, a blank line, a name the game does not list,
  // "Colors" twice, and a number one above the 32-bit range.
  ok &= Write(root / "settings" / "hand_edited",
              "# kept\r\n Colors = 12 \r\nLanguage=7\r\n\r\nVolume=3\r\nColors=6\r\n"
              "ValidContacts=2147483648\r\n");

  HighScoreTable table = DefaultHighScores();
  ok &= Write(root / "high_scores" / "default", EncodeHighScores(table));
  EnterResult(&table, PlaceFor(table, 95), 95, 14, NameOrStandIn("", vantora::Language::kRussian));
  // Past both limits: the score is stored as 2147483647 and the name keeps 30 of its 40 letters.
  EnterResult(&table, PlaceFor(table, 4000000000LL), 4000000000LL, 3, std::string(40, 'W'));
  ok &= Write(root / "high_scores" / "played", EncodeHighScores(table));

  if (!ok) std::fprintf(stderr, "store_fuzz_seeds: cannot write under %s\n", argv[1]);
  return ok ? 0 : 1;
}
