// A process that takes a folder's lock and stops itself.
#include "store/testing/stopped_game.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/file_io.h"

namespace vantora::store::testing {

Status HoldAndStop(const std::filesystem::path& folder, const std::function<void()>& held) {
  const FolderLock lock(folder, LockWait{});
  if (!lock.held()) return lock.status();
  if (held) held();
  ::raise(SIGSTOP);
  return Status::Ok();
}

StoppedGame::StoppedGame(const std::filesystem::path& folder) {
  pid_ = ::fork();
  if (pid_ == 0) {
    // No test teardown in the child.
    ::_exit(HoldAndStop(folder, nullptr).ok() ? 0 : 1);
  }
  int status = 0;
  stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
}

StoppedGame::~StoppedGame() { GoOn(); }

void StoppedGame::GoOn() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGCONT);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  stopped_ = false;
}

}  // namespace vantora::store::testing
