// Starting and watching the address opener.
#include "platform/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace vantora::platform {

std::vector<OpenerCommand> DesktopOpeners() { return {{"xdg-open"}, {"gio", "open"}}; }

int StartOpener(const std::vector<OpenerCommand>& openers, const std::string& url) {
  for (const OpenerCommand& command : openers) {
    if (command.empty()) continue;
    std::vector<std::string> args = command;
    args.push_back(url);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The opener has nothing to read; a terminal the game was started from is not its input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawnp reports a command missing from PATH as its own failure, so the next one is
    // tried and a game with no opener at all knows it at once.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) return pid;
  }
  return -1;
}

void WatchOpener(int pid, std::function<void(bool succeeded)> report) {
  std::thread([pid, report = std::move(report)] {
    int status = 0;
    pid_t ended = -1;
    do {
      ended = waitpid(pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // A child that cannot be waited for (it was reaped elsewhere) has said nothing against it.
    report(ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
  }).detach();
}

}  // namespace vantora::platform
