// The saved-games folder: what it lists, its names, the overwrite test, no relative paths, and
// which automatic save the exit takes when games run at once.
#include "store/saved_games_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_io.h"
#include "store/file_guard.h"
#include "store/testing/stopped_game.h"
#include "store/testing/store_test.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

std::string Cp1251(const std::string& utf8) { return Utf8ToCp1251(utf8).value(); }

// The file of a name the player types (Windows-1251).
SavedGameFile Typed(const std::string& name) { return SavedGamesFolder::Named(name).value(); }

std::vector<std::string> NamesOf(const std::vector<SavedGameFile>& files) {
  std::vector<std::string> names;
  for (const SavedGameFile& f : files) names.push_back(f.name);
  return names;
}

SavedGame AtLevel(std::int64_t level) {
  SavedGame game;
  game.level = level;
  return game;
}

class SavedGamesFolderTest : public StoreTest {
 protected:
  // A file of the folder; `name` is the name on disk, any bytes.
  void Touch(const std::string& name) { WriteText(dir_ / name, "x"); }
};

TEST_F(SavedGamesFolderTest, ListsOnlySavedGamesThatAreFiles) {
  enum Kind { kFile, kDirectory, kLinkToFile, kLinkToDirectory, kDanglingLink, kFifo };
  struct Case {
    const char* what;
    std::string disk_name;
    Kind kind;
    std::optional<std::string> listed;  // Windows-1251 bytes, or left out
  } const kCases[] = {
      {"saved game", "alpha.sav", kFile, "alpha"},
      {"the autosave", "autosave.sav", kFile, "autosave"},
      {"other case of the extension", "Beta.SAV", kFile, std::nullopt},
      {"mixed case", "gamma.Sav", kFile, std::nullopt},
      {"extension not last", "delta.sav.bak", kFile, std::nullopt},
      {"no extension", "epsilon", kFile, std::nullopt},
      {"directory", "x.sav", kDirectory, std::nullopt},
      {"link to a file", "linked.sav", kLinkToFile, "linked"},
      {"link to a directory", "y.sav", kLinkToDirectory, std::nullopt},
      {"dangling link", "gone.sav", kDanglingLink, std::nullopt},
      {"FIFO, never opened", "pipe.sav", kFifo, std::nullopt},
      {"hidden", ".hidden.sav", kFile, std::nullopt},
      {"extension alone", ".sav", kFile, std::nullopt},
      {"Cyrillic", "Иван.sav", kFile, Cp1251("Иван")},
      {"Ё and ё", "Ёлка ёж.sav", kFile, Cp1251("Ёлка ёж")},
      {"Windows-1251 bytes", "\xC8\xE2\xE0\xED 2.sav", kFile, Cp1251("Иван 2")},
      {"not UTF-8 and not all Windows-1251", "\xff\x98.sav", kFile, "\xff?"},
      {"outside Windows-1251", "日本.sav", kFile, "??"},
      {"characters a typed name refuses", "a.b#c.sav", kFile, "a.b#c"},
  };
  fs::create_directory(dir_ / "target-dir");
  Touch("target-file");
  std::vector<std::string> expected;
  for (const Case& c : kCases) {
    const fs::path p = dir_ / c.disk_name;
    switch (c.kind) {
      case kFile:
        Touch(c.disk_name);
        break;
      case kDirectory:
        fs::create_directory(p);
        break;
      case kLinkToFile:
        fs::create_symlink(dir_ / "target-file", p);
        break;
      case kLinkToDirectory:
        fs::create_directory_symlink(dir_ / "target-dir", p);
        break;
      case kDanglingLink:
        fs::create_symlink(dir_ / "nothing-here", p);
        break;
      case kFifo:
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
        break;
    }
    if (c.listed) expected.push_back(*c.listed);
  }
  std::sort(expected.begin(), expected.end());
  const std::vector<SavedGameFile> listed = SavedGamesFolder(dir_).List();
  EXPECT_EQ(NamesOf(listed), expected);
  // Each stands for its own file, byte for byte.
  for (const SavedGameFile& file : listed) {
    EXPECT_TRUE(fs::exists(dir_ / (file.stem + ".sav"))) << file.stem;
  }
  EXPECT_TRUE(SavedGamesFolder(dir_ / "missing").List().empty());
  EXPECT_TRUE(SavedGamesFolder(dir_ / "alpha.sav").List().empty());
}

