// PCG-style output over a 64-bit linear congruential state.
#include "random.h"

#include <algorithm>

namespace platform {

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Range(int a, int b) {
  const std::int64_t low = std::min(a, b);
  const std::int64_t high = std::max(a, b);
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;  // 1 to 2^32
  if (span > 0xFFFFFFFFULL) return static_cast<int>(low + Next());
  // Scales a 32-bit draw to the span by multiplying; the few draws that would favour some
  // values are redrawn. The division that finds them runs only when one may be at hand.
  std::uint64_t scaled = static_cast<std::uint64_t>(Next()) * span;
  if (static_cast<std::uint32_t>(scaled) < span) {
    const auto biased = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
    while (static_cast<std::uint32_t>(scaled) < biased) scaled = static_cast<std::uint64_t>(Next()) * span;
  }
  return static_cast<int>(low + static_cast<std::int64_t>(scaled >> 32));
}

}  // namespace platform
