// Plays a tone through the sound device on whatever audio driver SDL is given, waits until SDL's
// audio thread has gone to sleep after it (it stops being scheduled), and reports how often each
// thread of the process ran in the idle seconds that follow. The PulseAudio test runs it against
// a null sink whose monitor it records.
//
// Exit status: 0 when the tone was played and the device then slept, 1 when the device never
// slept, 2 when no device could be opened.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "sdl/sdl_sound.h"

namespace {

constexpr int kRate = 44100;
constexpr double kToneHz = 1000.0;
constexpr double kToneSeconds = 0.4;

void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}

// A 16-bit stereo WAVE file of a 1 kHz tone at about a third of full scale.
std::vector<std::uint8_t> Tone() {
  const auto frames = static_cast<std::uint32_t>(kToneSeconds * kRate);
  const std::uint32_t bytes = frames * 4;
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 2);
  Put32(out, kRate);
  Put32(out, kRate * 4);
  Put16(out, 4);
  Put16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const int v = static_cast<int>(10000.0 * std::sin(2.0 * M_PI * kToneHz * i / kRate));
    Put16(out, v);
    Put16(out, v);
  }
  return out;
}

struct ThreadRuns {
  std::string name;
  long long runs = 0;  // times scheduled, from schedstat
};

bool IsAudioThread(const std::string& name) { return name.rfind("SDLAudio", 0) == 0; }

std::map<std::string, ThreadRuns> Threads() {
  std::map<std::string, ThreadRuns> found;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    ThreadRuns t;
    std::ifstream(task.path() / "comm") >> t.name;
    long long cpu = 0, wait = 0;
    std::ifstream(task.path() / "schedstat") >> cpu >> wait >> t.runs;
    found[task.path().filename().string()] = t;
  }
  return found;
}

// How often SDL's audio threads have run so far.
long long AudioRuns(const std::map<std::string, ThreadRuns>& threads) {
  long long runs = 0;
  for (const auto& [id, t] : threads) {
    if (IsAudioThread(t.name)) runs += t.runs;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  vantora::platform::SdlSoundDevice device;
  const vantora::Status opened = device.Open();
  if (!opened.ok()) {
    std::fprintf(stderr, "sound_check: no audio device: %s\n", opened.message().c_str());
    return 2;
  }
  std::printf("driver %s\n", SDL_GetCurrentAudioDriver());
  const std::vector<std::uint8_t> tone = Tone();
  constexpr auto kTone = vantora::assets::SoundId::kGo;
  if (!device.Add(kTone, tone).ok() || !device.Play(kTone).ok()) {
    std::fprintf(stderr, "sound_check: the tone did not start\n");
    return 1;
  }
  // Asleep: not scheduled once in a tenth of a second, where a thread writing buffers of 23 ms
  // runs four times or more.
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(30);
  const auto tone_end = start + std::chrono::duration<double>(kToneSeconds);
  constexpr auto kQuiet = std::chrono::milliseconds(100);
  long long runs = AudioRuns(Threads());
  auto quiet_since = start;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = std::chrono::steady_clock::now();
    const long long now_runs = AudioRuns(Threads());
    if (now_runs != runs) {
      runs = now_runs;
      quiet_since = now;
    } else if (quiet_since >= tone_end && now - quiet_since >= kQuiet) {
      break;
    }
    if (now > deadline) {
      std::fprintf(stderr, "sound_check: the device never slept after the tone\n");
      return 1;
    }
  }
  const auto asleep =
      std::chrono::duration_cast<std::chrono::milliseconds>(quiet_since - start);
  std::printf("tone of %.0f ms played; device asleep %lld ms after Play\n", kToneSeconds * 1000,
              static_cast<long long>(asleep.count()));
  std::fflush(stdout);

  const auto before = Threads();
  std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
  const auto after = Threads();
  bool still_asleep = true;
  for (const auto& [id, now] : after) {
    const auto was = before.find(id);
    const long long ran = now.runs - (was == before.end() ? 0 : was->second.runs);
    std::printf("idle %.1f s: thread %-16s ran %lld times\n", idle_seconds, now.name.c_str(),
                ran);
    if (IsAudioThread(now.name) && ran != 0) still_asleep = false;
  }
  if (!still_asleep) {
    std::fprintf(stderr, "sound_check: the device woke while nothing played\n");
    return 1;
  }
  return 0;
}
