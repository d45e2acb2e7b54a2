// What the game prints before it opens a window.
#include "ui/command_line.h"

#include <gtest/gtest.h>

namespace vantora::ui {
namespace {

// Gives TerminalAnswer lists of arguments and checks its optional result: empty means the game
// starts, text means print and exit. Both tests pass these same folders, so the second can look
// for their paths in the usage. Language and folders are arguments, so neither test touches the
// environment.
const store::PlayerDirs kDirs{"/home/p/.config/vantora", "/home/p/.local/share/vantora"};

TEST(TerminalAnswerTest, HelpAndVersionAnswerAnywhereAndNothingElseDoes) {
  struct Case {
    std::vector<std::string> args;
    const char* begins;  // null: no answer, the game starts
  };
  const Case cases[] = {
      {{}, nullptr},
      {{"T"}, nullptr},
      {{"s"}, nullptr},
      {{"help"}, nullptr},
      {{"--HELP"}, nullptr},
      {{"--help"}, "Usage: vantora [T | S]"},
      {{"-h"}, "Usage: vantora [T | S]"},
      {{"T", "--help"}, "Usage: vantora [T | S]"},
      {{"--version"}, "Vantora "},
      {{"--help", "--version"}, "Usage"},
  };
  for (const Case& c : cases) {
    const auto answer = TerminalAnswer(c.args, kDirs, /*russian=*/false);
    if (c.begins == nullptr) {
      EXPECT_FALSE(answer) << testing::PrintToString(c.args);
    } else {
      ASSERT_TRUE(answer) << testing::PrintToString(c.args);
      // rfind from position 0 can match only at the very start, so this is a prefix test: the same
      // words further on give npos, not 0.
      EXPECT_EQ(answer->rfind(c.begins, 0), 0u) << *answer;
    }
  }
}

TEST(TerminalAnswerTest, TheUsageNamesThePlayersOwnFilesInEitherLanguage) {
  for (const bool russian : {false, true}) {
    const std::string usage = *TerminalAnswer({"--help"}, kDirs, russian);
    EXPECT_NE(usage.find("/home/p/.config/vantora/settings"), std::string::npos) << usage;
    EXPECT_NE(usage.find("/home/p/.local/share/vantora/"), std::string::npos) << usage;
    EXPECT_NE(usage.find("VANTORA_SEED"), std::string::npos) << usage;
  }
  // The loop's checks would also pass with the English text twice; this one shows that the flag
  // changes the language.
  EXPECT_NE(TerminalAnswer({"--help"}, kDirs, true)->find("Использование"), std::string::npos);
}

}  // namespace
}  // namespace vantora::ui
