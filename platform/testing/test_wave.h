// WAVE files for the sound tests: 16-bit PCM of quiet noise in which no sample is 0, so where a
// sound starts and ends in the output shows.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace vantora::platform::testing {

inline void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}

inline std::vector<std::uint8_t> Wave(double seconds, int rate = 22050, int channels = 1) {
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

// The samples of a file made by Wave.
inline std::vector<std::int16_t> SamplesOf(const std::vector<std::uint8_t>& wav) {
  constexpr std::size_t kHeader = 44;
  std::vector<std::int16_t> pcm((wav.size() - kHeader) / 2);
  std::memcpy(pcm.data(), wav.data() + kHeader, pcm.size() * 2);
  return pcm;
}

}  // namespace vantora::platform::testing
