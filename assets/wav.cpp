// RIFF WAVE: parsing and checking the header of a sound, and writing one.
#include "assets/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace vantora::assets {
namespace {

// Reads and writes the RIFF chunk layout through small helpers that build each number byte by
// byte, low byte first, so the host's byte order doesn't matter. Parsing walks the chunks once,
// checks each length before using it, and reports where the samples lie instead of copying them.
// Encoding puts a 44-byte header in front of the converted samples.
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>* out, std::uint16_t v) {
  out->push_back(static_cast<std::uint8_t>(v));
  out->push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Status ParseWav(std::span<const std::uint8_t> bytes, WavInfo* out) {
  *out = WavInfo();
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Status::Corruption("not a RIFF WAVE file");
  }
  // The stored length leaves out its own 4 bytes and the "RIFF" tag, hence the 8. The sum is
  // 64-bit so that a length near 4 GiB can't wrap and pass the check below. Bytes after this end
  // are ignored.
  const std::uint64_t riff_end = std::uint64_t{Get32(bytes.data() + 4)} + 8;
  if (riff_end > bytes.size()) return Status::Corruption("RIFF length beyond end of file");
  WavInfo info;
  bool have_format = false;
  std::size_t pos = 12;
  while (pos + 8 <= riff_end) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint64_t size = Get32(chunk + 4);
    if (pos + 8 + size > riff_end) return Status::Corruption("chunk runs past the end");
    const std::uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      ++info.fmt_chunks;
      if (size < 16) return Status::Corruption("format chunk too short");
      const int tag = Get16(body);
      info.channels = Get16(body + 2);
      // The cap keeps the value within int. A file truly stating a higher rate then fails the byte
      // rate comparison below.
      info.sample_rate = static_cast<int>(std::min<std::uint32_t>(Get32(body + 4), 1 << 20));
      const std::uint32_t byte_rate = Get32(body + 8);
      const int block_align = Get16(body + 12);
      info.bits_per_sample = Get16(body + 14);
      if (tag != 1) return Status::Corruption("not uncompressed PCM");
      if (info.channels < 1 || info.channels > 2) return Status::Corruption("bad channel count");
      if (info.bits_per_sample != 8 && info.bits_per_sample != 16) {
        return Status::Corruption("bad sample size");
      }
      if (info.sample_rate < 1000) return Status::Corruption("bad sample rate");
      // For 22050 Hz, 2 channels and 16 bits, the block is 4 bytes and the byte rate 88200.
      if (block_align != info.channels * info.bits_per_sample / 8 ||
          byte_rate != static_cast<std::uint32_t>(info.sample_rate) * block_align) {
        return Status::Corruption("inconsistent format chunk");
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return Status::Corruption("data chunk before format chunk");
      // Later data chunks are only counted; offset and size stay those of the first.
      if (++info.data_chunks == 1) {
        info.data_offset = pos + 8;
        info.data_bytes = static_cast<std::size_t>(size);
      }
    }
    // An odd-sized chunk is followed by a pad byte its size omits: 5 bytes at position 36 put the
    // next chunk at 50. A last chunk lacking its pad still passes, since the bounds check covers
    // only the size.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  if (!have_format) return Status::Corruption("no format chunk");
  if (info.data_chunks == 0) return Status::Corruption("no data chunk");
  *out = info;
  return Status::Ok();
}

std::vector<std::uint8_t> EncodeWav(int sample_rate, int bits_per_sample, int channels,
                                    std::span<const float> samples) {
  const int bytes_per_sample = bits_per_sample / 8;
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * bytes_per_sample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes + 1);
  PutTag(&out, "RIFF");
  // The 36 is the 44-byte header less the first 8 bytes. Three 8-bit mono samples give 36 + 3 + 1
  // = 40, while the data chunk's own length stays 3.
  Put32(&out, 36 + data_bytes + (data_bytes & 1));
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, 16);
  Put16(&out, 1);
  Put16(&out, static_cast<std::uint16_t>(channels));
  Put32(&out, static_cast<std::uint32_t>(sample_rate));
  Put32(&out, static_cast<std::uint32_t>(sample_rate * channels * bytes_per_sample));
  Put16(&out, static_cast<std::uint16_t>(channels * bytes_per_sample));
  Put16(&out, static_cast<std::uint16_t>(bits_per_sample));
  PutTag(&out, "data");
  Put32(&out, data_bytes);
  for (float s : samples) {
    const float v = std::clamp(s, -1.0f, 1.0f);
    if (bits_per_sample == 8) {
      // Unsigned samples centre on 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      out.push_back(static_cast<std::uint8_t>(std::lround(128.0f + v * 127.0f)));
    } else {
      Put16(&out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
    }
  }
  if (data_bytes & 1) out.push_back(0);  // chunks are padded to an even length
  return out;
}

}  // namespace vantora::assets
