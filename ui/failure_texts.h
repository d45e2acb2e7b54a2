// What the game's message window says when something the player asked for failed: a save that
// could not be written, the sound device that could not be opened. The reasons a player can meet
// are said in the game's own words in the language in force; only the rest quote the system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/status.h"

namespace vantora::ui {

// The file's full path and the reason; ends by saying the game in play goes on unchanged.
std::string SaveFailedText(const std::filesystem::path& file, const Status& why, Language language);

// That sound effects are off, why, and how to try again.
std::string SoundFailedText(const Status& why, Language language);

// A folder for the player's files that could not be made at start-up, and why.
struct FolderFailure {
  std::filesystem::path folder;  // empty: no home folder is known to put it in
  Status why;
  bool holds_options;  // the settings folder; else the one of the saved games and high scores
};

// That the game plays on but cannot keep what those folders would hold, and why.
// REQUIRES: at least one failure.
std::string FoldersFailedText(const std::vector<FolderFailure>& failures, Language language);

// The reason alone: from the failure's kind or errno where the game knows it, else the
// system's words.
std::string ReasonText(const Status& why, Language language);

}  // namespace vantora::ui
