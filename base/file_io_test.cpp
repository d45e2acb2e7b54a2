// Whole-file reads and writes: replacing, refusing, and never leaving half a file.
#include "base/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "base/testing/memory_files.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vantora-file-io-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  int FilesInDir() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(FileIoTest, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "a.sav";
  const Bytes first = {1, 2, 3};
  const Bytes second(5000, 0xAB);
  ASSERT_TRUE(WriteFileAtomic(file, first).ok());
  ASSERT_TRUE(WriteFileAtomic(file, second).ok());  // replaces, never appends
  Bytes read;
  ASSERT_TRUE(ReadFileBytes(file, 1 << 20, &read).ok());
  EXPECT_EQ(read, second);
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(FileIoTest, EmptyFileIsWrittenAndRead) {
  const fs::path file = dir_ / "empty";
  ASSERT_TRUE(WriteFileAtomic(file, {}).ok());
  Bytes read = {9};
  ASSERT_TRUE(ReadFileBytes(file, 10, &read).ok());
  EXPECT_TRUE(read.empty());
}

TEST_F(FileIoTest, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  // A directory standing where the file should go cannot be replaced by a rename.
  const fs::path blocked = dir_ / "blocked";
  fs::create_directory(blocked);
  std::ofstream(blocked / "inside") << "kept";
  const Status s = WriteFileAtomic(blocked, Bytes{1, 2});
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_TRUE(fs::exists(blocked / "inside"));
  EXPECT_EQ(FilesInDir(), 1);

  EXPECT_FALSE(WriteFileAtomic(dir_ / "no-such-folder" / "f", Bytes{1}).ok());
}

TEST_F(FileIoTest, ReadRefusesWhatIsNotAnOrdinaryFileOrIsTooLarge) {
  Bytes read = {7};
  EXPECT_TRUE(ReadFileBytes(dir_ / "missing", 10, &read).IsNotFound());
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(ReadFileBytes(dir_, 10, &read).IsNotFound());

  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(ReadFileBytes(fifo, 10, &read).IsNotFound());  // returns at once, never blocks

  const fs::path big = dir_ / "big";
  ASSERT_TRUE(WriteFileAtomic(big, Bytes(11, 0)).ok());
  EXPECT_TRUE(ReadFileBytes(big, 10, &read).IsCorruption());
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(ReadFileBytes(big, 11, &read).ok());
  EXPECT_EQ(read.size(), 11u);
}

TEST_F(FileIoTest, ReadHeadGivesAtMostTheAskedBytesOfAnOrdinaryFile) {
  const fs::path file = dir_ / "long";
  Bytes content(40000);
  for (std::size_t n = 0; n < content.size(); ++n) content[n] = static_cast<std::uint8_t>(n * 7);
  ASSERT_TRUE(WriteFileAtomic(file, content).ok());

  Bytes read = {9};
  ASSERT_TRUE(ReadFileHead(file, 20000, &read).ok());  // more than one read's worth
  EXPECT_EQ(read, Bytes(content.begin(), content.begin() + 20000));
  ASSERT_TRUE(ReadFileHead(file, 50000, &read).ok());  // a shorter file is read whole
  EXPECT_EQ(read, content);
  ASSERT_TRUE(ReadFileHead(file, 0, &read).ok());
  EXPECT_TRUE(read.empty());

  read = {9};
  EXPECT_TRUE(ReadFileHead(dir_ / "missing", 10, &read).IsNotFound());
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(ReadFileHead(dir_, 10, &read).IsNotFound());
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(ReadFileHead(fifo, 10, &read).IsNotFound());  // returns at once, never blocks
}

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

Bytes Read(const fs::path& file) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(file, 1 << 20, &bytes).ok()) << file;
  return bytes;
}

