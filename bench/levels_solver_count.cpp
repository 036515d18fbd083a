// A fixed amount of the solver's work, for counting instructions under callgrind where
// processor time on a shared machine is too noisy to compare: explores one board a given
// number of times, by table or frame by frame, with the measures, and prints its rest states.
// Run once with 0 explorations and once with some: the difference is the search's share.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "levels_bench_paths.h"
#include "levels_open_board.h"
#include "measure/exploration.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: levels_solver_count LEVEL|open33|open60 table|steps EXPLORATIONS\n");
    return 2;
  }
  const std::string which = argv[1];
  levels::LoadedBoard board;
  if (which == "open33") {
    board = levels_bench::OpenBoard(33, 22, 8);
  } else if (which == "open60") {
    board = levels_bench::OpenBoard(60, 40, 10);
  } else {
    char file[16];
    std::snprintf(file, sizeof file, "%02d.lvl", std::atoi(which.c_str()));
    board = levels::LoadSource(levels::ReadSourceFile((std::filesystem::path(levels_bench::kShippedSources) / file).string()));
  }
  levels::SolverLimits limits;
  limits.frame_by_frame = std::string(argv[2]) == "steps";
  const int runs = std::atoi(argv[3]);
  std::size_t states = 0;
  for (int run = 0; run < runs; ++run) states = levels::Explore(board, limits).states;
  std::printf("%zu\n", states);
  return 0;
}
