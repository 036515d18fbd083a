// SDL's keys as the game knows them: Windows virtual-key codes.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The virtual-key code of a key, or 0 for a key the game has no code for. Called by the
// event translation for every key going down or up.
int VirtualKeyOf(const SDL_Keysym& key);

}  // namespace platform::sdl
