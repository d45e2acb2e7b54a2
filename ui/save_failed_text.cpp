// The error box of a save that could not be written, in Russian and in English.
#include "ui/save_failed_text.h"

#include <cerrno>
#include <cstring>

namespace vantora::ui {
namespace {

// Builds the title and the body of the box shown when a save could not be written. The body sets
// the file's path and one reason between a fixed opening and a fixed close. The reason is looked
// for in order: an invalid status first, then the table of errno values, then the system's own
// text, and last the message the status carries. Both languages take the same path, and a language
// other than English gets the Russian words.
struct Reason {
  int error_number;
  const char* russian;
  const char* english;
};

// The failures a player can do something about, said as a player would.
constexpr Reason kReasons[] = {
    {ENOSPC, "На диске не осталось места.", "The disk is full."},
    {EDQUOT, "Исчерпана дисковая квота.", "The disk quota is used up."},
    {EACCES, "Нет прав на запись в этот файл или папку.",
     "There is no permission to write this file or folder."},
    {EPERM, "Нет прав на запись в этот файл или папку.",
     "There is no permission to write this file or folder."},
    {EROFS, "Диск доступен только для чтения.", "The disk is read-only."},
    {EISDIR, "Под этим именем уже есть папка.", "A folder of that name is in the way."},
    {EEXIST, "Под этим именем уже есть что-то, что не является файлом.",
     "Something that is not a file is in the way."},
    {ENAMETOOLONG, "Имя слишком длинное для файловой системы.",
     "The name is too long for the file system."},
    {EINVAL, "Файловая система не принимает это имя.",
     "The file system does not accept this name."},
    {EILSEQ, "Файловая система не принимает это имя.",
     "The file system does not accept this name."},
    {ENOENT, "Папки для сохранённых игр нет.", "The folder for saved games is missing."},
    {ENOTDIR, "Папки для сохранённых игр нет.", "The folder for saved games is missing."},
    {EIO, "Ошибка чтения или записи на диске.", "The disk reported an error."},
};

std::string ReasonText(const Status& why, Language language) {
  const bool english = language == Language::kEnglish;
  // Tested before the table, so an invalid status gets this answer whatever errno it carries.
  // EINVAL in the table is another case: there the file system turned the name down.
  if (why.IsInvalid()) {
    // The store refuses a relative path: no folder for the player's files is known.
    return english ? "No folder is known to keep saved games in (the home folder is not set)."
                   : "Неизвестно, в какой папке хранить игры (не задана домашняя папка).";
  }
  // No errno stands in the table twice, so the order of its rows does not matter.
  for (const Reason& reason : kReasons) {
    if (reason.error_number == why.error_number()) {
      return english ? reason.english : reason.russian;
    }
  }
  // ENXIO, for one, has no row and ends here. strerror follows the C locale, not `language`, so
  // the reason may differ in language from the text around it.
  if (why.error_number() != 0) return std::strerror(why.error_number());
  // With errno 0 there is no system error to name, so the status's message is shown untranslated.
  return why.message();
}

}  // namespace

std::string SaveFailedTitle(Language language) {
  return language == Language::kEnglish ? "Vantora" : "Вантора";
}

std::string SaveFailedText(const std::filesystem::path& file, const Status& why,
                           Language language) {
  if (language == Language::kEnglish) {
    return "The game could not be saved to the file\n" + file.string() + "\n\n" +
           ReasonText(why, language) + "\n\nThe game in play goes on unchanged.";
  }
  return "Не удалось записать игру в файл\n" + file.string() + "\n\n" + ReasonText(why, language) +
         "\n\nИгра продолжается без изменений.";
}

}  // namespace vantora::ui