TEST_F(SavedGamesFolderTest, ListIsInByteOrderOfTheNames) {
  for (const char* n : {"b", "Иван", "a", "B", "Ёж", "10", "2"}) Touch(std::string(n) + ".sav");
  EXPECT_EQ(NamesOf(SavedGamesFolder(dir_).List()),
            (std::vector<std::string>{"10", "2", "B", "a", "b", Cp1251("Ёж"), Cp1251("Иван")}));
  // Two files under one name to show, in the byte order of their own names: the one in
  // Windows-1251 bytes, then the one in UTF-8.
  Touch("\xC8\xE2\xE0\xED.sav");
  const std::vector<SavedGameFile> listed = SavedGamesFolder(dir_).List();
  ASSERT_EQ(listed.size(), 8u);
  EXPECT_EQ(listed[6], (SavedGameFile{Cp1251("Иван"), "\xC8\xE2\xE0\xED"}));
  EXPECT_EQ(listed[7], (SavedGameFile{Cp1251("Иван"), "Иван"}));
}

TEST_F(SavedGamesFolderTest, NamesAndTheirFiles) {
  struct Case {
    std::string name;  // Windows-1251
    bool is_name;
    const char* file;  // in the folder, UTF-8
  } const kCases[] = {
      {"game", true, "game.sav"},
      {Cp1251("Ёлка ёж"), true, "Ёлка ёж.sav"},
      {"a.b#c", true, "a.b#c.sav"},  // a listed name the keyboard could not type
      {std::string(251, 'n'), true, nullptr},
      {"", false, nullptr},
      {"a/b", false, nullptr},
      {"/etc/passwd", false, nullptr},
      {"a\x98", false, nullptr},  // no character in Windows-1251
      {std::string("a\0b", 3), false, nullptr},
  };
  const SavedGamesFolder folder(dir_);
  for (const Case& c : kCases) {
    EXPECT_EQ(SavedGamesFolder::IsName(c.name), c.is_name) << c.name;
    EXPECT_EQ(SavedGamesFolder::Named(c.name).has_value(), c.is_name) << c.name;
    if (c.file != nullptr) {
      EXPECT_EQ(folder.PathOf(Typed(c.name)), dir_ / c.file) << c.name;
    }
  }
  EXPECT_EQ(SavedGamesFolder::IsName(kAutosaveName), true);
  EXPECT_EQ(folder.PathOf(SavedGamesFolder::Autosave()), dir_ / "autosave.sav");
  // A listed file keeps its own bytes; only a slash or a NUL could lead elsewhere.
  EXPECT_EQ(folder.PathOf({"?", "\xff\x98"}), dir_ / "\xff\x98.sav");
  for (const std::string& stem :
       {std::string(), std::string("a/b"), std::string("/etc/passwd"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(SavedGamesFolder::IsStem(stem)) << stem;
  }
}

// Anything under a name takes it, even what the list leaves out; names that only look alike do
// not.
TEST_F(SavedGamesFolderTest, FreeNumberedNamesSkipEveryNameTaken) {
  enum Kind { kFile, kDirectory, kDanglingLink };
  struct Entry {
    const char* disk_name;
    Kind kind;
  };
  struct Case {
    const char* what;
    std::vector<Entry> there;
    std::string stem;  // Windows-1251
    int after;
    std::string name;  // Windows-1251
    int number;
  } const kCases[] = {
      {"no files", {}, "Game", 0, "Game 1", 1},
      {"1 taken", {{"Game 1.sav", kFile}}, "Game", 0, "Game 2", 2},
      {"1 and 2 taken", {{"Game 1.sav", kFile}, {"Game 2.sav", kFile}}, "Game", 0, "Game 3", 3},
      {"a gap is filled", {{"Game 1.sav", kFile}, {"Game 3.sav", kFile}}, "Game", 0, "Game 2", 2},
      {"after the one shown", {{"Game 3.sav", kFile}}, "Game", 2, "Game 4", 4},
      {"a folder, a dangling link",
       {{"Game 1.sav", kDirectory}, {"Game 2.sav", kDanglingLink}},
       "Game",
       0,
       "Game 3",
       3},
      {"other case, other extension, none",
       {{"game 1.sav", kFile}, {"Game 1.SAV", kFile}, {"Game 1", kFile}, {"Game 1.sav.bak", kFile}},
       "Game",
       0,
       "Game 1",
       1},
      {"Russian", {}, Cp1251("Игра"), 0, Cp1251("Игра 1"), 1},
      {"Russian, 1 and 2 taken",
       {{"Игра 1.sav", kFile}, {"Игра 2.sav", kFile}, {"Game 3.sav", kFile}},
       Cp1251("Игра"),
       0,
       Cp1251("Игра 3"),
       3},
      {"after below 1", {}, "Game", -5, "Game 1", 1},
  };
  int folders = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / std::to_string(++folders);
    fs::create_directory(folder);
    for (const Entry& e : c.there) {
      const fs::path p = folder / e.disk_name;
      switch (e.kind) {
        case kFile:
          WriteText(p, "x");
          break;
        case kDirectory:
          fs::create_directory(p);
          break;
        case kDanglingLink:
          fs::create_symlink(folder / "nothing-here", p);
          break;
      }
    }
    int number = 0;
    EXPECT_EQ(SavedGamesFolder(folder).FreeNumberedName(c.stem, c.after, &number), c.name);
    EXPECT_EQ(number, c.number);
  }
  // Without a folder, nothing is looked at, not even the working directory.
  WorkInDir();
  WriteText(dir_ / "Game 1.sav", "x");
  int number = 0;
  EXPECT_EQ(SavedGamesFolder(fs::path()).FreeNumberedName("Game", 0, &number), "Game 1");
}

TEST_F(SavedGamesFolderTest, OnlyAFileThatOpensForWritingAsksTheOverwriteQuestion) {
  SavedGamesFolder folder(dir_);
  EXPECT_FALSE(folder.OpensForRewrite(Typed("new")));
  ASSERT_TRUE(folder.Write(Typed("new"), AtLevel(3)).ok());
  EXPECT_TRUE(folder.OpensForRewrite(Typed("new")));
  fs::create_directory(dir_ / "folder.sav");
  EXPECT_FALSE(folder.OpensForRewrite(Typed("folder")));
  fs::create_symlink(dir_ / "nothing-here", dir_ / "dangling.sav");
  EXPECT_FALSE(folder.OpensForRewrite(Typed("dangling")));
  EXPECT_FALSE(folder.OpensForRewrite({"", ""}));

  SavedGame read;
  ASSERT_TRUE(folder.Read(Typed("new"), &read).ok());
  EXPECT_EQ(read, AtLevel(3));
}

// A saved game copied in from a system that names files in Windows-1251: it is read, and saved
// over under its own bytes, beside the UTF-8 file a typed name of the same letters makes.
TEST_F(SavedGamesFolderTest, AFileNamedInOtherBytesIsReadAndSavedOverUnderItsOwnName) {
  const std::string bytes = "\xC8\xE3\xF0\xE0";  // "Игра" in Windows-1251
  ASSERT_TRUE(WriteFileAtomic(dir_ / (bytes + ".sav"), EncodeSavedGame(AtLevel(4))).ok());
  SavedGamesFolder folder(dir_);
  const std::vector<SavedGameFile> listed = folder.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, Cp1251("Игра"));
  SavedGame read;
  ASSERT_TRUE(folder.Read(listed[0], &read).ok());
  EXPECT_EQ(read, AtLevel(4));
  EXPECT_TRUE(folder.OpensForRewrite(listed[0]));
  ASSERT_TRUE(folder.Write(listed[0], AtLevel(9)).ok());
  ASSERT_TRUE(ReadSavedGame(dir_ / (bytes + ".sav"), &read).ok());
  EXPECT_EQ(read, AtLevel(9));
  EXPECT_EQ(folder.List().size(), 1u);

  ASSERT_TRUE(folder.Write(Typed(Cp1251("Игра")), AtLevel(5)).ok());
  ASSERT_TRUE(ReadSavedGame(dir_ / "Игра.sav", &read).ok());
  EXPECT_EQ(read, AtLevel(5));
  ASSERT_TRUE(ReadSavedGame(dir_ / (bytes + ".sav"), &read).ok());
  EXPECT_EQ(read, AtLevel(9));
}