// A name as long as the file system takes: its temporary file must not be any longer.
TEST_F(FileIoTest, ATargetWithTheLongestNameIsWrittenAndRewritten) {
  const fs::path file = dir_ / (std::string(251, 'n') + ".sav");
  ASSERT_EQ(file.filename().native().size(), 255u);
  ASSERT_TRUE(WriteFileAtomic(file, Bytes{1, 2, 3}).ok());
  const Status again = WriteFileAtomic(file, Bytes{4, 5});
  ASSERT_TRUE(again.ok()) << again.message();
  EXPECT_EQ(Read(file), (Bytes{4, 5}));
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(FileIoTest, ARewrittenFileKeepsItsModeAndANewOneIsPrivate) {
  const fs::path shared = dir_ / "shared";
  std::ofstream(shared) << "old";
  ::chmod(shared.c_str(), 0644);
  ASSERT_TRUE(WriteFileAtomic(shared, Bytes{1}).ok());
  EXPECT_EQ(ModeOf(shared), 0644u);
  ::chmod(shared.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(shared, Bytes{2}).ok());
  EXPECT_EQ(ModeOf(shared), 0640u);

  const fs::path fresh = dir_ / "fresh";
  ASSERT_TRUE(WriteFileAtomic(fresh, Bytes{1}).ok());
  EXPECT_EQ(ModeOf(fresh), 0600u);

  // Files made for everyone (the generated pictures and sounds) ask for it; a rewrite still
  // keeps what the file has.
  const fs::path picture = dir_ / "picture";
  ASSERT_TRUE(WriteFileAtomic(picture, Bytes{1}, 0644).ok());
  EXPECT_EQ(ModeOf(picture), 0644u);
  ::chmod(picture.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomic(picture, Bytes{2}, 0644).ok());
  EXPECT_EQ(ModeOf(picture), 0600u);
}

// A file kept as a link into another folder (a folder of dotfiles) is rewritten where it lives,
// whole, and the link stays.
TEST_F(FileIoTest, AWriteGoesThroughLinksToTheirTargetAndKeepsTheLinks) {
  const fs::path dotfiles = dir_ / "dotfiles";
  const fs::path game = dir_ / "game";
  fs::create_directories(dotfiles / "vantora");
  fs::create_directories(game);
  const fs::path target = dotfiles / "vantora" / "settings";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0644);
  fs::create_symlink("../dotfiles/vantora/settings", game / "middle");  // relative
  fs::create_symlink(game / "middle", game / "settings");               // a chain

  fs::path resolved;
  ASSERT_TRUE(ResolveWriteTarget(game / "settings", &resolved).ok());
  EXPECT_TRUE(fs::equivalent(resolved, target));
  ASSERT_TRUE(WriteFileAtomic(game / "settings", Bytes{'n', 'e', 'w'}).ok());
  EXPECT_TRUE(fs::is_symlink(game / "settings"));
  EXPECT_TRUE(fs::is_symlink(game / "middle"));
  EXPECT_EQ(Read(target), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ModeOf(target), 0644u);
  EXPECT_EQ(fs::directory_iterator(dotfiles / "vantora")->path(), target);  // nothing else

  // Links in a circle lead nowhere: nothing is written and the links stay.
  fs::create_symlink(game / "b", game / "a");
  fs::create_symlink(game / "a", game / "b");
  const Status looped = WriteFileAtomic(game / "a", Bytes{1});
  EXPECT_EQ(looped.error_number(), ELOOP);
  EXPECT_TRUE(fs::is_symlink(game / "a"));
}

TEST_F(FileIoTest, FailuresCarryTheSystemsReason) {
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(WriteFileAtomic(dir_ / "folder", Bytes{1}).error_number(), EISDIR);
  EXPECT_EQ(WriteFileAtomic(dir_ / "missing" / "f", Bytes{1}).error_number(), ENOENT);
  EXPECT_EQ(WriteFileAtomic(dir_ / std::string(256, 'x'), Bytes{1}).error_number(), ENAMETOOLONG);
  EXPECT_EQ(FilesInDir(), 1);
}

