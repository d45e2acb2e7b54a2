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
#include <thread>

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

  // Everything the driver wrote, once the device is closed.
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
