// Random layouts and their edits, on the characters of the level sources.
#include "layout.h"

#include <algorithm>
#include <array>

#include "board/cell_alphabet.h"

namespace levels {
namespace {

// Boards are a flat vector of characters, filled at random and then changed one small step at a
// time. Random lays walls and pieces, Edit picks one of five edits by weight, and an edit with
// nothing to work on hands over to ToggleWall or MovePiece. Every choice is drawn from the
// SearchRandom passed in, so adding, dropping or reordering a draw changes what a seed produces.
// Source adds the ring of walls, which cells_ does not hold.
constexpr std::array<char, 4> kPots = {'R', 'B', 'G', 'Y'};
// Same colour order as kPots: both are indexed by colour number, so a shape may have at most 4
// colours.
constexpr std::array<char, 4> kTargets = {'r', 'b', 'g', 'y'};
constexpr char kExitChar = '>';
constexpr std::array<char, 2> kDeflectors = {'/', '\\'};
// A fresh layout's share of walls among the cells the pieces leave free.
constexpr double kStartingWallShare = 0.15;
// Tries at finding a pair of cells that differ before an edit gives way to another.
constexpr int kPairTries = 16;

bool IsFloorOrWall(char cell) { return cell == board::kFloorChar || cell == board::kWallChar; }
bool IsPiece(char cell) { return !IsFloorOrWall(cell); }
bool IsDeflector(char cell) { return cell == kDeflectors[0] || cell == kDeflectors[1]; }
bool IsTargetChar(char cell) { return std::find(kTargets.begin(), kTargets.end(), cell) != kTargets.end(); }

}  // namespace

// splitmix64: every output of a 64-bit counter, well mixed.
std::uint64_t SearchRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Scales the high 32 bits down to the range: with below 20, a high half of 0x80000000 gives 10,
// and the largest gives 19.
int SearchRandom::Below(int below) {
  // The high half of a 32 x 32 bit product: unbiased enough for the small ranges used here.
  return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(below)) >> 32);
}

// The top 53 bits divided by 2^53: a double holds them exactly, so the result stops just short of
// 1.
double SearchRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
  SearchRandom random(a * 0xD1B54A32D192ED03ULL + b);
  random.Next();
  return random.Next();
}

Layout Layout::Random(const LayoutShape& shape, SearchRandom& random) {
  Layout layout;
  layout.shape_ = shape;
  std::vector<char> pieces = {board::kStartChar, kExitChar};
  for (int colour = 0; colour < shape.colours; ++colour) pieces.push_back(kPots[static_cast<std::size_t>(colour)]);
  for (int target = 0; target < shape.targets; ++target) {
    // Targets are dealt round the colours: 4 targets in 2 colours give r, b, r, b. Each colour
    // gets one only if there are at least as many targets as colours.
    pieces.push_back(kTargets[static_cast<std::size_t>(target % shape.colours)]);
  }
  for (int deflector = 0; deflector < shape.deflectors; ++deflector) {
    pieces.push_back(kDeflectors[static_cast<std::size_t>(random.Below(2))]);
  }
  const int cells = shape.width * shape.height;
  layout.cells_.assign(static_cast<std::size_t>(cells), board::kFloorChar);
  for (int cell = 0; cell < cells; ++cell) {
    if (random.Unit() < kStartingWallShare) layout.At(cell) = board::kWallChar;
  }
  // Each piece on a cell no other piece has taken yet; walls give way to pieces.
  for (char piece : pieces) {
    // Draws until a free cell turns up, so the board must have room for every piece: the default
    // shape puts 10 pieces on 120 cells.
    int cell = layout.RandomCell(random);
    while (IsPiece(layout.At(cell))) cell = layout.RandomCell(random);
    layout.At(cell) = piece;
  }
  return layout;
}