// With no data folder nothing is listed, read, written, locked or removed, not even in the
// working directory, and a bad name never reaches a file.
TEST_F(SavedGamesFolderTest, WithoutAnAbsoluteFolderNothingIsTouched) {
  WorkInDir();
  ASSERT_TRUE(WriteFileAtomic(dir_ / "autosave.sav", EncodeSavedGame(AtLevel(5))).ok());
  ASSERT_TRUE(WriteFileAtomic(dir_ / "game.sav", EncodeSavedGame(AtLevel(5))).ok());
  for (const fs::path& where : {fs::path(), fs::path("."), fs::path("relative")}) {
    SCOPED_TRACE(where);
    SavedGamesFolder folder(where);
    EXPECT_TRUE(folder.List().empty());
    EXPECT_FALSE(folder.OpensForRewrite(Typed("game")));
    SavedGame in_play = AtLevel(77);
    EXPECT_TRUE(folder.Read(Typed("game"), &in_play).IsInvalid());
    EXPECT_EQ(in_play, AtLevel(77));
    EXPECT_TRUE(folder.Write(Typed("game"), AtLevel(1)).IsInvalid());
    EXPECT_TRUE(folder.Write(SavedGamesFolder::Autosave(), AtLevel(1)).IsInvalid());
    EXPECT_TRUE(folder.RemoveAutosave().IsInvalid());
  }
  SavedGamesFolder folder(dir_);
  for (const char* bad : {"", "../game", "game/"}) {
    EXPECT_TRUE(folder.Write({bad, bad}, AtLevel(1)).IsInvalid()) << bad;
  }
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
    files.push_back(e.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"autosave.sav", "game.sav"}));
  EXPECT_EQ(ReadBytes(dir_ / "game.sav"), ReadBytes(dir_ / "autosave.sav"));
}

