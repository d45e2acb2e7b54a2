// The device watch's thread: poll(2) on the devices, an inotify of their folder and an eventfd
// that brings new paths or the end.
#include "sdl/device_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vantora::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Reads what is waiting, so that poll sleeps again; the reports themselves are not ours to use.
// False when the device has gone.
bool Drain(int fd) {
  // The inotify descriptor is drained through this buffer too. A read there fails if the next
  // event does not fit, and 1536 bytes hold even one with the longest file name.
  std::array<char, 24 * 64> buffer;  // whole evdev events
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n > 0) continue;
    // EAGAIN is the normal end: the queue is empty. After EINTR, whatever is left keeps the
    // descriptor readable, so the next poll returns for it. End of file or any other error counts
    // as gone.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    return false;
  }
}

int OpenDevice(const std::string& path) {
  // Without O_NONBLOCK the last read in Drain would block the thread instead of ending in EAGAIN.
  // The caller owns the descriptor and closes it.
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// IN_ATTRIB matters because a file may appear before its permissions let us open it; the later
// change of mode or owner then brings another wake.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVE;

bool IsControllerButton(int code) {
  return (code >= 0x120 && code <= 0x13e) || (code >= 0x2c0 && code <= 0x2e7);
}

}  // namespace

// The words are collected before any is decoded, because a word's place is counted from the end of
// the line and so depends on how many follow it.
bool HasControllerButtons(std::string_view key_bitmap, int word_bits) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < key_bitmap.size()) {
    const std::size_t begin = key_bitmap.find_first_not_of(" \n", at);
    if (begin == std::string_view::npos) break;
    // For the last word find_first_of gives npos; clamped to the size, it ends both the word and
    // the loop.
    const std::size_t end = std::min(key_bitmap.find_first_of(" \n", begin), key_bitmap.size());
    words.push_back(key_bitmap.substr(begin, end - begin));
    at = end;
  }
  // The last word holds codes 0 to word_bits - 1.
  for (std::size_t k = 0; k < words.size(); ++k) {
    // With 64-bit words, "1000000000000 0 0 0 0" has its first word at base 4 * 64 = 256; the 1 is
    // digit 12 from the right, so its code is 256 + 48 = 304, which is 0x130, a gamepad button.
    const int base = static_cast<int>(words.size() - 1 - k) * word_bits;
    const std::string_view word = words[k];
    for (std::size_t d = 0; d < word.size(); ++d) {
      const char c = word[word.size() - 1 - d];
      const int nibble = c >= '0' && c <= '9'   ? c - '0'
                         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
      if (nibble < 0) return false;  // not a bitmap
      for (int bit = 0; bit < 4; ++bit) {
        if ((nibble >> bit & 1) != 0 && IsControllerButton(base + static_cast<int>(4 * d) + bit)) {
          return true;
        }
      }
    }
  }
  return false;
}

bool AnyGameController(const std::string& sysfs_folder) {
  std::error_code ec;
  // With `ec` given, a folder that cannot be opened yields an empty iteration, hence false, rather
  // than an exception.
  for (const auto& entry : std::filesystem::directory_iterator(sysfs_folder, ec)) {
    if (entry.path().filename().string().rfind("event", 0) != 0) continue;
    std::ifstream key(entry.path() / "device" / "capabilities" / "key");
    std::string bitmap;
    if (key && std::getline(key, bitmap) && HasControllerButtons(bitmap)) return true;
  }
  return false;
}

DeviceWatch::DeviceWatch(Options options, std::function<void()> wake)
    : options_(std::move(options)), wake_(std::move(wake)) {
  control_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify >= 0) {
    folder_wd_ = inotify_add_watch(notify, options_.folder.c_str(), kFolderEvents);
    // A machine that has no input devices yet has no folder for them either (containers,
    // servers); its parent says when it comes, so no timer has to ask.
    if (folder_wd_ < 0) {
      const std::string parent = std::filesystem::path(options_.folder).parent_path().string();
      // Only arrivals matter in the parent, so removals and attribute changes there do not rouse
      // the thread.
      parent_wd_ = inotify_add_watch(notify, parent.c_str(), IN_CREATE | IN_MOVED_TO);
      // It may have come between the two.
      folder_wd_ = inotify_add_watch(notify, options_.folder.c_str(), kFolderEvents);
      if (folder_wd_ >= 0 && parent_wd_ >= 0) inotify_rm_watch(notify, parent_wd_);
    }
    if (folder_wd_ >= 0 || parent_wd_ >= 0) {
      // If neither watch succeeds, notify_ stays -1, which is what makes Run() fall back to its
      // timer.
      notify_ = notify;
    } else {
      close(notify);
    }
  }
  // Started last, since the thread reads the descriptors without a lock and takes over folder_wd_.
  // Without an eventfd it could not be told to stop, so it is not started and nothing wakes.
  if (control_ >= 0) thread_ = std::thread([this] { Run(); });
}

DeviceWatch::~DeviceWatch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Signal();
  // The descriptors may be closed only after the join, as Run() polls them until it returns. A
  // wake_ call may still be running until then, so whatever it uses must outlive the watch.
  if (thread_.joinable()) thread_.join();
  if (notify_ >= 0) close(notify_);
  if (control_ >= 0) close(control_);
}

void DeviceWatch::Signal() {
  const std::uint64_t one = 1;
  // An eventfd adds up what is written, so several signals before the thread looks merge into one
  // reload, which takes the newest paths.
  if (control_ >= 0) [[maybe_unused]] const ssize_t n = write(control_, &one, sizeof one);
}

