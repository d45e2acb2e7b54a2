// The environment as the game reads it at start-up: where the player's files go.
#include "ui/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantora::ui {
namespace {

namespace fs = std::filesystem;

// Sets or unsets the variables for one test and puts back what was there.
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied, as a later setenv or unsetenv may invalidate the pointer getenv
      // returned. nullopt keeps an unset variable apart from an empty one.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // saved_[n] belongs to kNames[n], because SetUp pushed one entry for each name in that order.
    // GoogleTest also runs this after a failed ASSERT in the test body, so later tests still find
    // the old values.
    for (std::size_t n = 0; n < std::size(kNames); ++n) Put(kNames[n], saved_[n]);
  }
  // An empty string and no value differ here: the first sets the variable to "", the second
  // removes it. The 1 lets setenv replace a value that is already there.
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  // A test of this fixture that changes another variable needs its name here, or the change
  // outlasts the test.
  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  // Starts empty for each test, as GoogleTest builds a new fixture object every time.
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, WithoutAUsableHomeThePasswordDatabaseGivesTheFolders) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  // Copied at once, since the entry lies in storage that a later password lookup may overwrite,
  // and Read is expected to consult the same database below.
  const fs::path home = entry->pw_dir;
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  // With both XDG variables unset, HOME alone decides. Unset, empty and relative must all lead to
  // the folder from the password database.
  for (const std::optional<std::string>& value :
       {std::optional<std::string>{}, std::optional<std::string>{""},
        std::optional<std::string>{"relative/home"}}) {
    Put("HOME", value);
    const Environment env = Environment::Read();
    EXPECT_EQ(env.player_dirs.config_dir, home / ".config" / "vantora") << value.value_or("unset");
    EXPECT_EQ(env.player_dirs.data_dir, home / ".local/share" / "vantora")
        << value.value_or("unset");
  }

  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  // XDG_CONFIG_HOME is still unset, so the settings folder comes from HOME, while "/x/data"
  // replaces the whole of "/home/someone/.local/share" and only "vantora" is added.
  const Environment env = Environment::Read();
  EXPECT_EQ(env.player_dirs.config_dir, fs::path("/home/someone/.config/vantora"));
  EXPECT_EQ(env.player_dirs.data_dir, fs::path("/x/data/vantora"));
}

// The four values are plain arguments, so no variable is set and no fixture is needed; null stands
// for an unset one.
TEST(DesktopLanguageTest, TheFirstVariableSetNamesTheLanguageOrNone) {
  struct Case {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    std::optional<Language> expected;
  };
  constexpr Language ru = Language::kRussian;
  constexpr Language en = Language::kEnglish;
  constexpr std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, none},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", en},
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", ru},
      {nullptr, nullptr, nullptr, "de_DE", en},  // any language but Russian reads English
      {nullptr, nullptr, nullptr, "ru", ru},
      {nullptr, nullptr, nullptr, "ru_UA@euro", ru},
      {nullptr, nullptr, nullptr, "rue_SK", en},  // Rusyn is not Russian
      {nullptr, nullptr, nullptr, "C", none},
      {nullptr, nullptr, nullptr, "C.UTF-8", none},
      {nullptr, nullptr, nullptr, "POSIX", none},
      {nullptr, nullptr, nullptr, "", none},
      {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", ru},  // LC_MESSAGES before LANG
      {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", en},  // LC_ALL before both
      {nullptr, "C", nullptr, "en_US.UTF-8", none},  // the first one set names none
      {nullptr, "", nullptr, "en_US.UTF-8", en},   // empty counts as unset
      {"ru:en", "en_US.UTF-8", nullptr, nullptr, ru},  // LANGUAGE first, its first entry
      {"en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", en},
      {":ru", nullptr, nullptr, "en_US.UTF-8", ru},  // an empty entry is skipped
      {"", nullptr, nullptr, "en_US.UTF-8", en},
  };
  for (const Case& c : cases) {
    // A failed case prints "-" for null, which tells an unset variable from an empty one.
    EXPECT_EQ(DesktopLanguage(c.language, c.lc_all, c.lc_messages, c.lang), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-") << " "
        << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace vantora::ui
