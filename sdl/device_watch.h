// Wakes the event loop when a game controller has input to read, or when the input devices come
// and go, so that between the two the loop can sleep instead of polling the controllers. A thread
// of its own waits on the devices' files (each reader of a device gets every report, so reading
// them here takes nothing from the library that reads them for the game) and on the folder they
// appear in.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vantora::platform {

// Whether an input device that sysfs lists in `sysfs_folder` (/sys/class/input: event0, ...) has
// a game controller's buttons, as the kernel's joystick driver counts them too: the joystick
// buttons (BTN_JOYSTICK to BTN_DEAD, 0x120 to 0x12f), the gamepad buttons (BTN_GAMEPAD to
// BTN_THUMBR, 0x130 to 0x13e) or the extra ones of arcade sticks (BTN_TRIGGER_HAPPY, 0x2c0 to
// 0x2e7). Keyboards, mice, touchpads and tablets have none.
bool AnyGameController(const std::string& sysfs_folder);
// The same for one device's key bitmap as sysfs shows it (capabilities/key): hexadecimal words
// of `word_bits` bits, the highest first.
bool HasControllerButtons(std::string_view key_bitmap, int word_bits = 8 * sizeof(long));

class DeviceWatch {
 public:
  struct Options {
    std::string folder = "/dev/input";
    // After the folder changes, further wakes: the system may announce a new device a little
    // after its file appears.
    std::vector<int> follow_up_ms = {100, 500, 2000};
    // Where neither the folder nor, while it is missing, its parent can be watched, a wake this
    // often instead.
    int unwatched_folder_ms = 3000;
    // The least time between two wakes, for devices that report without pause.
    int min_gap_ms = 10;
  };

  // `wake` is called from the watch's thread; until Woken() follows, it is not called again.
  DeviceWatch(Options options, std::function<void()> wake);
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;
  ~DeviceWatch();

  // Watches exactly these device files from now on. Returns those that cannot be read: their
  // input wakes nobody.
  std::vector<std::string> Watch(const std::vector<std::string>& paths);
  // The loop has taken the last wake; what comes after it wakes the loop again.
  void Woken() { pending_.store(false); }
  // Whether the folder, or its parent until it appears, is watched rather than woken for on a timer.
  bool watches_folder() const { return notify_ >= 0; }

 private:
  void Run();
  void Signal();

  Options options_;
  std::function<void()> wake_;
  int control_ = -1;       // an eventfd: new paths, or the end
  int notify_ = -1;        // an inotify descriptor
  int folder_wd_ = -1;     // its watch of the folder; the thread's own once it runs
  int parent_wd_ = -1;     // its watch of the folder's parent while the folder is missing
  std::mutex mutex_;
  std::vector<std::string> paths_;  // under mutex_
  bool stop_ = false;               // under mutex_
  std::atomic<bool> pending_ = false;
  std::thread thread_;
};

}  // namespace vantora::platform
