// The rating: the difficulty measures folded into one number from 1 to 10.
#include <algorithm>
#include <cmath>

#include "difficulty.h"

namespace levels {

double RateDifficulty(const Difficulty& difficulty) {
  const double score = std::log2(1.0 + difficulty.par) + difficulty.detours + difficulty.colour_changes +
                       3.0 * difficulty.trap_exposure;
  return std::clamp(1.0 + score / 2.0, 1.0, 10.0);
}

}  // namespace levels