// The steps of a write failing in memory, one at a time, where the disk itself would fail: the
// old file stays as it was, the temporary file goes, and the Status says which step failed and
// the system's reason.
TEST(WriteFailures, EveryFailingStepLeavesTheOldFileWholeAndNoTemporaryFile) {
  struct Case {
    const char* name;
    void (*fault)(testing::MemoryFiles& files);
    int error;
    const char* step;  // as the message says it
  };
  const Case kCases[] = {
      {"no temporary file can be made", [](testing::MemoryFiles& f) { f.create_error = EROFS; },
       EROFS, "cannot create a temporary file"},
      {"a failing disk", [](testing::MemoryFiles& f) { f.write_error = EIO; }, EIO,
       "write failed"},
      {"a disk full part way through", [](testing::MemoryFiles& f) { f.room = 3000; }, ENOSPC,
       "write failed"},
      {"a flush that fails", [](testing::MemoryFiles& f) { f.sync_error = EIO; }, EIO,
       "flush failed"},
      {"a rename refused once all is written",
       [](testing::MemoryFiles& f) { f.rename_error = EACCES; }, EACCES, "cannot replace"},
  };
  const fs::path target = "/mem/vantora/autosave.sav";
  const Bytes old(2064, 0x11);
  const Bytes fresh(5000, 0x22);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::MemoryFiles files;
    files.files[target] = {old, 0644};
    c.fault(files);
    const Status s = WriteFileAtomic(files, target, fresh);
    EXPECT_TRUE(s.IsIoError());
    EXPECT_EQ(s.error_number(), c.error);
    EXPECT_NE(s.message().find(c.step), std::string::npos) << s.message();
    ASSERT_EQ(files.files.size(), 1u) << "a temporary file was left";
    EXPECT_EQ(files.files[target].bytes, old);
    EXPECT_EQ(files.files[target].mode, 0644u);
  }
}

// Writes cut short or interrupted by a signal go on where they stopped; the file comes out whole.
TEST(WriteFailures, AWriteCutShortGoesOnWhereItStopped) {
  const fs::path target = "/mem/vantora/scores.dat";
  Bytes fresh(930);
  for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<std::uint8_t>(i * 7);
  testing::MemoryFiles files;
  files.most_per_write = 100;
  files.interrupted = 2;
  ASSERT_TRUE(WriteFileAtomic(files, target, fresh).ok());
  ASSERT_EQ(files.files.size(), 1u);
  EXPECT_EQ(files.files[target].bytes, fresh);
  EXPECT_EQ(files.files[target].mode, 0600u);  // a new file is private
}

TEST(TemporaryNames, OnlyTheFormTheWritesMake) {
  EXPECT_TRUE(IsTemporaryName(".vantora-Ab3xZ9.tmp"));
  for (const char* name : {".vantora-Ab3xZ.tmp", ".vantora-Ab3xZ90.tmp", ".vantora-Ab3x-9.tmp",
                           "vantora-Ab3xZ9.tmp", ".vantora-Ab3xZ9.tmp~", ".vantora-Ab3xZ9.sav",
                           "slot.sav.NpUWkl", "settings.gVkf8M", ".lock", "scores.dat"}) {
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  }
}

