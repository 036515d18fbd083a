// The board record: the grid of tile codes and the number of the loaded level. The rooms
// and the level tool work on it through the functions of src/board; the methods below are
// defined in src/shell, where each passes the game's globals to one of those functions.
#pragma once

#include <cstdint>

#include "tile_grid.h"

class TGameMap {
 public:
  TGameMap() = default;  // no cells; Width, Height and NR 0

  // Loads level n from maps\<n>.map and places the player on its start; 1 when every cell
  // was read, else 0 (board::LoadLevel).
  std::uint8_t Init(std::uint8_t n);
  // Does nothing; the board changes only through Init and the player.
  int Update();
  // Draws the whole board; called by RenderGame after the player (board::DrawBoard).
  int Render();
  // The white wall lines around one cell, toward neighbours on the board
  // (board::DrawWallLines).
  int DrawTileZero(std::uint8_t x, std::uint8_t y);
  // Tile code for a value stored in a level file (board::TileOfFileValue).
  std::uint8_t GetValue(std::uint8_t value) const;
  // 1 when no unpainted target is left, else 0 (board::CheckPaint).
  std::uint8_t CheckPaint() const;

  board::TileGrid Tiles;
  std::uint8_t Width = 0;   // highest column index
  std::uint8_t Height = 0;  // highest row index
  std::uint8_t NR = 0;      // the level last asked for
};
