// The per-test folder of the store tests.
#include "store/testing/store_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace vantora::store {

namespace fs = std::filesystem;

// Gives each test an empty folder under the system's temporary directory, with file helpers and
// forked child processes for the test bodies. SetUp builds the path from the process id and the
// test's name, so test programs running at once keep apart, and clears what an earlier run left
// there. TearDown removes the folder again. Spawn and Succeeded form a pair: the pid from the
// first goes to the second, which reaps the child.
void StoreTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised names
  }
  dir_ = fs::temp_directory_path() / ("vantora-store-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

void StoreTest::TearDown() {
  // The working directory moves back first, as it may be the folder about to be removed.
  if (!working_dir_.empty()) fs::current_path(working_dir_);
  fs::remove_all(dir_);
}

void StoreTest::WorkInDir() {
  // Only the first call saves the directory; a second would otherwise record dir_ itself as the
  // place to return to.
  if (working_dir_.empty()) working_dir_ = fs::current_path();
  fs::current_path(dir_);
}

pid_t StoreTest::Spawn(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);  // no test teardown in the child
  return pid;
}

bool StoreTest::Succeeded(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StoreTest::WriteBytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

void StoreTest::WriteText(const fs::path& file, std::string_view text) {
  WriteBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> StoreTest::ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The stream-buffer iterators take raw bytes, whitespace included.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StoreTest::ReadText(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

}  // namespace vantora::store
