// 32-bit little-endian integers in byte buffers: the layout of the board bytes, saved games and
// the high-score file, whatever the host's byte order.
#pragma once

#include <cstdint>

namespace vantora {

inline void PutLe32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
  out[2] = static_cast<std::uint8_t>(v >> 16);
  out[3] = static_cast<std::uint8_t>(v >> 24);
}

inline std::uint32_t GetLe32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
         (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

// Two's complement, as the files hold signed numbers.
inline void PutLe32Signed(std::uint8_t* out, std::int32_t v) {
  PutLe32(out, static_cast<std::uint32_t>(v));
}

inline std::int32_t GetLe32Signed(const std::uint8_t* in) {
  return static_cast<std::int32_t>(GetLe32(in));
}

}  // namespace vantora