// Runs `work` in a child process; true when it returned true.
template <typename Work>
bool InChild(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets the file's times a minute back, as a file left by a game killed a while ago.
void Age(const fs::path& file) {
  struct timespec times[2] = {};
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 60;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

TEST_F(FileIoTest, StaleTemporariesGoAndEverythingElseStays) {
  const std::vector<std::string> kept = {".lock", ".vantora-Ab3xZ.tmp", "slot.sav",
                                         "slot.sav.NpUWkl", "vantora-Ab3xZ9.tmp"};
  for (const std::string& name : kept) std::ofstream(dir_ / name) << "x";
  std::ofstream(dir_ / ".vantora-Stale1.tmp") << "half";
  std::ofstream(dir_ / ".vantora-Stale2.tmp");
  std::ofstream(dir_ / ".vantora-Fresh1.tmp");  // its write may not have locked it yet
  fs::create_directory(dir_ / ".vantora-Folder.tmp");
  std::ofstream(dir_ / "elsewhere") << "x";
  fs::create_symlink(dir_ / "elsewhere", dir_ / ".vantora-LinkTo.tmp");

  // A write in progress in another game: its file is locked until renamed.
  int to_parent[2], to_child[2];
  ASSERT_EQ(::pipe(to_parent), 0);
  ASSERT_EQ(::pipe(to_child), 0);
  const fs::path busy = dir_ / ".vantora-Busy99.tmp";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(busy.c_str(), O_RDWR | O_CREAT, 0600);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    char c = locked ? 'y' : 'n';
    (void)!::write(to_parent[1], &c, 1);
    (void)!::read(to_child[0], &c, 1);  // until the parent has cleaned
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (e.path().filename() != ".vantora-Fresh1.tmp") Age(e.path());
  }

  EXPECT_EQ(RemoveStaleTemporaries(dir_), 2);
  (void)!::write(to_child[1], &c, 1);
  ::waitpid(pid, nullptr, 0);
  for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);

  std::vector<std::string> expected = kept;
  for (const char* name : {".vantora-Busy99.tmp", ".vantora-Folder.tmp", ".vantora-Fresh1.tmp",
                           ".vantora-LinkTo.tmp", "elsewhere"}) {
    expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  // Once its game is gone, the busy one is stale too.
  EXPECT_EQ(RemoveStaleTemporaries(dir_), 1);
  EXPECT_EQ(RemoveStaleTemporaries(dir_ / "missing"), 0);
}

// A game starting up cleans the folder while another game writes in it: no write of the other
// game may lose its temporary file.
TEST_F(FileIoTest, CleaningNeverTakesTheFileOfAWriteInProgress) {
  const fs::path file = dir_ / "scores.dat";
  const pid_t cleaner = ::fork();
  if (cleaner == 0) {
    for (;;) RemoveStaleTemporaries(dir_);
  }
  const bool all_written = InChild([&] {
    for (int n = 0; n < 200; ++n) {
      if (!WriteFileAtomic(file, Bytes(930, static_cast<std::uint8_t>(n))).ok()) return false;
    }
    return true;
  });
  ::kill(cleaner, SIGKILL);
  ::waitpid(cleaner, nullptr, 0);
  EXPECT_TRUE(all_written);
  EXPECT_EQ(Names(), std::vector<std::string>{"scores.dat"});
}

// Whatever stands under the old lock file's name (a planted link, a device, a FIFO), games still
// take turns: each process appends its mark twice with a pause between, under the lock, and the
// marks of two processes never interleave.
TEST_F(FileIoTest, ALockIsHeldByOneProcessAtATimeWhateverStandsAsTheOldLockFile) {
  enum Plant { kNothing, kFile, kDanglingLink, kLinkToDevNull, kFolder, kFifo };
  const struct Case {
    const char* name;
    Plant plant;
  } kCases[] = {
      {"nothing", kNothing},
      {"a plain file", kFile},
      {"a dangling link", kDanglingLink},
      {"a link to /dev/null", kLinkToDevNull},
      {"a folder", kFolder},
      {"a FIFO", kFifo},
  };
  const fs::path old_lock = dir_ / kOldLockFileName;
  const fs::path log = dir_ / "log";
  const auto append_twice = [&](char mark) {
    const FolderLock lock(dir_, LockWait{});
    if (!lock.held()) return false;
    for (int n = 0; n < 2; ++n) {
      std::ofstream(log, std::ios::app) << mark;
      ::usleep(20000);
    }
    return true;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    switch (c.plant) {
      case kNothing:
        break;
      case kFile:
        std::ofstream(old_lock) << "";
        break;
      case kDanglingLink:
        fs::create_symlink(dir_ / "nowhere", old_lock);
        break;
      case kLinkToDevNull:
        fs::create_symlink("/dev/null", old_lock);
        break;
      case kFolder:
        fs::create_directory(old_lock);
        break;
      case kFifo:
        ASSERT_EQ(::mkfifo(old_lock.c_str(), 0600), 0);
        break;
    }
    for (int round = 0; round < 3; ++round) {
      fs::remove(log);
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(append_twice('b') ? 0 : 1);
      EXPECT_TRUE(append_twice('a'));
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      std::ifstream in(log);
      std::string marks;
      in >> marks;
      EXPECT_TRUE(marks == "aabb" || marks == "bbaa") << marks;
    }
    // Nothing was made at the end of a link, and the old lock file is made only where missing.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    struct stat st {};
    ASSERT_EQ(::lstat(old_lock.c_str(), &st), 0);
    if (c.plant == kNothing) EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
  EXPECT_FALSE(FolderLock(dir_ / "missing", LockWait{}).held());
}

// A game of an earlier version locks only the old lock file; this one takes turns with it too.
TEST_F(FileIoTest, ALockWaitsForAGameThatHoldsOnlyTheOldLockFile) {
  const int fd = ::open((dir_ / kOldLockFileName).c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  {
    const FolderLock lock(dir_, LockWait{.limit = std::chrono::milliseconds(50)});
    EXPECT_TRUE(lock.status().IsBusy()) << lock.status().message();
  }
  ::close(fd);
  EXPECT_TRUE(FolderLock(dir_, LockWait{}).held());
}

// Another process holds the lock, as a game stopped in the middle of a write does: the wait
// tries again after pauses that grow, and gives up at its limit; the game's pause can end it
// early, and a wait of zero tries once.
TEST_F(FileIoTest, AWaitForALockHeldElsewhereEndsAtItsLimitOrWhenTheGameEnds) {
  int held[2], release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const FolderLock lock(dir_, LockWait{});
    char c = lock.held() ? 'y' : 'n';
    (void)!::write(held[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  using std::chrono::milliseconds;
  std::vector<milliseconds> pauses;
  const LockWait wait{.limit = milliseconds(300), .pause = [&](milliseconds pause) {
                        pauses.push_back(pause);
                        std::this_thread::sleep_for(pause);
                        return true;
                      }};
  const auto start = std::chrono::steady_clock::now();
  {
    const FolderLock lock(dir_, wait);
    EXPECT_TRUE(lock.status().IsBusy()) << lock.status().message();
    EXPECT_FALSE(lock.ending());
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(1000));
  milliseconds paused{0};
  for (milliseconds p : pauses) paused += p;
  EXPECT_GE(paused, milliseconds(250));  // the wait is the game's pauses, little else
  EXPECT_LE(paused, milliseconds(301));
  ASSERT_GE(pauses.size(), 2u);
  EXPECT_EQ(pauses.front(), milliseconds(1));  // a lock let go at once is taken at once
  EXPECT_LE(pauses.size(), 25u);               // and a long wait is a few dozen tries
  for (milliseconds p : pauses) EXPECT_LE(p, milliseconds(20));

  int pauses_before_the_end = 0;
  const LockWait ending{.pause = [&](milliseconds) { return ++pauses_before_the_end < 3; }};
  {
    const FolderLock lock(dir_, ending);
    EXPECT_TRUE(lock.status().IsBusy());
    EXPECT_TRUE(lock.ending());
  }
  EXPECT_EQ(pauses_before_the_end, 3);

  pauses.clear();
  {
    const FolderLock lock(dir_, LockWait{.limit = milliseconds(0), .pause = wait.pause});
    EXPECT_TRUE(lock.status().IsBusy());
  }
  EXPECT_TRUE(pauses.empty());

  (void)!::write(release[1], &c, 1);
  ::waitpid(holder, nullptr, 0);
  for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
  const FolderLock lock(dir_, LockWait{.limit = milliseconds(0)});
  EXPECT_TRUE(lock.held());
}

// A folder that is there but cannot be locked is said on standard error; one that is not there
// says nothing, since nothing can be written in it.
TEST_F(FileIoTest, AFolderThatCannotBeLockedIsSaid) {
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(FolderLock(dir_ / "missing", LockWait{}).status().IsUnavailable());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  const fs::path closed = dir_ / "closed";
  fs::create_directory(closed);
  fs::permissions(closed, fs::perms::owner_write | fs::perms::owner_exec);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(FolderLock(closed, LockWait{}).status().IsUnavailable());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("without the lock"), std::string::npos) << said;
  fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
}  // namespace vantora
