// RIFF WAVE files of uncompressed PCM: a strict reader that checks every length against the
// buffer, and the writer the asset generator uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/status.h"

namespace vantora::assets {

struct WavInfo {
  int sample_rate = 0;
  int bits_per_sample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  int channels = 0;
  int fmt_chunks = 0;
  int data_chunks = 0;
  std::size_t data_offset = 0;  // of the first "data" chunk's samples
  std::size_t data_bytes = 0;

  std::size_t Frames() const {
    const std::size_t frame_bytes = static_cast<std::size_t>(channels) * (bits_per_sample / 8);
    return frame_bytes == 0 ? 0 : data_bytes / frame_bytes;
  }
  double Seconds() const {
    return sample_rate == 0 ? 0.0 : static_cast<double>(Frames()) / sample_rate;
  }
};

// Accepts only PCM with 1 or 2 channels of 8 or 16 bits and at least one "fmt " chunk before
// a "data" chunk; every chunk must lie inside the buffer. Counts the chunks it saw so callers
// can insist on exactly one of each.
Status ParseWav(std::span<const std::uint8_t> bytes, WavInfo* out);

// Interleaved samples in [-1, 1] (clamped) to a WAVE file with one "fmt " and one "data" chunk.
// REQUIRES: bits_per_sample 8 or 16, channels 1 or 2, samples.size() a multiple of channels.
std::vector<std::uint8_t> EncodeWav(int sample_rate, int bits_per_sample, int channels,
                                    std::span<const float> samples);

}  // namespace vantora::assets
