// The SDL sound device on SDL's disk audio driver, which takes buffers as fast as it can and
// writes them to a file: what reaches the file is what a sound card would have been given, and a
// file that stops growing is an audio thread asleep.
#include "sdl/sdl_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/test_wave.h"

namespace vantora::platform {
namespace {

using assets::SoundId;
using testing::SamplesOf;
using testing::Wave;

// Runs `step` on another thread; a step that never returns ends the test run with a message
// instead of leaving it hanging.
void WithinTime(const char* what, const std::function<void()>& step) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread([&] {
    step();
    done.set_value();
  }).detach();
  if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not return: the audio thread is stuck\n", what);
    std::_Exit(1);
  }
}

// Polls `done` every few milliseconds for up to ten seconds: something the device's own thread
// does soon, on a machine that may be slow.
bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The names of this process's threads.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    names.push_back(name);
  }
  return names;
}

bool HasThread(const std::string& prefix) {
  const std::vector<std::string> names = ThreadNames();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
}

// What OnLost was told, from the device's thread.
struct Told {
  std::mutex mutex;
  std::vector<std::string> reasons;

  std::function<void(const Status&)> callback() {
    return [this](const Status& why) {
      std::lock_guard lock(mutex);
      reasons.push_back(why.message());
    };
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return reasons.size();
  }
};

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "vantora_sound_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
    std::remove(path_.c_str());
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can: idle writing would show at once
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    std::remove(path_.c_str());
  }

  std::uintmax_t Written() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    return ec ? 0 : size;
  }

  // Waits until the driver has been given nothing for a tenth of a second (or fails after ten
  // seconds): the device's thread sleeps.
  bool Asleep() const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::uintmax_t size = Written();
    auto still_since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const std::uintmax_t now = Written();
      if (now != size) {
        size = now;
        still_since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - still_since > std::chrono::milliseconds(100)) {
        return true;
      }
    }
    return false;
  }

  // Everything the driver wrote since the device last opened, once it is closed or let go.
  std::vector<std::int16_t> Output() const {
    std::ifstream in(path_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::string path_;
};

// The sound comes out sample for sample from the start of a buffer; then the device sleeps, and
// nothing but silence was given after the sound.
TEST_F(SdlSoundTest, PlaysASoundWholeAndThenSleeps) {
  const std::vector<std::uint8_t> wav = Wave(0.05, 44100, 2);
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  {
    SdlSoundDevice device;
    ASSERT_TRUE(device.Add(SoundId::kDestroy, wav).ok());
    const Status status = device.Open();
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_TRUE(Asleep()) << "the device wrote while nothing played";
    ASSERT_TRUE(device.Play(SoundId::kDestroy).ok());
    EXPECT_TRUE(Asleep()) << "the device went on writing after the sound";
  }  // closing writes the file out
  const std::vector<std::int16_t> out = Output();
  const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_NE(first, out.end()) << "no sound in " << out.size() << " samples";
  const std::size_t start = static_cast<std::size_t>(first - out.begin());
  EXPECT_EQ(start % (1024 * 2), 0u);  // samples of one device buffer
  ASSERT_GE(out.size(), start + pcm.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin() + static_cast<long>(start)));
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(start + pcm.size()), out.end(),
                          [](std::int16_t s) { return s == 0; }));
}

// The options' OK opens the device again: a sound still playing must not be cut off.
TEST_F(SdlSoundTest, OpeningAWorkingDeviceAgainKeepsTheSoundPlaying) {
  const std::vector<std::uint8_t> wav = Wave(0.3, 44100, 2);
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  {
    SdlSoundDevice device;
    ASSERT_TRUE(device.Open().ok());
    ASSERT_TRUE(device.Add(SoundId::kLevelOk, wav).ok());  // added while open
    ASSERT_TRUE(device.Play(SoundId::kLevelOk).ok());
    ASSERT_TRUE(device.Open().ok());
    EXPECT_TRUE(device.is_open());
    EXPECT_TRUE(Asleep());
  }
  const std::vector<std::int16_t> out = Output();
  const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_GE(out.end() - first, static_cast<long>(pcm.size()));
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), first)) << "the sound was cut";
}

TEST_F(SdlSoundTest, ClosesAndReopensWhileAsleep) {
  const std::vector<std::uint8_t> wav = Wave(0.1);
  auto device = std::make_unique<SdlSoundDevice>();
  ASSERT_TRUE(device->Add(SoundId::kGo, wav).ok());
  ASSERT_TRUE(device->Open().ok());
  ASSERT_TRUE(Asleep());
  WithinTime("Open on a sleeping device", [&] { ASSERT_TRUE(device->Open().ok()); });
  EXPECT_TRUE(device->Play(SoundId::kGo).ok());
  ASSERT_TRUE(Asleep());
  WithinTime("Destroying a sleeping device", [&] { device.reset(); });
}

// Idle for its hold, the device lets SDL's audio go whole: no audio thread is left, nor its own.
// The next sound takes it back and plays whole from its start.
TEST_F(SdlSoundTest, LetsGoWhileIdleAndPlaysTheNextSoundWhole) {
  const std::vector<std::uint8_t> wav = Wave(0.05, 44100, 2);
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  SdlSoundDevice device({.hold = std::chrono::milliseconds(20)});
  ASSERT_TRUE(device.Add(SoundId::kGo, wav).ok());
  ASSERT_TRUE(device.Open().ok());
  EXPECT_TRUE(device.holds_audio());
  ASSERT_TRUE(Eventually([&] { return !device.holds_audio(); })) << "never let go";
  EXPECT_TRUE(Eventually([] { return !HasThread("SDLAudio") && !HasThread("SoundDevice"); }));
  EXPECT_TRUE(device.is_open());

  std::remove(path_.c_str());
  ASSERT_TRUE(device.Play(SoundId::kGo).ok());
  ASSERT_TRUE(Eventually([&] { return !device.holds_audio() && Written() > 0; }));
  const std::vector<std::int16_t> out = Output();
  const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_GE(out.end() - first, static_cast<long>(pcm.size())) << out.size() << " samples";
  EXPECT_EQ(first - out.begin(), 0) << "the sound waited behind silence";
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), first));
}

