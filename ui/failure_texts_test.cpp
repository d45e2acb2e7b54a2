// The words of the messages that say a save or the sound device failed: the file, and the reason
// in the language in force.
#include "ui/failure_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vantora::ui {
namespace {

// Every reason the issue of a save or of the sound device can give, in the game's words in both
// languages; the system's words only for what the game has none of its own for.
TEST(FailureTexts, EachReasonInTheLanguageInForce) {
  struct Case {
    Status why;
    const char* english;
    const char* russian;
  } const kCases[] = {
      {Status::IoError("x", ENOSPC), "The disk is full.", "На диске не осталось места."},
      {Status::IoError("x", EROFS), "The disk is read-only.", "Диск доступен только для чтения."},
      {Status::IoError("x", EACCES), "There is no permission to write this file or folder.",
       "Нет прав на запись в этот файл или папку."},
      {Status::Unavailable("x", EISDIR), "A folder of that name is in the way.",
       "Под этим именем уже есть папка."},
      {Status::IoError("x", ENOTDIR), "A file, not a folder, stands on the way",
       "На пути к папке для сохранённых игр стоит файл"},
      {Status::IoError("x", ENAMETOOLONG), "The name is too long for the file system.",
       "Имя слишком длинное для файловой системы."},
      {Status::IoError("x", EDQUOT), "The disk quota is used up.", "Исчерпана дисковая квота."},
      {Status::IoError("x", EIO), "The disk reported an error.",
       "Ошибка чтения или записи на диске."},
      {Status::Invalid("x"), "No folder is known to keep saved games in",
       "Неизвестно, в какой папке хранить игры"},
      {Status::Busy("x"), "Another Vantora running at the same time is writing this folder.",
       "Другая запущенная Вантора сейчас записывает эту папку."},
      {Status::Unavailable("No available audio device", ENODEV),
       "No sound card or sound server answered.",
       "Не ответили ни звуковая карта, ни звуковой сервер."},
      // Nothing of our own to say: the system's words in either language.
      {Status::IoError("x", ENXIO), std::strerror(ENXIO), std::strerror(ENXIO)},
      {Status::Unavailable("Audio device has an odd format"), "Audio device has an odd format",
       "Audio device has an odd format"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.english);
    EXPECT_NE(ReasonText(c.why, Language::kEnglish).find(c.english), std::string::npos)
        << ReasonText(c.why, Language::kEnglish);
    EXPECT_NE(ReasonText(c.why, Language::kRussian).find(c.russian), std::string::npos)
        << ReasonText(c.why, Language::kRussian);
  }
}

TEST(FailureTexts, ASaveNamesTheFileAndSaysTheGameGoesOn) {
  const std::filesystem::path file = "/home/p/.local/share/vantora/game.sav";
  const Status why = Status::IoError("x", ENOSPC);
  EXPECT_EQ(SaveFailedText(file, why, Language::kEnglish),
            "The game could not be saved to the file\n" + file.string() +
                "\n\nThe disk is full.\n\nThe game in play goes on unchanged.");
  EXPECT_EQ(SaveFailedText(file, why, Language::kRussian),
            "Не удалось записать игру в файл\n" + file.string() +
                "\n\nНа диске не осталось места.\n\nИгра продолжается без изменений.");
}

TEST(FailureTexts, TheSoundSaysWhyAndHowToTryAgain) {
  const Status why = Status::Unavailable("No available audio device", ENODEV);
  const std::string english = SoundFailedText(why, Language::kEnglish);
  const std::string russian = SoundFailedText(why, Language::kRussian);
  EXPECT_EQ(english.rfind("Sound effects are off: no audio device could be opened.\n\n", 0), 0u);
  EXPECT_NE(english.find("No sound card or sound server answered."), std::string::npos);
  EXPECT_NE(english.find("close the Options window with OK"), std::string::npos);
  EXPECT_EQ(russian.rfind("Звуковые эффекты выключены: не удалось открыть звуковое устройство.", 0),
            0u);
  EXPECT_NE(russian.find("Не ответили ни звуковая карта, ни звуковой сервер."), std::string::npos);
  EXPECT_EQ(russian.find("No available"), std::string::npos) << "no English in the Russian text";
}

}  // namespace
}  // namespace vantora::ui
