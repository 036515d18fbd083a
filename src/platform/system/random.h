// The game's random numbers: a small generator of our own with a fixed seed, so the
// sequence is the same on every run and every machine.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  static constexpr std::uint64_t kSeed = 0x706C696D73617721;

  explicit Random(std::uint64_t seed = kSeed) : state_(seed) {}

  std::uint32_t Next();
  // Uniform in the closed range between a and b, in either order, without bias.
  int Range(int a, int b);

 private:
  std::uint64_t state_;
};

}  // namespace platform
