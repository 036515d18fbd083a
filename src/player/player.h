// The square the user steers: its cell, its step, the colour it carries and its counters.
// The rooms and the level tool work on it through the functions of src/player; the methods
// below are defined in src/shell, where each passes the game's globals to one of those
// functions.
#pragma once

#include <cstdint>

class TPlayer {
 public:
  TPlayer() = default;  // every field 0

  // Puts the player at rest on (x, y) with no colour and a fresh attempt. Called by the
  // level loader for each start cell it reads (player::PlaceOnStart).
  int Init(std::uint8_t x, std::uint8_t y);
  // One frame of control, movement and tile effects; called by UpdateGame
  // (player::UpdatePlayer, then the end screen when no level is left).
  int Update();
  // The square and the three counter lines; called by RenderGame before the board
  // (player::DrawPlayer).
  int Render();

  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t VX = 0;  // 0, 1 or 255 (-1 in byte arithmetic)
  std::uint8_t VY = 0;
  std::uint8_t Color = 0;
  std::uint16_t Moves = 0;     // over the whole game
  std::uint16_t MovesTry = 0;  // since the level was last loaded
  std::uint16_t Resets = 0;    // level restarts over the whole game
};

namespace player {

// Puts the player at rest on (x, y) with no colour and MovesTry 0; Moves and Resets keep
// their counts. Accepts any cell. Called for each start cell a level load reads.
void PlaceOnStart(TPlayer& player, std::uint8_t x, std::uint8_t y);

}  // namespace player