TEST_F(SavedGamesFolderTest, RemovingTheAutosaveTakesAMissingOneCalmly) {
  SavedGamesFolder folder(dir_);
  EXPECT_TRUE(folder.RemoveAutosave().ok());
  ASSERT_TRUE(folder.Write(SavedGamesFolder::Autosave(), AtLevel(2)).ok());
  ASSERT_TRUE(fs::exists(dir_ / "autosave.sav"));
  EXPECT_TRUE(folder.RemoveAutosave().ok());
  EXPECT_FALSE(fs::exists(dir_ / "autosave.sav"));
  EXPECT_TRUE(folder.RemoveAutosave().ok());
}

// Which automatic save the confirmed exit of one game takes while another game plays on the same
// folder: its own, or the one a killed game left before it started; never one the other game
// wrote since, which the other game would lose if it were killed.
TEST_F(SavedGamesFolderTest, TheExitTakesOnlyItsOwnAutosaveOrOneFoundAtStart) {
  constexpr int kKilled = 4, kMine = 2, kOther = 3;  // the level each writer saves
  struct Case {
    const char* steps;  // in order: killed, other, start, mine
    int left;           // the level of the automatic save after the exit; 0: none
  } const kCases[] = {
      {"start", 0},
      {"killed start", 0},
      {"start mine", 0},
      {"killed start mine", 0},
      {"other start", 0},  // there before this game started, as a killed game's is
      {"start other", kOther},
      {"start mine other", kOther},
      {"killed start other", kOther},
      {"start other mine", 0},
      {"start mine other mine", 0},
  };
  const fs::path autosave = dir_ / "autosave.sav";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.steps);
    fs::remove(autosave);
    std::optional<SavedGamesFolder> folder;
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step == "killed") {
        WriteBytes(autosave, EncodeSavedGame(AtLevel(kKilled)));
      } else if (step == "other") {
        // Another game in a process of its own, with its own view of the folder.
        ASSERT_TRUE(Succeeded(Spawn([this] {
          return SavedGamesFolder(dir_).Write(SavedGamesFolder::Autosave(), AtLevel(kOther)).ok();
        })));
      } else if (step == "start") {
        folder.emplace(dir_);
      } else if (step == "mine") {
        ASSERT_TRUE(folder->Write(SavedGamesFolder::Autosave(), AtLevel(kMine)).ok());
      }
    }
    EXPECT_TRUE(folder->RemoveAutosave().ok());
    SavedGame left;
    if (c.left == 0) {
      EXPECT_FALSE(fs::exists(autosave));
    } else {
      ASSERT_TRUE(ReadSavedGame(autosave, &left).ok());
      EXPECT_EQ(left.level, c.left);
    }
  }
}

