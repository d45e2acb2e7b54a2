// For the tests and the rigs: another game stopped while it holds a folder's lock, as a debugger,
// a suspended terminal or a hung network folder stops one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>

#include "base/status.h"

namespace vantora::store::testing {

// Takes the lock of `folder` as a game takes it, calls `held` (if given), and stops this process
// (SIGSTOP); once it is continued, lets the lock go. Returns why the lock was not taken, if not.
Status HoldAndStop(const std::filesystem::path& folder, const std::function<void()>& held);

// HoldAndStop in a process of its own.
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
