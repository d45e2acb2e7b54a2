// The sound device on SDL's dummy audio driver, which consumes samples in real time like a
// sound card but plays nothing, and on its disk driver, which writes what it is given to a file.
#include "platform/sound.h"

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

namespace vantora::platform {
namespace {

void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}

// A 16-bit WAVE file of quiet noise, long enough to be still playing when a test looks. No
// sample is 0, so where a sound starts and ends in the output shows.
std::vector<std::uint8_t> Wave(double seconds, int rate = 22050, int channels = 1) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const auto bytes = frames * 2 * static_cast<std::uint32_t>(channels);
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, 36 + bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * 2 * channels));
  Put16(out, 2 * channels);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, bytes);
  for (std::uint32_t i = 0; i < frames * channels; ++i) {
    Put16(out, static_cast<int>(i * 37 % 200) - 100 + (i * 37 % 200 >= 100 ? 1 : 0));
  }
  return out;
}

// Polls `done` until it holds or a generous time has passed (the machine may be busy).
bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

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

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(SoundTest, PlaysOverlappingCopiesOfOneSound) {
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("Go", Wave(2.0)).ok());
  const Status status = device.Init();
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_TRUE(device.Play("Go").ok());
  EXPECT_TRUE(device.Play("Go").ok());
  EXPECT_EQ(device.PlayingCount(), 2);
}

TEST_F(SoundTest, UnknownNameIsReportedAndPlaysNothing) {
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("Go", Wave(1.0)).ok());
  ASSERT_TRUE(device.Init().ok());
  const Status status = device.Play("Gone");
  EXPECT_TRUE(status.IsNotFound());
  EXPECT_NE(status.message().find("Gone"), std::string::npos);
  EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(SoundTest, NeverCutsOffASoundWhenEveryChannelIsBusy) {
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("Destroy", Wave(2.0)).ok());
  ASSERT_TRUE(device.Init().ok());
  const int copies = SoundDevice::kInitialChannels + 8;
  for (int i = 0; i < copies; ++i) ASSERT_TRUE(device.Play("Destroy").ok()) << i;
  EXPECT_EQ(device.PlayingCount(), copies);
  EXPECT_GE(device.ChannelCount(), copies);
}

TEST_F(SoundTest, InitOnAWorkingDeviceKeepsEverySoundPlaying) {
  SoundDevice device;
  ASSERT_TRUE(device.Init().ok());
  ASSERT_TRUE(device.AddSound("LevelOK", Wave(2.0)).ok());  // added while open
  ASSERT_TRUE(device.Play("LevelOK").ok());
  ASSERT_TRUE(device.Init().ok());  // the options' OK: the click must not be cut off
  EXPECT_TRUE(device.is_open());
  EXPECT_EQ(device.PlayingCount(), 1);
  EXPECT_TRUE(device.Play("LevelOK").ok());
  EXPECT_EQ(device.PlayingCount(), 2);
}

TEST_F(SoundTest, ClosedDeviceIsSilentAndWithoutErrors) {
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("NoMove", Wave(0.5)).ok());
  EXPECT_TRUE(device.Play("NoMove").ok());  // never opened
  EXPECT_TRUE(device.Play("Nothing").IsNotFound());
  EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(SoundTest, DeviceThatCannotOpenSaysWhyAndStaysSilent) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "none", SDL_HINT_OVERRIDE);
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("Go", Wave(0.5)).ok());
  const Status status = device.Init();
  EXPECT_TRUE(status.IsUnavailable());
  EXPECT_FALSE(status.message().empty());
  EXPECT_FALSE(device.is_open());
  EXPECT_TRUE(device.Play("Go").ok());
}

TEST_F(SoundTest, RejectsDataThatIsNoWave) {
  SoundDevice device;
  std::vector<std::uint8_t> wav = Wave(0.1);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> bad_tag = wav;
  bad_tag[8] = 'X';
  const Case cases[] = {
      {"empty", {}},
      {"cut inside the header", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 20)},
      {"not WAVE", bad_tag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status status = device.AddSound("ButtonClick", c.bytes);
    EXPECT_TRUE(status.IsInvalid());
    EXPECT_NE(status.message().find("ButtonClick"), std::string::npos);
  }
  EXPECT_FALSE(device.HasSound("ButtonClick"));
}

}  // namespace
}  // namespace vantora::platform

