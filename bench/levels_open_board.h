// The open boards the solver's benchmarks search beside the shipped levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/map_loader.h"

namespace levels_bench {

// An open board: walls round the interior and one cell in ten a wall inside, by a fixed
// sequence of numbers; the start in a corner, a pot in two others, targets of two colours
// spread over it and the exit in the middle. Thousands of rest states, most of them traps.
inline levels::LoadedBoard OpenBoard(int columns, int rows, int targets) {
  constexpr std::uint32_t kWallsInHundred = 10;
  std::vector<std::string> lines(static_cast<std::size_t>(rows + 2), std::string(static_cast<std::size_t>(columns + 2), '.'));
  const auto at = [&lines](int x, int y) -> char& { return lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
  std::uint32_t random = 2;
  for (int y = 0; y < rows + 2; ++y) {
    for (int x = 0; x < columns + 2; ++x) {
      const bool border = x == 0 || y == 0 || x == columns + 1 || y == rows + 1;
      if (!border) random = (random * 1103515245u + 12345u) & 0x7FFFFFFFu;
      if (border || (random >> 16) % 100 < kWallsInHundred) at(x, y) = '#';
    }
  }
  at(1, 1) = '@';
  at(columns, 1) = 'R';
  at(1, rows) = 'B';
  at(columns / 2, rows / 2) = '>';
  for (int i = 0; i < targets; ++i) at(2 + (i * 7) % (columns - 2), 2 + (i * 5) % (rows - 2)) = i % 2 == 0 ? 'r' : 'b';
  std::string text = "title: open board\n";
  for (const std::string& line : lines) text += line + "\n";
  return levels::LoadSource(levels::ParseSource(text, "open.lvl"));
}

}  // namespace levels_bench
