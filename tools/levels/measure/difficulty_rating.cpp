// The rating: the difficulty measures folded into one number from 1 to 10.
//
// First a score, in which a doubling of par counts 2, then what makes a short level hard:
//   score = 2 log2(1 + par)                 length, with diminishing weight
//         + 0.6 colour changes              goals that must be interleaved
//         + 1.5 detours                     presses that do not paint when they could, or unpaint
//         + 4 trap exposure                 how easily a press on the way leads into a dead end
//         + 1 traps                         the share of rest states that are dead ends
//         - 0.3 log2(solutions)             many shortest routes forgive more
//         - 0.5 (first good presses - 1)    so does a choice of good first presses
// The rest-state count is left out: how many states a level has says little of how hard
// it is to find the way through them. Then the score is brought to 1 to 10 by
//   rating = 1 + 9 (1 - e^(-(score - 3) / 12)),  1 for a score of 3 or less,
// which rises steadily over the shipped levels (a score of 3 to 13) and leaves room above
// them that only long chains of colour changes and detours reach.
#include <algorithm>
#include <cmath>

#include "difficulty.h"

namespace levels {
namespace {

constexpr double kParWeight = 2.0;
constexpr double kColourChangeWeight = 0.6;
constexpr double kDetourWeight = 1.5;
constexpr double kTrapExposureWeight = 4.0;
constexpr double kTrapsWeight = 1.0;
constexpr double kSolutionsWeight = 0.3;
constexpr double kFirstGoodWeight = 0.5;
constexpr double kScoreAtOne = 3.0;      // a score at or below this rates 1
constexpr double kScoreScale = 12.0;     // the score over kScoreAtOne that covers 63 % of the way to 10
constexpr double kLowest = 1.0;
constexpr double kHighest = 10.0;

}  // namespace

double RateDifficulty(const Difficulty& difficulty) {
  const double solutions = static_cast<double>(std::max<std::uint64_t>(difficulty.solutions, 1));
  const double score = kParWeight * std::log2(1.0 + std::max(difficulty.par, 0)) +
                       kColourChangeWeight * difficulty.colour_changes + kDetourWeight * difficulty.detours +
                       kTrapExposureWeight * difficulty.trap_exposure + kTrapsWeight * difficulty.traps -
                       kSolutionsWeight * std::log2(solutions) -
                       kFirstGoodWeight * std::max(difficulty.first_good - 1, 0);
  const double above = std::max(score - kScoreAtOne, 0.0);
  return std::clamp(kLowest + (kHighest - kLowest) * (1.0 - std::exp(-above / kScoreScale)), kLowest, kHighest);
}

}  // namespace levels
