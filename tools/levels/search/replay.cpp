// Replays of recorded solutions, each slide by the same Slider the solver uses.
#include "replay.h"

#include "board/game_map_load.h"
#include "slide.h"

namespace levels {

Problem ReplayProblem(const LoadedBoard& board, const std::string& moves) {
  TGameMap map = board.map;
  TPlayer player = board.player;
  std::uint8_t all_painted = board::CheckPaint(map);
  Slider slider(map);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string named = "move " + std::to_string(i + 1) + " (" + moves[i] + ")";
    const std::optional<Move> move = MoveOf(moves[i]);
    if (!move) return named + " is no move";
    const SlideResult slide = slider.Slide(player, map, all_painted, *move);
    switch (slide.end) {
      case SlideEnd::kRefused:
        return named + " is refused: a wall is beside the player";
      case SlideEnd::kEndless:
      case SlideEnd::kGaveUp:  // a replay sets no deadline; kept for completeness of the switch
        return named + " never ends: the player slides round a loop";
      case SlideEnd::kLiveExit:
        if (i + 1 == moves.size()) return std::nullopt;
        return "the level is finished at " + named + ", but the solution goes on to move " +
               std::to_string(moves.size());
      case SlideEnd::kRest:
        break;
    }
  }
  return "the solution ends before the level is finished";
}

}  // namespace levels
