// The move letters L, R, U, D in the order of player::Direction.
#include "move_letters.h"

#include <array>
#include <cstddef>

namespace levels {

char MoveLetter(Move move) {
  constexpr std::array<char, 4> kLetters = {'L', 'R', 'U', 'D'};
  return kLetters[static_cast<std::size_t>(move)];
}

std::optional<Move> MoveOf(char letter) {
  for (const player::Arrow& arrow : player::kArrows) {
    if (MoveLetter(arrow.direction) == letter) return arrow.direction;
  }
  return std::nullopt;
}

}  // namespace levels
