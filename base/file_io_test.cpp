// Whole-file reads and writes: replacing, refusing, and never leaving half a file.
#include "base/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace vantora
