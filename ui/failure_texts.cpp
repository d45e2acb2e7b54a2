// The messages of a save and of a sound device that failed, and their reasons, in Russian and in
// English.
#include "ui/failure_texts.h"

#include <cerrno>
#include <cstring>

namespace vantora::ui {
namespace {

// Builds the text of a message from a failed Status, in Russian or English. The functions for a
// save, the sound device and the folders each write their own frame around ReasonText, which looks
// at the failure's kind first, then at a table of errno values, and last falls back on the
// system's words or the status's own message. The folders' text asks for a reason only when every
// failure names a folder. Nothing is kept between calls.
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
    {ENOTDIR, "На пути к папке для сохранённых игр стоит файл, а не папка.",
     "A file, not a folder, stands on the way to the folder for saved games."},
    {EIO, "Ошибка чтения или записи на диске.", "The disk reported an error."},
    {ENODEV, "Не ответили ни звуковая карта, ни звуковой сервер.",
     "No sound card or sound server answered."},
};

// Any value other than kEnglish gives the Russian text, here and in the functions below.
bool English(Language language) { return language == Language::kEnglish; }

}  // namespace

// The kind is tested before errno, so an Invalid or Busy status gets its own sentence whatever
// error number it carries.
std::string ReasonText(const Status& why, Language language) {
  const bool english = English(language);
  if (why.IsInvalid()) {
    // The store refuses a relative path: no folder for the player's files is known.
    return english ? "No folder is known to keep saved games in (the home folder is not set)."
                   : "Неизвестно, в какой папке хранить игры (не задана домашняя папка).";
  }
  if (why.IsBusy()) {
    return english ? "Another Vantora running at the same time is writing this folder. Try again "
                     "in a moment."
                   : "Другая запущенная Вантора сейчас записывает эту папку. Попробуйте ещё раз "
                     "чуть позже.";
  }
  // ENOSPC stops at its row and gives "The disk is full."; ENXIO has no row and goes on to
  // strerror. A status with error number 0 matches no row either, as errno constants are positive,
  // and ends at its own message.
  for (const Reason& reason : kReasons) {
    if (reason.error_number == why.error_number()) {
      return english ? reason.english : reason.russian;
    }
  }
  // These words follow the C library's locale, not `language`. The return copies them into a
  // string, so a later strerror call cannot change them.
  if (why.error_number() != 0) return std::strerror(why.error_number());
  return why.message();
}

// The closing sentence holds because GameFlows::Save only writes a snapshot and leaves the game
// alone when the write fails.
std::string SaveFailedText(const std::filesystem::path& file, const Status& why,
                           Language language) {
  if (English(language)) {
    return "The game could not be saved to the file\n" + file.string() + "\n\n" +
           ReasonText(why, language) + "\n\nThe game in play goes on unchanged.";
  }
  return "Не удалось записать игру в файл\n" + file.string() + "\n\n" + ReasonText(why, language) +
         "\n\nИгра продолжается без изменений.";
}

// The advice relies on GameFlows::EditOptions, which opens the device again after each OK while
// sound effects are on, even if no option changed. If that changes, both texts must too.
std::string SoundFailedText(const Status& why, Language language) {
  if (English(language)) {
    return "Sound effects are off: no audio device could be opened.\n\n" +
           ReasonText(why, language) +
           "\n\nTo try again, close the Options window with OK while sound effects are on.";
  }
  return "Звуковые эффекты выключены: не удалось открыть звуковое устройство.\n\n" +
         ReasonText(why, language) +
         "\n\nЧтобы попробовать снова, закройте окно «Опции» кнопкой OK при включённых "
         "звуковых эффектах.";
}

// Folds the failures into three flags and a list of paths, then joins the parts. A single failure
// of the settings folder /a gives the singular heading, /a on its own line, the reason, and "The
// game plays on, but it keeps no options."
std::string FoldersFailedText(const std::vector<FolderFailure>& failures, Language language) {
  const bool english = English(language);
  bool options = false, games = false, homeless = false;
  std::string paths;
  for (const FolderFailure& f : failures) {
    (f.holds_options ? options : games) = true;
    // One empty folder is enough: the text then speaks of the home folder, and the paths and
    // reasons gathered are left out.
    homeless = homeless || f.folder.empty();
    if (!f.folder.empty()) paths += "\n" + f.folder.string();
  }
  std::string text;
  if (homeless) {
    text = english ? "The game does not know where to keep your files: the home folder is not set."
                   : "Игра не знает, где хранить ваши файлы: не задана домашняя папка.";
  } else {
    text = failures.size() > 1 ? (english ? "The folders for your files could not be made:"
                                          : "Не удалось создать папки для ваших файлов:")
                               : (english ? "The folder for your files could not be made:"
                                          : "Не удалось создать папку для ваших файлов:");
    // One reason is given for the whole list, that of its first failure. Each path brought its own
    // leading line break, so the list follows the heading's colon directly.
    text += paths + "\n\n" + ReasonText(failures.front().why, language);
  }
  // Each branch sets this, so it needs no first value. The last one means games alone, since a
  // list that is not empty sets at least one flag. The Russian words are in the case that "не
  // сохранит" asks for.
  const char* kept;
  if (options && games) {
    kept = english ? "options, saved games or high scores" : "ни опций, ни игр, ни рекордов";
  } else if (options) {
    kept = english ? "options" : "опций";
  } else {
    kept = english ? "saved games or high scores" : "ни игр, ни рекордов";
  }
  return text +
         (english ? "\n\nThe game plays on, but it keeps no "
                  : "\n\nИгра продолжается, но не сохранит ") +
         kept + ".";
}

}  // namespace vantora::ui