// Input takes a let-go device back ahead of the sound it may ask for, and holds it a while.
TEST_F(SdlSoundTest, InputTakesTheDeviceBack) {
  SdlSoundDevice device({.hold = std::chrono::milliseconds(20)});
  ASSERT_TRUE(device.Open().ok());
  ASSERT_TRUE(Eventually([&] { return !device.holds_audio(); }));
  device.Wake();
  EXPECT_TRUE(Eventually([&] { return device.holds_audio(); }));
  EXPECT_TRUE(Eventually([&] { return !device.holds_audio(); }));
}

// Let go, and then unable to come back (no driver): the sound is silent, the loss told once,
// and the device stays closed until it is opened again.
TEST_F(SdlSoundTest, ADeviceThatCannotComeBackIsToldOnceAndGoesQuiet) {
  const std::vector<std::uint8_t> wav = Wave(0.05);
  Told told;
  SdlSoundDevice device({.hold = std::chrono::milliseconds(20)});
  device.OnLost(told.callback());
  ASSERT_TRUE(device.Add(SoundId::kGo, wav).ok());
  ASSERT_TRUE(device.Open().ok());
  ASSERT_TRUE(Eventually([&] { return !device.holds_audio(); }));
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
  EXPECT_TRUE(device.Play(SoundId::kGo).ok());
  ASSERT_TRUE(Eventually([&] { return told.count() > 0; }));
  EXPECT_FALSE(device.is_open());
  device.Wake();
  EXPECT_TRUE(device.Play(SoundId::kGo).ok());
  EXPECT_FALSE(device.holds_audio());
  EXPECT_EQ(told.count(), 1u);
  EXPECT_FALSE(told.reasons[0].empty());
  EXPECT_TRUE(device.Open().IsUnavailable());  // said to Open's caller, not told again
  EXPECT_EQ(told.count(), 1u);
}

// A device lost while held (its writes fail, as when a server goes away) is let go and opened
// again at once; a driver that then cannot open is told once.
TEST_F(SdlSoundTest, ADeviceLostWhileHeldOpensAgainOrIsTold) {
  setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
  const std::vector<std::uint8_t> wav = Wave(0.2);
  Told told;
  SdlSoundDevice device;
  device.OnLost(told.callback());
  ASSERT_TRUE(device.Add(SoundId::kGo, wav).ok());
  ASSERT_TRUE(device.Open().ok());
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
  ASSERT_TRUE(device.Play(SoundId::kGo).ok());
  ASSERT_TRUE(Eventually([&] { return told.count() > 0; })) << "the loss was never noticed";
  EXPECT_FALSE(device.is_open());
  EXPECT_FALSE(device.holds_audio());
  EXPECT_EQ(told.count(), 1u);
}

// SDL's ALSA driver keeps a hot-plug thread that wakes ten times a second for as long as the
// audio subsystem is up: letting go must end it. No sound card is needed: ALSA's null device.
TEST_F(SdlSoundTest, OnAlsaLettingGoEndsTheHotPlugThread) {
  const std::string home = ::testing::TempDir() + "vantora_alsa_" + std::to_string(getpid());
  std::filesystem::create_directories(home);
  std::ofstream(home + "/.asoundrc") << "pcm.!default {\n  type null\n}\n";
  const char* old_home = std::getenv("HOME");
  const std::string kept_home = old_home != nullptr ? old_home : "";
  setenv("HOME", home.c_str(), 1);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
  {
    SdlSoundDevice device({.hold = std::chrono::milliseconds(1000)});
    const Status opened = device.Open();
    if (opened.ok()) {
      EXPECT_TRUE(HasThread("SDLHotplugALSA"));
      ASSERT_TRUE(Eventually([&] { return !device.holds_audio(); }));
      EXPECT_TRUE(Eventually([] { return !HasThread("SDLHotplugALSA") && !HasThread("SDLAudio"); }));
    }
    setenv("HOME", kept_home.c_str(), 1);
    std::filesystem::remove_all(home);
    if (!opened.ok()) GTEST_SKIP() << "no ALSA: " << opened.message();
  }
}

TEST_F(SdlSoundTest, AClosedDeviceIsSilentWithoutErrors) {
  const std::vector<std::uint8_t> wav = Wave(0.5);
  SdlSoundDevice device;
  ASSERT_TRUE(device.Add(SoundId::kNoMove, wav).ok());
  EXPECT_TRUE(device.Play(SoundId::kNoMove).ok());  // never opened
  EXPECT_TRUE(device.Play(SoundId::kGo).IsNotFound());
  EXPECT_FALSE(device.is_open());
}

TEST_F(SdlSoundTest, ADeviceThatCannotOpenSaysWhyAndStaysSilent) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
  const std::vector<std::uint8_t> wav = Wave(0.5);
  SdlSoundDevice device;
  ASSERT_TRUE(device.Add(SoundId::kGo, wav).ok());
  const Status status = device.Open();
  EXPECT_TRUE(status.IsUnavailable());
  EXPECT_FALSE(status.message().empty());
  EXPECT_FALSE(device.is_open());
  EXPECT_TRUE(device.Play(SoundId::kGo).ok());
}

}  // namespace
}  // namespace vantora::platform
