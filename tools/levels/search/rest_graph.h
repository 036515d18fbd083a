// The rest states a search found and the presses between them, as the solver records them
// for the difficulty measure to read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace levels {

struct RestGraph {
  // Where a press leads when it does not come to rest on a state of the graph.
  static constexpr std::int32_t kRefused = -1;   // a wall or the edge is beside: the key is not taken
  static constexpr std::int32_t kEndless = -2;   // the player slides for ever
  static constexpr std::int32_t kFinishes = -3;  // the player enters the live exit

  struct State {
    std::array<std::int32_t, 4> next{kRefused, kRefused, kRefused, kRefused};  // per move: a state or a code above
    std::array<std::uint32_t, 4> cells{};  // per move: the cells the press slides over
    std::int32_t depth = 0;                // fewest presses from the start
    std::uint32_t unpainted = 0;           // targets not painted at rest here
    std::uint8_t colour = 0;               // the colour carried at rest here
  };

  std::vector<State> states;  // in the order found; the start is state 0
};

}  // namespace levels
