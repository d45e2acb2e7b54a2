// For the tests: another game stopped while it holds a folder's lock, as a debugger, a suspended
// terminal or a hung network folder stops one, in a process of its own.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace vantora::store::testing {

class StoppedGame {
 public:
  // Returns once the other process holds the lock of `folder` and has stopped itself (SIGSTOP).
  explicit StoppedGame(const std::filesystem::path& folder);
  // Goes on, if not done yet.
  ~StoppedGame();
  StoppedGame(const StoppedGame&) = delete;
  StoppedGame& operator=(const StoppedGame&) = delete;

  // True once the process holds the lock and is stopped.
  bool stopped() const { return stopped_; }
  // Continues it; it lets the lock go and ends. Waits for that.
  void GoOn();

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

}  // namespace vantora::store::testing
