// The game's spine: start-up of the game, one update and one drawing per frame, and the
// loop that paces them until the user quits.
#pragma once

// Title, window, origin, frame timer, the two records and level 1. Called once by RunGame.
int InitGame();
// Wheel zoom, then the player's frame. Called once per pass of the loop.
int UpdateGame();
// The player and counters, then the board over them. Called once per pass of the loop.
int RenderGame();
// The game's entry: InitGame, then the loop until a quit request; returns 0.
int RunGame();