// The look and the removal are one step: while another game holds the folder's lock (in the
// middle of writing its automatic save), the exit waits for it.
TEST_F(SavedGamesFolderTest, TheExitWaitsForAGameHoldingTheLock) {
  SavedGamesFolder folder(dir_);
  ASSERT_TRUE(folder.Write(SavedGamesFolder::Autosave(), AtLevel(2)).ok());
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t other = Spawn([&] {
    const FolderLock lock(dir_, LockWait{});
    const char said = 'L';
    if (!lock.held() || ::write(locked[1], &said, 1) != 1) return false;
    ::usleep(300 * 1000);
    // Still holding the lock: the file this game saw is still there.
    return fs::exists(dir_ / "autosave.sav");
  });
  char heard = 0;
  ASSERT_EQ(::read(locked[0], &heard, 1), 1);
  EXPECT_TRUE(folder.RemoveAutosave().ok());
  EXPECT_TRUE(Succeeded(other));
  EXPECT_FALSE(fs::exists(dir_ / "autosave.sav"));
  ::close(locked[0]);
  ::close(locked[1]);
}

// A game stopped while it holds the lock: a save is not written and the automatic save not
// removed, each after the wait and no longer; once that game goes on, both are done again.
TEST_F(SavedGamesFolderTest, AGameStoppedHoldingTheLockIsWaitedForOnlyAsLongAsTheWait) {
  const LockWait wait{.limit = std::chrono::milliseconds(100)};
  SavedGamesFolder folder(dir_, wait);
  ASSERT_TRUE(folder.Write(SavedGamesFolder::Autosave(), AtLevel(2)).ok());
  testing::StoppedGame other(dir_);
  ASSERT_TRUE(other.stopped());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(folder.Write(Typed("kept"), AtLevel(3)).IsBusy());
  EXPECT_TRUE(folder.RemoveAutosave().IsBusy());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(fs::exists(dir_ / "kept.sav"));
  EXPECT_TRUE(fs::exists(dir_ / "autosave.sav"));
  other.GoOn();
  EXPECT_TRUE(folder.Write(Typed("kept"), AtLevel(3)).ok());
  EXPECT_TRUE(folder.RemoveAutosave().ok());
  EXPECT_FALSE(fs::exists(dir_ / "autosave.sav"));
}

}  // namespace
}  // namespace vantora::store
