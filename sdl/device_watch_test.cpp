// The device watch wakes for input on a watched device and for changes in the devices' folder,
// once until the loop takes the wake; a missing folder is waited for in its parent, and only where
// that cannot be watched either does a timer wake. Game controllers are told from other input
// devices by the buttons sysfs lists.
#include "sdl/device_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace vantora::platform {
namespace {

using namespace std::chrono_literals;

class Wakes {
 public:
  std::function<void()> callback() {
    return [this] {
      std::lock_guard lock(mutex_);
      ++count_;
      changed_.notify_all();
    };
  }
  // Waits up to `limit` for the count to reach `n`; the count then.
  int WaitFor(int n, std::chrono::milliseconds limit = 2000ms) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return count_ >= n; });
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

class DeviceWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantora-watch-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(DeviceWatchTest, InputOnADeviceWakesOnceUntilTaken) {
  const std::filesystem::path device = dir_ / "event0";
  ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
  const int writer = open(device.c_str(), O_RDWR);  // keeps the pipe open both ways
  ASSERT_GE(writer, 0);
  Wakes wakes;
  DeviceWatch watch({.folder = dir_.string(), .follow_up_ms = {}}, wakes.callback());
  EXPECT_TRUE(watch.watches_folder());
  EXPECT_EQ(watch.Watch({device.string(), (dir_ / "missing").string()}),
            std::vector<std::string>{(dir_ / "missing").string()});
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(wakes.WaitFor(1, 100ms), 0);  // quiet device, quiet loop

  ASSERT_EQ(write(writer, "x", 1), 1);
  EXPECT_EQ(wakes.WaitFor(1), 1);
  ASSERT_EQ(write(writer, "y", 1), 1);  // the loop has not taken the first wake
  EXPECT_EQ(wakes.WaitFor(2, 200ms), 1);
  watch.Woken();
  ASSERT_EQ(write(writer, "z", 1), 1);
  EXPECT_EQ(wakes.WaitFor(2), 2);

  // Unwatched, it wakes nobody.
  watch.Woken();
  watch.Watch({});
  std::this_thread::sleep_for(50ms);
  ASSERT_EQ(write(writer, "w", 1), 1);
  EXPECT_EQ(wakes.WaitFor(3, 200ms), 2);
  close(writer);
}

TEST_F(DeviceWatchTest, ADeviceComingOrGoingWakesAndAgainAfterwards) {
  Wakes wakes;
  DeviceWatch watch({.folder = dir_.string(), .follow_up_ms = {100}, .min_gap_ms = 0},
                    wakes.callback());
  std::ofstream(dir_ / "event3") << "";
  EXPECT_EQ(wakes.WaitFor(1), 1);
  watch.Woken();
  EXPECT_EQ(wakes.WaitFor(2), 2);  // the follow-up
  watch.Woken();
  EXPECT_EQ(wakes.WaitFor(3, 300ms), 2);
  std::filesystem::remove(dir_ / "event3");
  EXPECT_EQ(wakes.WaitFor(3), 3);
}

TEST_F(DeviceWatchTest, AMissingFolderIsAwaitedInItsParentWithoutATimer) {
  Wakes wakes;
  const std::filesystem::path folder = dir_ / "input";
  DeviceWatch watch(
      {.folder = folder.string(), .follow_up_ms = {}, .unwatched_folder_ms = 50, .min_gap_ms = 0},
      wakes.callback());
  EXPECT_TRUE(watch.watches_folder());
  std::ofstream(dir_ / "tty7") << "";  // the parent's other news wakes nobody
  EXPECT_EQ(wakes.WaitFor(1, 300ms), 0);
  std::filesystem::create_directory(folder);
  EXPECT_EQ(wakes.WaitFor(1), 1);
  watch.Woken();
  std::ofstream(folder / "event0") << "";  // from now on the folder itself is watched
  EXPECT_EQ(wakes.WaitFor(2), 2);
}

