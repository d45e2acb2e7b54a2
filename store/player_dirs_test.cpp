// Tests of the player folders: the XDG choice and the private creation of missing folders.
#include "store/player_dirs.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "store/store_test_dir.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

TEST(PlayerDirsFrom, XdgFoldersWhenAbsoluteElseTheHomeFallbacks) {
  struct Case {
    const char* config;
    const char* data;
    const char* home;
    const char* config_dir;
    const char* data_dir;
  };
  const Case cases[] = {
      {"/x/conf", "/x/data", "/home/p", "/x/conf/vantora", "/x/data/vantora"},
      {nullptr, nullptr, "/home/p", "/home/p/.config/vantora", "/home/p/.local/share/vantora"},
      {"", "", "/home/p", "/home/p/.config/vantora", "/home/p/.local/share/vantora"},
      {"rel/conf", "./data", "/home/p", "/home/p/.config/vantora", "/home/p/.local/share/vantora"},
      {"/x/conf", nullptr, nullptr, "/x/conf/vantora", ""},
      {nullptr, "/x/data", "relative-home", "", "/x/data/vantora"},
      {nullptr, nullptr, "", "", ""},
      {nullptr, nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    const PlayerDirs dirs = PlayerDirsFrom(c.config, c.data, c.home);
    EXPECT_EQ(dirs.config_dir, fs::path(c.config_dir)) << c.config_dir;
    EXPECT_EQ(dirs.data_dir, fs::path(c.data_dir)) << c.data_dir;
  }
}

TEST(HomeFolder, AnAbsoluteHomeElseThePasswordDatabase) {
  EXPECT_EQ(HomeFolder("/home/p"), "/home/p");
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->pw_dir[0], '/');
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative", "./home"}) {
    EXPECT_EQ(HomeFolder(unusable), entry->pw_dir) << (unusable ? unusable : "(unset)");
  }
}

using EnsurePrivateDirTest = StoreTest;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST_F(EnsurePrivateDirTest, CreatesMissingFoldersPrivateAndKeepsExistingOnes) {
  const fs::path shared = dir_ / "share";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 0755);
  const fs::path leaf = shared / "deeper" / "vantora";
  ASSERT_TRUE(EnsurePrivateDir(leaf).ok());
  EXPECT_EQ(ModeOf(leaf), 0700u);
  EXPECT_EQ(ModeOf(shared / "deeper"), 0700u);
  EXPECT_EQ(ModeOf(shared), 0755u);
  EXPECT_TRUE(EnsurePrivateDir(leaf).ok());  // already there
  EXPECT_TRUE(EnsurePrivateDir(fs::path(leaf.string() + "/")).ok());
}

TEST_F(EnsurePrivateDirTest, FailsWhereNoFolderCanBe) {
  const fs::path plain = dir_ / "plain";
  WriteText(plain, "x");
  EXPECT_FALSE(EnsurePrivateDir(plain).ok());              // a file stands there
  EXPECT_FALSE(EnsurePrivateDir(plain / "vantora").ok());  // under a file
  EXPECT_TRUE(EnsurePrivateDir(fs::path()).IsInvalid());   // no home known
  EXPECT_TRUE(EnsurePrivateDir("relative/vantora").IsInvalid());
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_EQ(ReadText(plain), "x");
}

TEST_F(EnsurePrivateDirTest, APathLongerThanTheSystemAllowsLeavesNoFolderBehind) {
  fs::path deep = dir_;
  while (deep.native().size() < PATH_MAX + 100) deep /= "abcdefghijklmnopqrstuvwxyz";
  EXPECT_FALSE(EnsurePrivateDir(deep / "vantora").ok());
  EXPECT_TRUE(fs::is_empty(dir_));

  // A name that fails part way: the folders made before it go again, those there before stay.
  fs::create_directory(dir_ / "there");
  EXPECT_FALSE(EnsurePrivateDir(dir_ / "there" / "new" / "deeper" / std::string(300, 'n')).ok());
  EXPECT_TRUE(fs::is_empty(dir_ / "there"));
}

TEST_F(EnsurePrivateDirTest, StartingMakesTheFoldersAndClearsWhatKilledWritesLeft) {
  const PlayerDirs dirs{dir_ / "config" / "vantora", dir_ / "data" / "vantora"};
  const fs::path dotfiles = dir_ / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(dirs.config_dir);
  WriteText(dotfiles / "settings", "Colors=7\n");
  fs::create_symlink(dotfiles / "settings", dirs.config_dir / "settings");
  fs::create_directories(dirs.data_dir);
  const fs::path left[] = {dirs.data_dir / ".vantora-a1B2c3.tmp",
                           dirs.config_dir / ".vantora-d4E5f6.tmp",
                           dotfiles / ".vantora-g7H8i9.tmp"};
  for (const fs::path& file : left) {
    WriteText(file, "half");
    const fs::file_time_type long_ago = fs::last_write_time(file) - std::chrono::minutes(5);
    fs::last_write_time(file, long_ago);
  }
  WriteText(dirs.data_dir / "slot.sav", "kept");

  EXPECT_TRUE(PreparePlayerDirs(dirs).empty());
  for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(dirs.data_dir / "slot.sav"));
  EXPECT_TRUE(fs::is_symlink(dirs.config_dir / "settings"));

  // No home known: nothing made, and one line for each folder.
  WorkInDir();
  const std::vector<std::string> problems = PreparePlayerDirs(PlayerDirs{});
  EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
}  // namespace vantora::store
