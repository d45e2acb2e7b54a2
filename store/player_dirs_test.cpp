// Tests of the player folders: the XDG choice and the private creation of missing folders.
#include "store/player_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace vantora::store
