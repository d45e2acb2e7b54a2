// Tests of the player folders: the XDG choice and the private creation of missing folders.
#include "store/player_dirs.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "store/testing/store_test.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

TEST(PlayerDirsFrom, XdgFoldersWhenAbsoluteElseTheHomeFallbacks) {
  // The first three fields are the values of the variables, with null for one that is not set. The
  // last two are the expected folders, where "" means that none is known.
  struct Case {
    const char* config;
    const char* data;
    const char* home;
    const char* config_dir;
    const char* data_dir;
  };
  // Each folder is chosen on its own. With /x/conf set and no home, the settings still have their
  // folder while the data folder stays empty; the row after it shows the reverse, with a relative
  // home counting as none.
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
  // The test needs an account whose home is an absolute path, because HomeFolder gives an empty
  // string for any other. Both checks stop the test at once, as the loop reads the entry.
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->pw_dir[0], '/');
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile here.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative", "./home"}) {
    EXPECT_EQ(HomeFolder(unusable), entry->pw_dir) << (unusable ? unusable : "(unset)");
  }
}

using EnsurePrivateDirTest = StoreTest;

// The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
// sticky. If stat fails, the zeroed struct makes the result 0, which matches none of the modes
// expected below.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST_F(EnsurePrivateDirTest, CreatesMissingFoldersPrivateAndKeepsExistingOnes) {
  const fs::path shared = dir_ / "share";
  // The mode of a new folder depends on the umask, so it is set to exactly 0755 afterwards;
  // otherwise the check that it was kept would have no fixed value.
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 0755);
  // Two levels are missing, so that the folder made on the way is checked for mode 0700 as well as
  // the last one.
  const fs::path leaf = shared / "deeper" / "vantora";
  ASSERT_TRUE(EnsurePrivateDir(leaf).ok());
  EXPECT_EQ(ModeOf(leaf), 0700u);
  EXPECT_EQ(ModeOf(shared / "deeper"), 0700u);
  EXPECT_EQ(ModeOf(shared), 0755u);
  EXPECT_TRUE(EnsurePrivateDir(leaf).ok());  // already there
  // A path with a slash at its end has an empty last part, which must not be taken for one more
  // folder to make.
  EXPECT_TRUE(EnsurePrivateDir(fs::path(leaf.string() + "/")).ok());
}

TEST_F(EnsurePrivateDirTest, FailsWhereNoFolderCanBe) {
  const fs::path plain = dir_ / "plain";
  WriteText(plain, "x");
  EXPECT_FALSE(EnsurePrivateDir(plain).ok());              // a file stands there
  EXPECT_FALSE(EnsurePrivateDir(plain / "vantora").ok());  // under a file
  EXPECT_TRUE(EnsurePrivateDir(fs::path()).IsInvalid());   // no home known
  EXPECT_TRUE(EnsurePrivateDir("relative/vantora").IsInvalid());
  // A relative path is refused before its first folder is made, so nothing appears in the working
  // directory.
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_EQ(ReadText(plain), "x");
}

TEST_F(EnsurePrivateDirTest, APathLongerThanTheSystemAllowsLeavesNoFolderBehind) {
  // Each step adds 27 bytes, a slash and 26 letters. The single names are short, so it is the
  // length of the whole path that makes this fail.
  fs::path deep = dir_;
  while (deep.native().size() < PATH_MAX + 100) deep /= "abcdefghijklmnopqrstuvwxyz";
  EXPECT_FALSE(EnsurePrivateDir(deep / "vantora").ok());
  EXPECT_TRUE(fs::is_empty(dir_));

  // A name that fails part way: the folders made before it go again, those there before stay.
  fs::create_directory(dir_ / "there");
  // A name of 300 bytes is over the usual limit of 255, but "new" and "deeper" can be made before
  // it is reached. They have to be removed again, while "there" was not made by this call and
  // stays.
  EXPECT_FALSE(EnsurePrivateDir(dir_ / "there" / "new" / "deeper" / std::string(300, 'n')).ok());
  EXPECT_TRUE(fs::is_empty(dir_ / "there"));
}