namespace vantora::platform {
namespace {

TEST_F(SoundTest, SleepsWhileSilentAndWakesForTheNextSound) {
  SoundDevice device;
  ASSERT_TRUE(device.AddSound("Go", Wave(0.1)).ok());
  EXPECT_FALSE(device.IsPaused());  // closed, not asleep
  ASSERT_TRUE(device.Init().ok());
  EXPECT_TRUE(Eventually([&] { return device.IsPaused(); })) << "nothing plays yet";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(device.Play("Go").ok());
    EXPECT_EQ(device.PlayingCount(), 1);
    EXPECT_FALSE(device.IsPaused());
    EXPECT_TRUE(Eventually([&] { return device.IsPaused() && device.PlayingCount() == 0; }))
        << "the sound should play to its end and the device sleep again";
  }
}

TEST_F(SoundTest, ClosesAndReopensWhileAsleep) {
  auto device = std::make_unique<SoundDevice>();
  ASSERT_TRUE(device->AddSound("Go", Wave(0.1)).ok());
  ASSERT_TRUE(device->Init().ok());
  ASSERT_TRUE(Eventually([&] { return device->IsPaused(); }));
  WithinTime("Init on a sleeping device", [&] { ASSERT_TRUE(device->Init().ok()); });
  EXPECT_TRUE(device->Play("Go").ok());
  ASSERT_TRUE(Eventually([&] { return device->IsPaused(); }));
  WithinTime("Destroying a sleeping device", [&] { device.reset(); });
}

// What the disk driver wrote for one sound played on a device that was already asleep.
class SoundOutputTest : public SoundTest {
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
    SoundTest::TearDown();
    std::remove(path_.c_str());
  }

  std::vector<std::int16_t> PlayAlone(const std::vector<std::uint8_t>& wav) {
    {
      SoundDevice device;
      EXPECT_TRUE(device.AddSoundView("Destroy", wav).ok());
      const Status status = device.Init();
      EXPECT_TRUE(status.ok()) << status.message();
      EXPECT_TRUE(Eventually([&] { return device.IsPaused(); }));
      EXPECT_TRUE(device.Play("Destroy").ok());
      EXPECT_TRUE(Eventually([&] { return device.IsPaused() && device.PlayingCount() == 0; }));
      // Asleep, the driver is given nothing: were it given silence, it would write many
      // buffers in this time.
      const auto written = std::filesystem::file_size(path_);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_EQ(std::filesystem::file_size(path_), written) << "the device went on writing";
    }  // closing writes the file out
    std::ifstream in(path_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::string path_;
};

// A sound in the device's own format comes out sample for sample, from the start of a buffer,
// with nothing but silence after it.
TEST_F(SoundOutputTest, SoundInTheDeviceFormatComesOutUnchangedAndThenNothing) {
  const std::vector<std::uint8_t> wav = Wave(0.05, 44100, 2);
  const std::size_t header = 44;
  std::vector<std::int16_t> pcm((wav.size() - header) / 2);
  std::memcpy(pcm.data(), wav.data() + header, pcm.size() * 2);

  const std::vector<std::int16_t> out = PlayAlone(wav);
  const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_NE(first, out.end()) << "no sound in " << out.size() << " samples";
  const std::size_t start = static_cast<std::size_t>(first - out.begin());
  const std::size_t buffer = 1024 * 2;  // samples of one device buffer
  EXPECT_EQ(start % buffer, 0u);
  ASSERT_GE(out.size(), start + pcm.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin() + static_cast<long>(start)));
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(start + pcm.size()), out.end(),
                          [](std::int16_t s) { return s == 0; }));
}

// 0.1 s of 22 050 Hz mono becomes 0.1 s of 44 100 Hz stereo, the same on both sides.
TEST_F(SoundOutputTest, SoundInAnotherFormatIsConvertedWhole) {
  const std::vector<std::int16_t> out = PlayAlone(Wave(0.1, 22050, 1));
  const auto nonzero = [](std::int16_t s) { return s != 0; };
  const auto first = std::find_if(out.begin(), out.end(), nonzero);
  ASSERT_NE(first, out.end());
  const auto last = std::find_if(out.rbegin(), out.rend(), nonzero);
  const long frames = ((out.rend() - last) - (first - out.begin())) / 2;
  EXPECT_NEAR(frames, 4410, 16);
  for (auto s = first - (first - out.begin()) % 2; s + 1 < out.end(); s += 2) {
    ASSERT_EQ(s[0], s[1]) << "at sample " << (s - out.begin());
  }
}

}  // namespace
}  // namespace vantora::platform
