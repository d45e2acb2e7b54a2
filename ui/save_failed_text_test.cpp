// The words of the box that says a save failed: the file, and the reason in the language.
#include "ui/save_failed_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vantora::ui {
namespace {

// Builds the box's text for a set of failures in both languages and looks for the file, the reason
// and the closing sentence in each. The cases cover reasons from the errno table, the invalid
// status that has no errno, and an errno the table lacks. The path is only printed, so no file is
// needed on disk.
TEST(SaveFailedText, NamesTheFileAndTheReasonInTheLanguageInForce) {
  const std::filesystem::path file = "/home/p/.local/share/vantora/game.sav";
  struct Case {
    // The message is "x" throughout, so falling back to it instead of finding the reason would
    // fail the case. EISDIR comes with a different kind of status to show that the errno picks the
    // words.
    Status why;
    // Searched for as a part of the text, which lets the invalid case leave out the bracketed
    // ending.
    const char* english;
    const char* russian;
  } const kCases[] = {
      {Status::IoError("x", ENOSPC), "The disk is full.", "На диске не осталось места."},
      {Status::IoError("x", EROFS), "The disk is read-only.", "Диск доступен только для чтения."},
      {Status::IoError("x", EACCES), "There is no permission to write this file or folder.",
       "Нет прав на запись в этот файл или папку."},
      {Status::Unavailable("x", EISDIR), "A folder of that name is in the way.",
       "Под этим именем уже есть папка."},
      {Status::IoError("x", ENAMETOOLONG), "The name is too long for the file system.",
       "Имя слишком длинное для файловой системы."},
      {Status::Invalid("x"), "No folder is known to keep saved games in",
       "Неизвестно, в какой папке хранить игры"},
      // Nothing of our own to say: the system's words in either language.
      {Status::IoError("x", ENXIO), std::strerror(ENXIO), std::strerror(ENXIO)},
  };
  for (const Case& c : kCases) {
    const std::string english = SaveFailedText(file, c.why, Language::kEnglish);
    const std::string russian = SaveFailedText(file, c.why, Language::kRussian);
    // The line break after the path is part of the match, so the path must end its line.
    EXPECT_NE(english.find("The game could not be saved to the file\n" + file.string() + "\n"),
              std::string::npos)
        << english;
    EXPECT_NE(english.find(c.english), std::string::npos) << english;
    EXPECT_NE(english.find("The game in play goes on unchanged."), std::string::npos);
    EXPECT_NE(russian.find("Не удалось записать игру в файл\n" + file.string() + "\n"),
              std::string::npos)
        << russian;
    EXPECT_NE(russian.find(c.russian), std::string::npos) << russian;
    EXPECT_NE(russian.find("Игра продолжается без изменений."), std::string::npos);
  }
  EXPECT_EQ(SaveFailedTitle(Language::kEnglish), "Vantora");
  EXPECT_EQ(SaveFailedTitle(Language::kRussian), "Вантора");
}

}  // namespace
}  // namespace vantora::ui
