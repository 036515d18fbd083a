// The native side of the designer's page's verdict measurement: the median time of the
// solver's full exploration (difficulty included, the tool's default limits) of each level
// source given, solvable or not, each run many times in this one process.
//   levels_verdict_times RUNS SOURCE...
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "format/level_source.h"
#include "format/map_loader.h"
#include "measure/exploration.h"

int main(int argc, char** argv) {
  int runs = 0;
  if (argc < 3 || std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), runs).ec != std::errc() ||
      runs < 1) {
    std::fprintf(stderr, "usage: levels_verdict_times RUNS SOURCE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const levels::LoadedBoard board = levels::LoadSource(levels::ReadSourceFile(argv[i]));
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
      const auto began = std::chrono::steady_clock::now();
      const levels::Exploration found = levels::Explore(board, levels::SolverLimits{});
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
      // An unsolvable board's verdict is a whole search too; a limit would cut it short.
      if (found.status != levels::SolveStatus::kSolved && found.status != levels::SolveStatus::kUnsolvable) {
        std::fprintf(stderr, "%s: the search did not end by itself\n", argv[i]);
        return 1;
      }
    }
    std::nth_element(milliseconds.begin(), milliseconds.begin() + runs / 2, milliseconds.end());
    std::printf("%s %.3f\n", argv[i], milliseconds[static_cast<std::size_t>(runs / 2)]);
  }
  return 0;
}
