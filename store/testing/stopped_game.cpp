// A process that takes a folder's lock and stops itself.
#include "store/testing/stopped_game.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/file_io.h"

namespace vantora::store::testing {

StoppedGame::StoppedGame(const std::filesystem::path& folder) {
  pid_ = ::fork();
  if (pid_ == 0) {
    const FolderLock lock(folder, LockWait{});
    if (!lock.held()) ::_exit(1);
    ::raise(SIGSTOP);
    ::_exit(0);  // no test teardown in the child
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
