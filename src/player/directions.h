// The four directions a slide can start in: the arrow key that asks for each and the step
// it sets, and the one rule for starting a slide.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/game_map.h"
#include "platform/input/keys.h"
#include "player.h"

namespace player {

enum class Direction : std::uint8_t { kLeft, kRight, kUp, kDown };

struct Arrow {
  Direction direction;
  int key;  // the arrow key's code
  int dx;   // the step as cell offsets; VX and VY store them as bytes, -1 becoming 255
  int dy;
};

// In the order of Direction, which is also the order the frame update asks the keys in.
inline constexpr std::array<Arrow, 4> kArrows = {{
    {Direction::kLeft, platform::keys::kLeft, -1, 0},
    {Direction::kRight, platform::keys::kRight, 1, 0},
    {Direction::kUp, platform::keys::kUp, 0, -1},
    {Direction::kDown, platform::keys::kDown, 0, 1},
}};

constexpr const Arrow& ArrowOf(Direction direction) { return kArrows[static_cast<std::size_t>(direction)]; }

// Sets the player's step toward direction and returns true when the neighbour there is open
// (IsOpenCell); else changes nothing and returns false, as a key toward a wall or the edge
// is refused. The frame update calls it for each arrow key pressed at rest, the level tool
// for each move it tries.
bool StartSlide(TPlayer& player, const TGameMap& map, Direction direction);

}  // namespace player
