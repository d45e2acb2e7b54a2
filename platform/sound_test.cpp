// The sound device on SDL's dummy audio driver, which consumes samples in real time like a
// sound card but plays nothing.
#include "platform/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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

// A mono 16-bit WAVE file of quiet noise, long enough to be still playing when a test looks.
std::vector<std::uint8_t> Wave(double seconds) {
  const int rate = 22050;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, 36 + frames * 2);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) Put16(out, static_cast<int>(i * 37 % 200) - 100);
  return out;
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

TEST_F(SoundTest, ReopeningKeepsEverySound) {
  SoundDevice device;
  ASSERT_TRUE(device.Init().ok());
  ASSERT_TRUE(device.AddSound("LevelOK", Wave(2.0)).ok());  // added while open
  ASSERT_TRUE(device.Play("LevelOK").ok());
  ASSERT_TRUE(device.Init().ok());  // closes (stopping the sound) and opens again
  EXPECT_TRUE(device.is_open());
  EXPECT_EQ(device.PlayingCount(), 0);
  EXPECT_TRUE(device.Play("LevelOK").ok());
  EXPECT_EQ(device.PlayingCount(), 1);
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
