// For the kill test (scripts/kill-test.sh): plays the game's file-writing flows over and over on
// a scratch folder, saying on standard output what it starts and what it has finished, so that it
// can be killed at any moment; and checks afterwards that every file is a whole version the game
// wrote, the one before the write that was cut off or the one after it.
//
//   vantora_churn play FOLDER FIRST_SEQUENCE   plays until killed
//   vantora_churn start FOLDER                 only what the game does at start-up; says how many
//                                              temporary files it removed and how many are left
//   vantora_churn check FOLDER LOG [--any]     checks the files against the log of the plays;
//                                              --any: two games played at once, only wholeness
//   vantora_churn hold FOLDER                  takes the folder's lock and stops itself until
//                                              continued (SIGCONT), for the desktop tests
#include "harness/kill_test/churn.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "store/testing/stopped_game.h"

namespace vantora::ui::churn {

namespace fs = std::filesystem;

engine::Board FixedBoard() {
  engine::Board board;
  for (int i = 1; i <= engine::kBoardSize; ++i) {
    for (int j = 1; j <= engine::kBoardSize; ++j) {
      board.at(i, j).colour = engine::BlockColour((3 * i + j) % 10 + 1);
    }
  }
  return board;
}

Values ValuesOf(std::int64_t n) {
  return {static_cast<int>(5 + n % 6), static_cast<int>(n % 2),     static_cast<int>(n / 2 % 2),
          static_cast<int>(n / 3 % 2), static_cast<int>(n / 5 % 2), static_cast<int>(n % 3),
          static_cast<int>(n / 7 % 2), static_cast<int>(n / 11 % 2)};
}

std::string SettingsTextOf(const Values& v) {
  std::ostringstream out;
  out << "Colors=" << v.colours << "\nSoundEffects=" << v.sound << "\nShowNext=" << v.show_next
      << "\nLanguage=" << v.language << "\nAutosave=" << v.autosave << "\nValidContacts=" << v.rule
      << "\nSymbols=" << v.symbols << "\nFullScreen=" << v.full_screen << "\n";
  return out.str();
}

int CountTemporaries(const fs::path& folder) {
  int count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTemporaryName(it->path().filename().native())) ++count;
  }
  return count;
}

int Hold(const fs::path& folder) {
  const Status held = store::testing::HoldAndStop(folder, [] {
    constexpr char kHeld[] = "held\n";
    if (::write(STDOUT_FILENO, kHeld, sizeof kHeld - 1) < 0) std::exit(3);
  });
  if (!held.ok()) {
    std::fprintf(stderr, "vantora_churn: %s\n", held.message().c_str());
    return 2;
  }
  return 0;
}

}  // namespace vantora::ui::churn

int main(int argc, char** argv) {
  using namespace vantora::ui::churn;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "play") return Play(args[1], std::stoll(args[2]));
  if (args.size() == 2 && args[0] == "start") return Start(args[1]);
  if (args.size() == 2 && args[0] == "hold") return Hold(args[1]);
  if ((args.size() == 3 || args.size() == 4) && args[0] == "check") {
    return Check(args[1], args[2], args.size() == 4 && args[3] == "--any");
  }
  std::fprintf(stderr,
               "usage: vantora_churn play FOLDER FIRST | start FOLDER | check FOLDER LOG [--any] | "
               "hold FOLDER\n");
  return 64;
}