std::vector<std::string> DeviceWatch::Watch(const std::vector<std::string>& paths) {
  std::vector<std::string> readable, unreadable;
  for (const std::string& path : paths) {
    // Opened only to learn whether it can be read, and closed again below; the thread opens its
    // own descriptor after the signal, possibly after this call has returned.
    const int fd = OpenDevice(path);
    (fd >= 0 ? readable : unreadable).push_back(path);
    if (fd >= 0) close(fd);
  }
  {
    std::lock_guard lock(mutex_);
    paths_ = readable;
  }
  Signal();
  return unreadable;
}

void DeviceWatch::Run() {
  std::map<std::string, int> devices;  // open here, by path
  std::vector<Clock::time_point> follow_ups;
  Clock::time_point last_wake{};
  const auto ms = [](int n) { return std::chrono::milliseconds(n); };
  Clock::time_point next_check = Clock::now() + ms(options_.unwatched_folder_ms);
  // True at the start, so that the first pass picks up paths or a stop set before the thread got
  // going.
  bool reload = true;
  for (;;) {
    if (reload) {
      reload = false;
      std::vector<std::string> wanted;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        wanted = paths_;
      }
      for (auto it = devices.begin(); it != devices.end();) {
        if (std::ranges::find(wanted, it->first) == wanted.end()) {
          close(it->second);
          it = devices.erase(it);
        } else {
          ++it;
        }
      }
      for (const std::string& path : wanted) {
        // A device that went was erased from `devices`, so giving the same path again reopens it,
        // while those still open keep their descriptors.
        if (devices.contains(path)) continue;
        if (const int fd = OpenDevice(path); fd >= 0) devices[path] = fd;
      }
    }

    std::vector<pollfd> fds = {{control_, POLLIN, 0}};
    if (notify_ >= 0) fds.push_back({notify_, POLLIN, 0});
    // Slot 0 is the eventfd, slot 1 the inotify descriptor if there is one, and the devices
    // follow; order[k - first_device] is the path of fds[k].
    const std::size_t first_device = fds.size();
    std::vector<std::string> order;
    for (const auto& [path, fd] : devices) {
      fds.push_back({fd, POLLIN, 0});
      order.push_back(path);
    }
    std::optional<Clock::time_point> deadline;
    if (!follow_ups.empty()) deadline = *std::ranges::min_element(follow_ups);
    if (notify_ < 0) deadline = deadline ? std::min(*deadline, next_check) : next_check;
    int timeout = -1;
    if (deadline) {
      // Rounded up, because 0.4 ms cut down to 0 would make poll return at once, again and again,
      // until the deadline. With no deadline the timeout stays -1 and poll sleeps until something
      // happens.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;

    bool activity = false;
    const Clock::time_point now = Clock::now();
    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      // Reading resets the counter; otherwise poll would never sleep again. New paths alone are
      // not activity, so they do not wake the loop.
      [[maybe_unused]] const ssize_t n = read(control_, &count, sizeof count);
      reload = true;
    }
    if (notify_ >= 0 && (fds[1].revents & POLLIN)) {
      Drain(notify_);
      if (folder_wd_ < 0) {
        // Something came in the parent; only the folder itself is news.
        folder_wd_ = inotify_add_watch(notify_, options_.folder.c_str(), kFolderEvents);
        if (folder_wd_ >= 0) inotify_rm_watch(notify_, parent_wd_);
      }
      if (folder_wd_ >= 0) {
        activity = true;
        // Each change restarts the series, so a burst does not pile up wakes: with delays of 100,
        // 500 and 2000, changes at 0 and 50 ms leave follow-ups at 150, 550 and 2050.
        follow_ups.clear();
        for (int delay : options_.follow_up_ms) follow_ups.push_back(now + ms(delay));
      }
    }
    for (std::size_t k = first_device; k < fds.size(); ++k) {
      if (fds[k].revents == 0) continue;
      activity = true;
      // poll keeps reporting a descriptor while it has unread data, so every live device must be
      // drained, even if the loop has yet to take the last wake.
      const bool alive = !(fds[k].revents & (POLLERR | POLLHUP | POLLNVAL)) && Drain(fds[k].fd);
      if (!alive) {
        // Gone; the folder's change or the next new paths say what replaces it.
        const std::string& path = order[k - first_device];
        close(devices[path]);
        devices.erase(path);
      }
    }
    if (std::erase_if(follow_ups, [&](Clock::time_point t) { return t <= now; }) > 0) {
      activity = true;
    }
    if (notify_ < 0 && now >= next_check) {
      activity = true;
      next_check = now + ms(options_.unwatched_folder_ms);
    }
    if (!activity) continue;
    // If the last pass with activity ended 4 ms ago and the gap is 10, this sleeps 6 ms. Input
    // arriving meanwhile stays queued for the next pass.
    if (now - last_wake < ms(options_.min_gap_ms)) {
      std::this_thread::sleep_for(ms(options_.min_gap_ms) - (now - last_wake));
    }
    last_wake = Clock::now();
    // The exchange lets one wake through until Woken() clears the flag. The loop should call
    // Woken() before it reads the controllers: input arriving after the read but before the call
    // would wake nobody.
    if (!pending_.exchange(true)) wake_();
  }
  for (const auto& [path, fd] : devices) close(fd);
}

}  // namespace vantora::platform
