// What the error box says when a save the player asked for could not be written: the file, and
// the reason in the language in force.
#pragma once

#include <filesystem>
#include <string>

#include "base/language.h"
#include "base/status.h"

namespace vantora::ui {

// The box's title: the game's name in the language.
std::string SaveFailedTitle(Language language);

// The file's full path and the reason, from the failure's errno where the game knows it, else in
// the system's words; ends by saying the game in play goes on unchanged.
std::string SaveFailedText(const std::filesystem::path& file, const Status& why, Language language);

}  // namespace vantora::ui
