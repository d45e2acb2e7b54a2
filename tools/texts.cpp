// The captions the generator draws, in both languages.
#include "tools/texts.h"

namespace vantora::tools {
namespace {

// Holds the drawn captions in tables where position alone gives the meaning, so both languages
// must keep the same order. MakeFrames lays out 33 list frames from its arguments: each of eight
// commands takes three neighbouring entries, one per look, at c * 3 + look, so look 2 of command 3
// is entry 11. Nine single entries follow.
constexpr std::array<ListFrameText, 33> MakeFrames(const std::array<std::string_view, 8>& commands,
                                                   std::string_view score, ListFrameText frame25,
                                                   ListFrameText frame26, std::string_view level,
                                                   ListFrameText frame28, ListFrameText frame29,
                                                   std::string_view next, std::string_view off,
                                                   std::string_view on) {
  std::array<ListFrameText, 33> frames{};
  for (int c = 0; c < 8; ++c) {
    for (int look = 0; look < 3; ++look) {
      frames[c * 3 + look] = {commands[c], FrameKind::kButton, look};
    }
  }
  // The commands end at 23, and 24 to 32 complete the table. Entries 25, 26, 28 and 29 come in
  // whole, because their kind and look differ between the languages.
  frames[24] = {score, FrameKind::kLabel, 0};
  frames[25] = frame25;
  frames[26] = frame26;
  frames[27] = {level, FrameKind::kLabel, 0};
  frames[28] = frame28;
  frames[29] = frame29;
  frames[30] = {next, FrameKind::kLabel, 0};
  frames[31] = {off, FrameKind::kSwitch, 0};
  frames[32] = {on, FrameKind::kSwitch, 1};
  return frames;
}

}  // namespace

const std::array<ListFrameText, 33> kEnglishFrames = MakeFrames(
    {"Records", "Options", "Quit", "Undo", "English", "Load", "Save", "New"}, "Score",
    {"OK", FrameKind::kButton, 0}, {"OK", FrameKind::kButton, 1}, "Level",
    {"Cancel", FrameKind::kButton, 0}, {"Cancel", FrameKind::kButton, 1}, "Next", "Off", "On");

// Where the English table has OK and Cancel buttons, this one has labels, in Russian and then in
// English.
const std::array<ListFrameText, 33> kRussianFrames = MakeFrames(
    {"Рекорды", "Опции", "Выход", "Отмена", "Русский", "Чтение", "Запись", "Новая"}, "Очки",
    {"Место", FrameKind::kLabel, 0}, {"Place", FrameKind::kLabel, 0}, "Уровень",
    {"Имя", FrameKind::kLabel, 0}, {"Name", FrameKind::kLabel, 0}, "Далее", "Выкл", "Вкл");

// Each question takes two rows, Russian then English, each split into two lines; overwriting a
// saved game is rows 4 and 5.
const std::array<std::array<std::string_view, 2>, 6> kQuestions = {{
    {"Это завершит текущую игру и", "начнет новую. Продолжить?"},
    {"This will end the current game.", "Do you want to continue?"},
    {"Вы хотите выйти из игры?", ""},
    {"Do you want to quit the game?", ""},
    {"Вы действительно хотите", "перезаписать эту игру?"},
    {"Do you really want to", "overwrite this saved game?"},
}};

// Languages alternate here too: saving is 0 and 1, loading 2 and 3.
const std::array<std::string_view, 4> kFileTitles = {"Записать игру", "Save game", "Загрузить игру",
                                                     "Load game"};

// Grouped by language instead: the Russian form of label i is at i + 3.
const std::array<std::string_view, 6> kVCSliderLabels = {"Sides",   "Corners", "Both",
                                                         "Стороны", "Углы",    "Вместе"};

// Entry i becomes row i of the labels picture, so both lists must name the same option at each
// place.
const std::array<std::string_view, 5> kOptionLabelsEnglish = {
    "Number of Colors", "Sound Effects", "Show Next", "Autosave", "Valid Contacts"};
const std::array<std::string_view, 5> kOptionLabelsRussian = {
    "Количество цветов", "Звуковые эффекты", "Подсказка", "Автозапись", "Связанность"};

}  // namespace vantora::tools
