// The congratulation screen after the last level: moves and restarts until a key is typed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "player.h"

namespace player {

// The screen's second line: the game's moves and restarts, "1 Reset" in the singular.
// Drawn by RunEndScreen in every frame.
std::string EndScreenSummary(std::uint16_t moves, std::uint16_t resets);

// Shows the screen, one frame per tick of frame_timer, until the first typed character,
// then ends the program with status 0. Entered by TPlayer::Update when UpdatePlayer found
// no level after the exit.
[[noreturn]] void RunEndScreen(const TPlayer& player, platform::Timer& frame_timer);

}  // namespace player
