// SDL's events in the game's terms: keys, typed characters, wheel, close and focus go to
// the Input.
#pragma once

#include <SDL.h>

#include "platform/input/input.h"

namespace platform::sdl {

// Feeds one event into input. Returns true when the window lost its picture and the last
// frame must be shown again. Called by the backend for every event it collects.
bool FeedEvent(const SDL_Event& event, Input& input);

}  // namespace platform::sdl
