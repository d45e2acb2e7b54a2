// The mixer, asked for buffers as the audio thread asks for them, without any audio device.
#include "sdl/mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/testing/test_wave.h"

namespace vantora::platform {
namespace {

using assets::SoundId;
using testing::SamplesOf;
using testing::Wave;

constexpr Mixer::Output kStereo{.rate = 44100, .channels = 2};

// SDL sets up its format converters when its audio starts, as the sound device starts it before
// the mixer. The disk driver starts without a device; none is ever opened here.
class SdlAudio : public ::testing::Environment {
 public:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
};
const auto* const kSdlAudio = ::testing::AddGlobalTestEnvironment(new SdlAudio);
constexpr int kBufferSamples = 1024 * 2;  // one buffer of the device: 1024 stereo frames

// The samples of the next `buffers` buffers.
std::vector<std::int16_t> Pull(Mixer& mixer, int buffers) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(buffers) * kBufferSamples);
  for (int b = 0; b < buffers; ++b) {
    mixer.Mix(reinterpret_cast<std::uint8_t*>(&out[static_cast<std::size_t>(b) * kBufferSamples]),
              kBufferSamples * 2);
  }
  return out;
}

// Starts one buffer's mixing on a thread of its own, as the audio thread would.
std::future<std::vector<std::int16_t>> PullLater(Mixer& mixer) {
  return std::async(std::launch::async, [&mixer] { return Pull(mixer, 1); });
}

TEST(Mixer, CopiesOfOneSoundAreAllHeardAtOnce) {
  const std::vector<std::uint8_t> wav = Wave(0.2, 44100, 2);
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  // Past the voices made ready at the start, more are added rather than one cut short.
  for (const int copies : {1, 2, Mixer::kInitialVoices + 8}) {
    SCOPED_TRACE(copies);
    Mixer mixer;
    ASSERT_TRUE(mixer.Add(SoundId::kGo, wav).ok());
    mixer.Start(kStereo);
    for (int i = 0; i < copies; ++i) ASSERT_TRUE(mixer.Play(SoundId::kGo).ok()) << i;
    const std::vector<std::int16_t> out = Pull(mixer, 1);
    for (int i = 0; i < kBufferSamples; ++i) ASSERT_EQ(out[i], copies * pcm[i]) << "sample " << i;
  }
}

TEST(Mixer, ASoundNeverAddedIsReportedAndPlaysNothing) {
  const std::vector<std::uint8_t> wav = Wave(0.1, 44100, 2);
  Mixer mixer;
  ASSERT_TRUE(mixer.Add(SoundId::kGo, wav).ok());
  mixer.Start(kStereo);
  const Status status = mixer.Play(SoundId::kDestroy);
  EXPECT_TRUE(status.IsNotFound());
  EXPECT_NE(status.message().find("Destroy"), std::string::npos) << status.message();
  ASSERT_TRUE(mixer.Play(SoundId::kGo).ok());
  EXPECT_EQ(Pull(mixer, 1)[0], SamplesOf(wav)[0]);  // one voice, not two
}

TEST(Mixer, BeforeStartPlayIsSilentButKnowsItsSounds) {
  const std::vector<std::uint8_t> wav = Wave(0.1);
  Mixer mixer;
  ASSERT_TRUE(mixer.Add(SoundId::kNoMove, wav).ok());
  EXPECT_TRUE(mixer.Play(SoundId::kNoMove).ok());
  EXPECT_TRUE(mixer.Play(SoundId::kGo).IsNotFound());
  mixer.Start(kStereo);
  mixer.Interrupt();  // nothing plays: the buffer must not wait
  const std::vector<std::int16_t> out = Pull(mixer, 1);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
}

// The audio thread is kept waiting while nothing plays, and goes on at once with the next sound.
TEST(Mixer, WaitsWhileNothingPlaysAndWakesForTheNextSound) {
  const std::vector<std::uint8_t> wav = Wave(0.01, 44100, 2);  // shorter than a buffer
  Mixer mixer;
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  ASSERT_TRUE(mixer.Add(SoundId::kButtonClick, wav).ok());
  mixer.Start(kStereo);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::future<std::vector<std::int16_t>> buffer = PullLater(mixer);
    EXPECT_EQ(buffer.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "nothing plays, yet the mixer gave a buffer";
    ASSERT_TRUE(mixer.Play(SoundId::kButtonClick).ok());
    if (buffer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      std::fprintf(stderr, "the mixer did not wake for the sound\n");
      std::_Exit(1);
    }
    const std::vector<std::int16_t> out = buffer.get();
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(pcm.size()), out.end(),
                            [](std::int16_t s) { return s == 0; }));
  }
  // Closing the device wakes a waiting audio thread for good.
  std::future<std::vector<std::int16_t>> buffer = PullLater(mixer);
  mixer.Interrupt();
  ASSERT_EQ(buffer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A sound in the output's format comes out sample for sample, from the start of a buffer, with
// nothing but silence after it.
TEST(Mixer, SoundInTheOutputFormatComesOutUnchanged) {
  const std::vector<std::uint8_t> wav = Wave(0.05, 44100, 2);
  Mixer mixer;
  const std::vector<std::int16_t> pcm = SamplesOf(wav);
  ASSERT_TRUE(mixer.Add(SoundId::kDestroy, wav).ok());
  mixer.Start(kStereo);
  ASSERT_TRUE(mixer.Play(SoundId::kDestroy).ok());
  mixer.Interrupt();  // pull past the end without waiting
  const std::vector<std::int16_t> out = Pull(mixer, 4);
  ASSERT_GE(out.size(), pcm.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(pcm.size()), out.end(),
                          [](std::int16_t s) { return s == 0; }));
}

// 0.1 s of 22 050 Hz mono becomes 0.1 s of 44 100 Hz stereo, the same on both sides.
TEST(Mixer, SoundInAnotherFormatIsConvertedWhole) {
  const std::vector<std::uint8_t> wav = Wave(0.1, 22050, 1);
  Mixer mixer;
  ASSERT_TRUE(mixer.Add(SoundId::kNoMove, wav).ok());
  mixer.Start(kStereo);
  ASSERT_TRUE(mixer.Play(SoundId::kNoMove).ok());
  mixer.Interrupt();
  const std::vector<std::int16_t> out = Pull(mixer, 8);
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

TEST(Mixer, RejectsDataThatIsNoWave) {
  const std::vector<std::uint8_t> wav = Wave(0.1);
  Mixer mixer;
  std::vector<std::uint8_t> bad_tag = wav;
  bad_tag[8] = 'X';
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut inside the header", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 20)},
      {"not WAVE", bad_tag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status status = mixer.Add(SoundId::kButtonClick, c.bytes);
    EXPECT_TRUE(status.IsInvalid());
    EXPECT_NE(status.message().find("ButtonClick"), std::string::npos) << status.message();
  }
  EXPECT_TRUE(mixer.Play(SoundId::kButtonClick).IsNotFound());
}

}  // namespace
}  // namespace vantora::platform