TEST_F(EnsurePrivateDirTest, StartingMakesTheFoldersAndClearsWhatKilledWritesLeft) {
  const PlayerDirs dirs{dir_ / "config" / "vantora", dir_ / "data" / "vantora"};
  const fs::path dotfiles = dir_ / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(dirs.config_dir);
  WriteText(dotfiles / "settings", "Colors=7\n");
  // With the settings file kept as a link, its temporary files lie beside the target, so
  // "dotfiles" has to be swept although it is neither of the player's folders.
  fs::create_symlink(dotfiles / "settings", dirs.config_dir / "settings");
  fs::create_directories(dirs.data_dir);
  const fs::path left[] = {dirs.data_dir / ".vantora-a1B2c3.tmp",
                           dirs.config_dir / ".vantora-d4E5f6.tmp",
                           dotfiles / ".vantora-g7H8i9.tmp"};
  for (const fs::path& file : left) {
    WriteText(file, "half");
    // The age matters: a file changed lately is kept, as the "changed just now" case of the next
    // test shows. Without this step the three files would be too young to go.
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
  // Both paths are empty here, which EnsurePrivateDir refuses, so each folder gives its own line.
  const std::vector<std::string> problems = PreparePlayerDirs(PlayerDirs{});
  EXPECT_EQ(problems.size(), 2u);
}

// Earlier versions named a temporary file after its target, a dot and six characters from
// mkstemp. Only such a name beside one of the game's own files goes, and only a regular file,
// not changed lately, no larger than its target can be.
TEST_F(EnsurePrivateDirTest, StartingClearsWhatKilledWritesOfEarlierVersionsLeft) {
  enum Where { kConfig, kData };
  enum Kind { kOld, kFresh, kFolder, kLink };
  // Many rows differ from one that goes in a single point. By size, 930 bytes beside the table go
  // and 931 stay, 2064 and 2065 do the same for a saved game, 65536 and 65537 for the settings. By
  // ending, one digit or capital is enough, as in "abcde1", while six small letters stay, since
  // "settings.backup" may well be the player's own copy.
  struct Case {
    const char* what;
    Where where;
    std::string name;
    std::uintmax_t size;
    Kind kind;
    bool gone;
  } const kCases[] = {
      {"a saved game's", kData, "slot.sav.NpUWkl", 2064, kOld, true},
      {"the table's", kData, "scores.dat.8lYXv0", 930, kOld, true},
      {"the settings'", kConfig, "settings.gVkf8M", 120, kOld, true},
      {"the settings' at the cap", kConfig, "settings.Zz0Zz0", 64 * 1024, kOld, true},
      {"the automatic save's", kData, "autosave.sav.AB12cd", 100, kOld, true},
      {"a Cyrillic name's", kData, "Иван.sav.Q1w2E3", 2060, kOld, true},
      {"capitals only", kData, "slot.sav.ABCDEF", 2064, kOld, true},
      {"digits only", kData, "slot.sav.123456", 2064, kOld, true},
      {"small letters and a digit", kData, "slot.sav.abcde1", 2064, kOld, true},
      {"six small letters: the player's", kConfig, "settings.backup", 120, kOld, false},
      {"six small letters beside a game", kData, "slot.sav.backup", 2064, kOld, false},
      {"larger than a table", kData, "scores.dat.9mZYw1", 931, kOld, false},
      {"larger than a saved game", kData, "slot.sav.NpUWk2", 2065, kOld, false},
      {"larger than the settings may be", kConfig, "settings.Yy1Yy1", 64 * 1024 + 1, kOld, false},
      {"the settings' name in the data folder", kData, "settings.gVkf8M", 120, kOld, false},
      {"the table's name in the config folder", kConfig, "scores.dat.8lYXv0", 930, kOld, false},
      {"a saved game's name in the config folder", kConfig, "slot.sav.NpUWkl", 2064, kOld, false},
      {"no file of the game's", kData, "notes.txt.AbC123", 10, kOld, false},
      {"five characters", kData, "slot.sav.NpUWk", 2064, kOld, false},
      {"seven characters", kData, "slot.sav.NpUWklx", 2064, kOld, false},
      {"not a letter or digit", kData, "slot.sav.Np-Wkl", 2064, kOld, false},
      {"no saved game's name", kData, ".sav.NpUWkl", 2064, kOld, false},
      {"a hidden saved game's", kData, ".hidden.sav.NpUWkl", 2064, kOld, false},
      {"another case of the extension", kData, "slot.SAV.NpUWkl", 2064, kOld, false},
      {"changed just now", kData, "scores.dat.Fr3sh1", 930, kFresh, false},
      {"a folder", kData, "slot.sav.F0ld3r", 0, kFolder, false},
      {"a link", kData, "slot.sav.L1nk3d", 0, kLink, false},
  };
  const PlayerDirs dirs{dir_ / "config", dir_ / "data"};
  fs::create_directories(dirs.config_dir);
  fs::create_directories(dirs.data_dir);
  // Lies outside both folders, so that it can only be reached through the link.
  WriteText(dir_ / "elsewhere", "a link's target");
  for (const Case& c : kCases) {
    const fs::path file = (c.where == kConfig ? dirs.config_dir : dirs.data_dir) / c.name;
    switch (c.kind) {
      case kOld:
      case kFresh:
        WriteText(file, std::string(c.size, 'x'));
        // The fresh file keeps the time it was written, which is its only difference from the rows
        // that go.
        if (c.kind == kOld) {
          fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(5));
        }
        break;
      case kFolder:
        fs::create_directory(file);
        break;
      case kLink:
        fs::create_symlink(dir_ / "elsewhere", file);
        break;
    }
  }
  // One call with all the files in place, so the cases also show that clearing one name does not
  // touch its neighbours.
  EXPECT_TRUE(PreparePlayerDirs(dirs).empty());
  for (const Case& c : kCases) {
    const fs::path file = (c.where == kConfig ? dirs.config_dir : dirs.data_dir) / c.name;
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // target instead.
    EXPECT_EQ(!fs::exists(fs::symlink_status(file)), c.gone) << c.what << ": " << c.name;
  }
  EXPECT_EQ(ReadText(dir_ / "elsewhere"), "a link's target");
}

}  // namespace
}  // namespace vantora::store
