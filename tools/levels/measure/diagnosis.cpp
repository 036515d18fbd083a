// Causes of unsolvable levels, tried from the plainest to the most general.
#include "diagnosis.h"

#include <array>

#include "board/tiles.h"
#include "format/problem.h"

namespace levels {
namespace {

// How a designer names a colour index.
std::string ColourName(int colour) {
  // Index 0 is no colour and the colours count from 1. A new colour needs its name here: a list
  // that is too short compiles, but leaves a null pointer at its end.
  constexpr std::array<const char*, kColorCount + 1> kNames = {"no colour", "red", "blue", "green", "yellow"};
  return (colour >= 0 && colour <= kColorCount) ? kNames[static_cast<std::size_t>(colour)] : "an unknown colour";
}

struct Cell {
  int x;
  int y;
  std::uint8_t code;
};

std::vector<Cell> CellsWhere(const TGameMap& map, bool (*wanted)(std::uint8_t)) {
  std::vector<Cell> cells;
  // Both bounds are included, as Width and Height are the last indices and not counts. Cells come
  // out row by row, so a message names the first match in that order.
  for (int y = 0; y <= map.Height; ++y) {
    for (int x = 0; x <= map.Width; ++x) {
      if (wanted(map.Tiles.At(x, y))) cells.push_back({x, y, map.Tiles.At(x, y)});
    }
  }
  return cells;
}

bool IsExitCode(std::uint8_t code) { return code == TileExit; }

Problem MissingPaint(const TGameMap& map, const std::vector<Cell>& targets, const Exploration& exploration,
                     const CellNamer& name) {
  const std::vector<Cell> pots = CellsWhere(map, IsPaintPot);
  for (const Cell& target : targets) {
    const int colour = target.code - TileTarget;
    // One bit per colour number, so colour 2 is tested with 4. A colour that was carried at some
    // time is not the cause, and the next target is tried.
    if (exploration.log.colours_carried & (1u << colour)) continue;
    bool pot_exists = false;
    for (const Cell& pot : pots) pot_exists = pot_exists || pot.code - TilePaintPot == colour;
    const std::string needs = "the " + ColourName(colour) + " target at " + name(target.x, target.y) + " needs " +
                              ColourName(colour) + " paint, but ";
    // Separates a pot that exists but was never reached from one the designer left out.
    return needs + (pot_exists ? "no " + ColourName(colour) + " pot can be reached"
                               : "the level has no " + ColourName(colour) + " pot");
  }
  return std::nullopt;
}

bool WasPainted(const TGameMap& map, const Cell& target, const Exploration& exploration) {
  // painted_cell is read column by column, unlike the scan in CellsWhere: with Height 11, cell (2,
  // 3) is at 2 * 12 + 3 = 27. An index past its end counts as never painted.
  const std::size_t cell = static_cast<std::size_t>(target.x) * static_cast<std::size_t>(map.Height + 1) +
                           static_cast<std::size_t>(target.y);
  const std::vector<bool>& painted = exploration.log.painted_cell;
  return cell < painted.size() && painted[cell];
}

}  // namespace

std::string UnsolvableCause(const LoadedBoard& board, const Exploration& exploration, const CellNamer& name) {
  const TGameMap& map = board.map;
  if (CellsWhere(map, IsExitCode).empty()) return "the level has no exit '>'";
  // The search found no state but the start and picked up no paint.
  if (exploration.states == 1 && exploration.log.colours_carried == 0) {
    return "no arrow key moves the player from the start at " + name(board.player.X, board.player.Y);
  }
  const std::vector<Cell> targets = CellsWhere(map, IsTarget);
  // Asked before WasPainted, since a target whose colour was never carried is also never painted,
  // and the missing pot is the more useful answer.
  if (const Problem cause = MissingPaint(map, targets, exploration, name)) return *cause;
  for (const Cell& target : targets) {
    if (!WasPainted(map, target, exploration)) {
      const std::string colour = ColourName(target.code - TileTarget);
      return "the " + colour + " target at " + name(target.x, target.y) + " is never crossed while carrying " + colour;
    }
  }
  if (targets.empty() || exploration.log.all_painted) {
    return "the exit cannot be reached once every target is painted";
  }
  // What remains: each target was painted at some time, but no state had them all painted.
  return "each target can be painted, but never all of them at the same time";
}

}  // namespace levels
