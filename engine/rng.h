// The game's one random generator: an interface the rules draw from, so tests can script every
// draw, and a fixed algorithm of our own, so one seed gives the same game everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantora::engine {

class Rng {
 public:
  virtual ~Rng() = default;
  // A uniform integer from 0 to n - 1. REQUIRES: n >= 1.
  virtual int Below(int n) = 0;
};

// SplitMix64: a 64-bit counter passed through a fixed mixing function. Every seed, 0 included,
// gives a full-period sequence. The reduction to a range is ours (rejection sampling), because
// std::uniform_int_distribution differs between standard libraries.
class SplitMix64 final : public Rng {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  int Below(int n) override;  // 0 for n < 1, without drawing

 private:
  std::uint64_t state_;
};

// The seed from decimal text such as the VANTORA_SEED variable: digits only, at most 2^64 - 1.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

}  // namespace vantora::engine