TEST_F(DeviceWatchTest, AFolderThatCannotBeWatchedWakesOnATimer) {
  Wakes wakes;
  DeviceWatch watch({.folder = (dir_ / "none" / "input").string(), .unwatched_folder_ms = 50},
                    wakes.callback());
  EXPECT_FALSE(watch.watches_folder());
  EXPECT_EQ(wakes.WaitFor(1), 1);
  watch.Woken();
  EXPECT_EQ(wakes.WaitFor(2), 2);
}

// A key bitmap as sysfs prints it, 64-bit words, the highest first, with `codes` set.
std::string KeyBitmap(std::initializer_list<int> codes) {
  std::vector<std::uint64_t> words(12, 0);  // up to KEY_MAX (0x2ff)
  for (const int code : codes) words[code / 64] |= std::uint64_t{1} << (code % 64);
  while (words.size() > 1 && words.back() == 0) words.pop_back();
  std::string text;
  for (auto w = words.rbegin(); w != words.rend(); ++w) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(*w));
    text += (text.empty() ? "" : " ") + std::string(buffer);
  }
  return text;
}

TEST(GameControllers, AreToldByTheirButtons) {
  struct Case {
    const char* name;
    std::string bitmap;
    bool controller;
  };
  const Case kCases[] = {
      {"a keyboard", KeyBitmap({1, 30, 57, 125, 240}), false},  // Esc, A, Space, Meta, unknown
      {"a mouse", KeyBitmap({0x110, 0x111, 0x112}), false},     // left, right, middle
      {"a touchpad", KeyBitmap({0x110, 0x145, 0x14a, 0x14d}), false},
      {"a tablet's pen", KeyBitmap({0x140, 0x14a, 0x14b}), false},
      {"a gamepad", KeyBitmap({0x130, 0x131, 0x133, 0x134, 0x13a, 0x13b}), true},  // A B X Y
      {"a joystick", KeyBitmap({0x120, 0x121}), true},                             // trigger, thumb
      {"an arcade stick", KeyBitmap({0x2c0, 0x2c1}), true},   // the trigger-happy buttons
      {"a gamepad's last button", KeyBitmap({0x13e}), true},  // BTN_THUMBR
      {"past it", KeyBitmap({0x13f}), false},
      {"nothing", "0", false},
      {"not a bitmap", "ruined", false},
      {"empty", "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.bitmap);
    EXPECT_EQ(HasControllerButtons(c.bitmap, 64), c.controller);
  }
  // On a kernel of 32-bit words the same buttons lie in other words.
  EXPECT_TRUE(HasControllerButtons("10000 0 0 0 0 0 0 0 0 0", 32));  // 0x130 = 9 * 32 + 16
  EXPECT_FALSE(HasControllerButtons("10000 0 0 0 0 0 0 0 0", 32));   // 0x110: a mouse
}

// The devices sysfs lists: only an event device with a controller's buttons counts.
TEST(GameControllers, AreFoundAmongTheInputDevices) {
  const std::filesystem::path sysfs =
      std::filesystem::temp_directory_path() / ("vantora-input-sysfs-" + std::to_string(getpid()));
  std::filesystem::remove_all(sysfs);
  auto device = [&](const std::string& name, const std::string& bitmap) {
    std::filesystem::create_directories(sysfs / name / "device" / "capabilities");
    std::ofstream(sysfs / name / "device" / "capabilities" / "key") << bitmap << "\n";
  };
  EXPECT_FALSE(AnyGameController(sysfs.string()));  // no folder at all
  device("event0", KeyBitmap({1, 30}));
  device("event1", KeyBitmap({0x110}));
  device("input7", KeyBitmap({0x130}));                   // the device itself, not its event file
  std::filesystem::create_directories(sysfs / "event2");  // no capabilities
  EXPECT_FALSE(AnyGameController(sysfs.string()));
  device("event3", KeyBitmap({0x130, 0x131}));
  EXPECT_TRUE(AnyGameController(sysfs.string()));
  std::filesystem::remove_all(sysfs);
}

}  // namespace
}  // namespace vantora::platform
