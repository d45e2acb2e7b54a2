// The help scheme: every F1 of every window asks for one numbered topic through Request, which
// opens that topic's page of the help in the player's browser.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "base/language.h"

namespace vantora::platform {
class App;
}

namespace vantora::widgets {

// The topic number: the base by window and state, plus 1000 in English.
constexpr int HelpContext(int base, Language language) {
  return language == Language::kEnglish ? base + 1000 : base;
}

class Help {
 public:
  // `help_dir` holds one page per topic, "<context>.html". REQUIRES: `app` outlives this.
  Help(platform::App& app, std::filesystem::path help_dir)
      : app_(app), help_dir_(std::move(help_dir)) {}

  void Request(int context);

  // The page a context opens: its own, or the index when the page is missing.
  std::string UrlFor(int context) const;

  int last_context() const { return last_context_; }
  // Told of every request, for tests.
  std::function<void(int)> on_request;

 private:
  platform::App& app_;
  std::filesystem::path help_dir_;
  int last_context_ = -1;
};

}  // namespace vantora::widgets
