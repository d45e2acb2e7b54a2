// The help scheme: every F1 of every window asks for one topic in the language in force through
// Request, which opens that topic's page of the help in the player's browser.
#pragma once

#include <filesystem>
#include <string>

#include "base/language.h"
#include "widgets/messages.h"

namespace vantora::platform {
class App;
}

namespace vantora::widgets {

// What F1 asks about, by window and state. The numbers name the help's pages ("<context>.html",
// below): never renumber.
enum class HelpTopic : int {
  kMainWindow = 0,  // no panel shown
  kOptions = 1,
  kNewGameQuestion = 2,
  kQuitQuestion = 3,
  kOverwriteQuestion = 4,
  kRecordName = 5,
  kRecords = 6,   // the main window with the records panel shown
  kGameOver = 7,  // the main window with the game-over panel shown
  kAbout = 8,
  kSaveGame = 9,   // the file dialog
  kLoadGame = 10,  // the file dialog
};

// The context number of a topic: its number in Russian, plus 1000 in English.
constexpr int HelpContext(HelpTopic topic, Language language) {
  return static_cast<int>(topic) + (language == Language::kEnglish ? 1000 : 0);
}

class Help {
 public:
  // `help_dir` holds one page per topic, "<context>.html". REQUIRES: `app` and `messages`
  // outlive this.
  Help(platform::App& app, Messages& messages, std::filesystem::path help_dir)
      : app_(app), messages_(messages), help_dir_(std::move(help_dir)) {}

  // Opens the topic's page in the player's browser and returns at once. When it cannot (no
  // page, no opener, or an opener that reports failure, which may take seconds while the game
  // goes on), the game's message window says so in the topic's language and names the page's
  // full path, so the player can open it by hand.
  void Request(HelpTopic topic, Language language);

  // The page a context opens: its own, or the index when the page is missing; the topic's own
  // path when neither exists.
  std::filesystem::path PageFor(int context) const;
  std::string UrlFor(int context) const;
  // The message's text when `page` could not be shown.
  static std::string FailureText(Language language, const std::filesystem::path& page,
                                 bool missing);

 private:
  platform::App& app_;
  Messages& messages_;
  std::filesystem::path help_dir_;
};

}  // namespace vantora::widgets
