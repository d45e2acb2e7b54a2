// The usage and version texts, in English and Russian.
#include "ui/command_line.h"

#include <algorithm>

namespace vantora::ui {
namespace {

std::string Version() { return std::string("Vantora ") + VANTORA_VERSION + "\n"; }

// Builds the whole help text, with the player's real folders filled in from `dirs`. The two
// languages are separate literals with the same layout, so a new option or variable has to be
// added to both.
std::string Usage(const store::PlayerDirs& dirs, bool russian) {
  // The file name is spelled out here, so it must be kept in step with the name the settings are
  // stored under.
  const std::string settings = (dirs.config_dir / "settings").string();
  const std::string data = dirs.data_dir.string();
  if (russian) {
    // Adjacent literals join into one before any + is applied, so each + has a std::string on one
    // side.
    return "Использование: vantora [T | S]\n"
           "Вантора: толкайте цветные блоки с краёв поля и очищайте поле.\n\n"
           "  T          медленное скольжение блоков (500 мс на клетку)\n"
           "  S          без звуковых эффектов (и в следующих играх, до включения в настройках)\n"
           "  --help     эта справка\n"
           "  --version  версия игры\n"
           "Другие аргументы и больше одного аргумента не действуют.\n\n"
           "Переменные окружения:\n"
           "  VANTORA_SCALE=1|2|3  масштаб окна (по умолчанию по размеру экрана)\n"
           "  VANTORA_SEED=число   повторить раздачу\n"
           "  VANTORA_DATA=папка   другая папка с картинками и звуками игры\n\n"
           "Файлы:\n"
           "  " + settings + "  настройки и язык\n"
           "  " + data + "/  сохранённые игры (*.sav) и рекорды (scores.dat)\n\n"
           "В игре F1 открывает справку, F11 — игру во весь экран. Подробнее: man 6 vantora\n";
  }
  return "Usage: vantora [T | S]\n"
         "Vantora: push coloured blocks in from the edge lanes and clear the field.\n\n"
         "  T          slow the slide to 500 ms a cell\n"
         "  S          no sound effects (also in later runs, until turned on in the options)\n"
         "  --help     this text\n"
         "  --version  the game's version\n"
         "Any other argument, or more than one, is ignored.\n\n"
         "Environment:\n"
         "  VANTORA_SCALE=1|2|3  the window's scale (chosen from the screen by default)\n"
         "  VANTORA_SEED=number  replay a deal\n"
         "  VANTORA_DATA=folder  another folder of the game's pictures and sounds\n\n"
         "Files:\n"
         "  " + settings + "  the options and the language\n"
         "  " + data + "/  saved games (*.sav) and the high scores (scores.dat)\n\n"
         "In the game, F1 opens the help, F11 full screen. More: man 6 vantora\n";
}

// True when at least one argument, at any position, equals one of the names exactly, including
// case. No arguments gives false.
bool Has(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return arg == name; });
  });
}

}  // namespace

// Returns the text to print, or nullopt when the arguments ask for none. Help is tested first, so
// "--version --help" gives the usage text whatever the order.
std::optional<std::string> TerminalAnswer(const std::vector<std::string>& args,
                                          const store::PlayerDirs& dirs, bool russian) {
  if (Has(args, {"--help", "-h"})) return Usage(dirs, russian);
  if (Has(args, {"--version"})) return Version();
  // T, S and unknown arguments all end here; telling them apart is left to the caller.
  return std::nullopt;
}

}  // namespace vantora::ui
