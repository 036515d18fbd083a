// One frame of the player: the arrow keys at rest, the restart key, then one step of the
// slide, and the next level (or the end of the game) at a live exit.
#include "player_update.h"

#include "directions.h"
#include "platform/input/keys.h"
#include "platform/platform.h"
#include "slide_step.h"

namespace player {
namespace {

constexpr int kRestartKey = platform::keys::Letter('R');

// Starts a slide from rest when an arrow key points at an open neighbour; counts the move.
// All four keys are asked every time, in kArrows' order: a later accepted key overrides an
// earlier one, so Down wins over Up over Right over Left.
void ChooseDirection(TPlayer& player, const TGameMap& map) {
  bool started = false;
  for (const Arrow& arrow : kArrows) {
    if (platform::KeyHitCount(arrow.key) == 0) continue;
    if (StartSlide(player, map, arrow.direction)) started = true;
  }
  if (!started) return;
  player.Moves = static_cast<std::uint16_t>(player.Moves + 1);
  player.MovesTry = static_cast<std::uint16_t>(player.MovesTry + 1);
}

}  // namespace

FrameEnd UpdatePlayer(TPlayer& player, TGameMap& map, std::uint8_t& all_painted, const LevelLoader& load_level) {
  if (player.VX == 0 && player.VY == 0) ChooseDirection(player, map);
  // The restart counts even when the level file has gone.
  if (platform::KeyHitCount(kRestartKey) != 0) {
    load_level(map.NR);
    player.Resets = static_cast<std::uint16_t>(player.Resets + 1);
  }
  // Presses made while sliding must not start a move when the slide ends.
  platform::FlushKeyboard();
  if (SlideStep(player, map, all_painted).outcome == SlideOutcome::kLiveExit) {
    if (load_level(static_cast<std::uint8_t>(map.NR + 1)) == 0) return FrameEnd::kNoNextLevel;
  }
  return FrameEnd::kPlaying;
}

}  // namespace player