void Layout::Edit(SearchRandom& random) {
  // Out of 20 draws on average 7 toggle a wall, 7 move a piece, 3 swap cells, 2 turn a deflector
  // and 1 recolours a target.
  const int kind = random.Below(20);
  if (kind < 7) {
    ToggleWall(random);
  } else if (kind < 14) {
    MovePiece(random);
  } else if (kind < 17) {
    SwapCells(random);
  } else if (kind < 19) {
    TurnDeflector(random);
  } else {
    RecolourTarget(random);
  }
}

int Layout::RandomCellHolding(SearchRandom& random, bool (*holds)(char)) const {
  std::vector<int> found;
  for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
    if (holds(cells_[cell])) found.push_back(static_cast<int>(cell));
  }
  // Each matching cell is equally likely. With no match the answer is -1, which callers must test
  // before using it as an index, and no number is drawn.
  return found.empty() ? -1 : found[static_cast<std::size_t>(random.Below(static_cast<int>(found.size())))];
}

void Layout::ToggleWall(SearchRandom& random) {
  const int cell = RandomCellHolding(random, IsFloorOrWall);
  if (cell < 0) return MovePiece(random);
  At(cell) = At(cell) == board::kWallChar ? board::kFloorChar : board::kWallChar;
}

void Layout::MovePiece(SearchRandom& random) {
  // Finds a piece in any layout made by Random, which places a start and an exit that no edit
  // removes.
  const int from = RandomCellHolding(random, IsPiece);
  for (int tries = 0; tries < kPairTries; ++tries) {
    const int to = RandomCell(random);
    // Equal characters mean the same cell or a swap nobody could see, so another cell is drawn. If
    // all tries fail, the board stays as it was.
    if (At(to) != At(from)) {
      std::swap(At(from), At(to));
      return;
    }
  }
}

void Layout::SwapCells(SearchRandom& random) {
  for (int tries = 0; tries < kPairTries; ++tries) {
    const int first = RandomCell(random);
    const int second = RandomCell(random);
    if (At(first) != At(second)) {
      std::swap(At(first), At(second));
      return;
    }
  }
}

void Layout::TurnDeflector(SearchRandom& random) {
  const int cell = RandomCellHolding(random, IsDeflector);
  if (cell < 0) return ToggleWall(random);
  At(cell) = At(cell) == kDeflectors[0] ? kDeflectors[1] : kDeflectors[0];
}

// A target may change colour only when its colour keeps another target.
void Layout::RecolourTarget(SearchRandom& random) {
  const int cell = RandomCellHolding(random, IsTargetChar);
  if (cell < 0 || shape_.colours < 2) return ToggleWall(random);
  // The last target of its colour stays as it is, or that colour's pot would have no target left.
  if (std::count(cells_.begin(), cells_.end(), At(cell)) < 2) return MovePiece(random);
  const auto colour = std::find(kTargets.begin(), kTargets.end(), At(cell)) - kTargets.begin();
  // Steps 1 to colours - 1 places on, so never back to the same colour: with 3 colours, colour 2
  // becomes (2 + 1 + 0) % 3 = 0 or (2 + 1 + 1) % 3 = 1.
  const int other = (static_cast<int>(colour) + 1 + random.Below(shape_.colours - 1)) % shape_.colours;
  At(cell) = kTargets[static_cast<std::size_t>(other)];
}

bool Layout::ClearWall(int cell) {
  if (At(cell) != board::kWallChar) return false;
  At(cell) = board::kFloorChar;
  return true;
}

LevelSource Layout::Source(const std::string& title) const {
  LevelSource source;
  source.file = title;
  source.title = title;
  const std::string ring(static_cast<std::size_t>(shape_.width + 2), board::kWallChar);
  source.rows.push_back(ring);
  for (int y = 0; y < shape_.height; ++y) {
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(y) * shape_.width;
    source.rows.push_back(board::kWallChar + std::string(begin, begin + shape_.width) + board::kWallChar);
  }
  source.rows.push_back(ring);
  for (int line = 0; line < static_cast<int>(source.rows.size()); ++line) source.row_lines.push_back(line + 1);
  return source;
}

}  // namespace levels
