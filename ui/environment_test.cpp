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
      // The value is copied at once, because a later setenv or unsetenv may invalidate the pointer
      // getenv returned. An unset variable becomes nullopt, which keeps it apart from one set to
      // an empty string.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // The two lists pair by index: SetUp pushed one entry for each name in this order.
    for (std::size_t n = 0; n < std::size(kNames); ++n) Put(kNames[n], saved_[n]);
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, WithoutAUsableHomeThePasswordDatabaseGivesTheFolders) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  const fs::path home = entry->pw_dir;
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  // Unset, empty and relative homes must give the same folders. Both XDG variables are unset
  // first, since a value in either could decide a folder in place of the home.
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
  // XDG_DATA_HOME moves only the data folder, to /x/data/vantora; the configuration folder still
  // comes from HOME, as XDG_CONFIG_HOME remains unset.
  const Environment env = Environment::Read();
  EXPECT_EQ(env.player_dirs.config_dir, fs::path("/home/someone/.config/vantora"));
  EXPECT_EQ(env.player_dirs.data_dir, fs::path("/x/data/vantora"));
}

}  // namespace
}  // namespace vantora::ui
