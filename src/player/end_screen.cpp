// The congratulation screen's loop. It draws on the back buffer the main loop cleared,
// in the white that every frame's drawing leaves in effect.
#include "end_screen.h"

#include "platform/platform.h"

namespace player {
namespace {

constexpr int kTextX = 150;
constexpr int kHeadlineY = 150;
constexpr int kSummaryY = 170;

}  // namespace

std::string EndScreenSummary(std::uint16_t moves, std::uint16_t resets) {
  std::string line = "Sie haben " + std::to_string(moves);
  if (resets == 1) return line + " Zuege und 1 Reset gebraucht.";
  return line + " Zuege und " + std::to_string(resets) + " Resets gebraucht.";
}

void RunEndScreen(const TPlayer& player, platform::Timer& frame_timer) {
  // Arrows, modifiers and close requests type nothing; only a typed character ends it.
  for (bool shown = false;; shown = true) {
    platform::DrawString("Genial, Sie haben gewonnen!", kTextX, kHeadlineY);
    platform::DrawString(EndScreenSummary(player.Moves, player.Resets), kTextX, kSummaryY);
    // Once its first frame is shown, the screen waits at rest for the letter.
    if (shown) platform::RestUntilInput();
    platform::Wait(frame_timer);
    platform::Flip(0);
    platform::Cls();
    if (platform::NextTypedChar() != 0) platform::EndProgram();
  }
}

}  // namespace player
