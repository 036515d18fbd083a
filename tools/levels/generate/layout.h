// The generator's board while it searches: the interior cells inside a ring of walls, the
// random layouts it starts from and the small edits it tries, each keeping the designer's
// counts of colours, targets and deflectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/level_source.h"

namespace levels {

// A small, fast random source whose sequence is the same on every system and compiler, so
// that a seed names the same level everywhere.
class SearchRandom {
 public:
  explicit SearchRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A number from 0 to below - 1; below must be at least 1.
  int Below(int below);
  // A number in [0, 1).
  double Unit();

 private:
  std::uint64_t state_;
};

// Mixes two numbers into a seed; the generator seeds each chain with it.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b);

// What every layout of one search holds: the interior's size and the pieces on it.
struct LayoutShape {
  int width = 12;  // interior cells, without the ring of walls
  int height = 10;
  int colours = 2;     // pots and targets of the first colours: red, blue, green, yellow
  int targets = 4;     // at least one of each colour
  int deflectors = 2;  // '/' and '\' together
};

class Layout {
 public:
  // A fresh random layout: the pieces on random cells, a sprinkling of walls. Called when a
  // chain starts or restarts.
  static Layout Random(const LayoutShape& shape, SearchRandom& random);

  // One edit of one cell or a pair of cells: a wall raised or removed, a piece moved, two
  // cells swapped, a deflector turned, a target given another colour. The counts stay.
  void Edit(SearchRandom& random);

  // The interior's cells, counted row by row; the generator's tidying visits each.
  int Cells() const { return static_cast<int>(cells_.size()); }
  // Turns a wall inside into floor; false, and no change, when the cell holds no wall.
  bool ClearWall(int cell);

  // The level as a source: the interior inside its ring of walls.
  LevelSource Source(const std::string& title) const;

 private:
  char& At(int cell) { return cells_[static_cast<std::size_t>(cell)]; }
  int RandomCell(SearchRandom& random) const { return random.Below(static_cast<int>(cells_.size())); }
  int RandomCellHolding(SearchRandom& random, bool (*holds)(char)) const;
  void ToggleWall(SearchRandom& random);
  void MovePiece(SearchRandom& random);
  void SwapCells(SearchRandom& random);
  void TurnDeflector(SearchRandom& random);
  void RecolourTarget(SearchRandom& random);

  LayoutShape shape_;
  std::vector<char> cells_;  // row by row, the source's characters
};

}  // namespace levels
