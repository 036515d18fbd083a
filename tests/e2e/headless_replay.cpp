// The actions played on the headless backend, one after the game came to rest, its frames kept.
#include "headless_replay.h"

#include <cstdint>

#include "board/board_view.h"
#include "board/tiles.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "shell/globals.h"
#include "support/game_run.h"

namespace e2e {
namespace {

using platform::headless::HeadlessBackend;
using platform::headless::Phase;

// Everything that changes what the game shows, apart from the exit arrows' colours.
struct State {
  std::uint8_t x, y, vx, vy, color;
  std::uint16_t moves, moves_try, resets;
  std::uint8_t tile_size, level, all_painted;
  bool operator==(const State&) const = default;
};

State Now() {
  const TPlayer& p = *Player;
  return {p.X, p.Y, p.VX, p.VY, p.Color, p.Moves, p.MovesTry, p.Resets, TileSize, GameMap->NR, AllPainted};
}

// The boxes of the exit cells' arrows, with the end pixels of their lines, in window pixels.
std::vector<Box> ExitBoxes() {
  std::vector<Box> boxes;
  const int size = TileSize;
  for (int x = 0; x <= GameMap->Width; ++x) {
    for (int y = 0; y <= GameMap->Height; ++y) {
      if (GameMap->Tiles.At(x, y) != TileExit) continue;
      const int left = board::kBoardOriginX + x * size;
      const int top = board::kBoardOriginY + y * size;
      if (left >= platform::kWindowWidth || top >= platform::kWindowHeight) continue;
      boxes.push_back({left, top, left + size + 1, top + size + 1});
    }
  }
  return boxes;
}

// Every action arrives while the game waits for its frame's end, so the next frame's
// update sees it whole.
void Schedule(HeadlessBackend& script, const Action& action, int frame) {
  switch (action.kind) {
    case Action::Kind::kKey:
      script.Press(frame, action.code, Phase::kWait);
      break;
    case Action::Kind::kLetter:
      script.Press(frame, platform::keys::Letter(static_cast<char>(action.code)), Phase::kWait);
      script.Type(frame, action.code, Phase::kWait);
      break;
    case Action::Kind::kWheel:
      script.Wheel(frame, action.code * platform::Input::kUnitsPerNotch, Phase::kWait);
      break;
    case Action::Kind::kClose:
      script.Close(frame, Phase::kWait);
      break;
  }
}

// An action scheduled after frame n shows first in frame n + 2; the state must then stay
// the same from one frame to the next.
constexpr int kFramesToRest = 3;

}  // namespace

std::string Action::Name() const {
  switch (kind) {
    case Kind::kKey: return "key " + std::to_string(code);
    case Kind::kLetter: return std::string("letter ") + static_cast<char>(code);
    case Kind::kWheel: return code > 0 ? "wheel away" : "wheel toward";
    case Kind::kClose: return "close request";
  }
  return "action";
}

Action Key(int code) { return {Action::Kind::kKey, code}; }
Action Letter(char lower_case) { return {Action::Kind::kLetter, lower_case}; }
Action WheelAway() { return {Action::Kind::kWheel, 1}; }
Action WheelToward() { return {Action::Kind::kWheel, -1}; }
Action CloseRequest() { return {Action::Kind::kClose, 0}; }

std::vector<Expected> Replay(const std::vector<Action>& actions, bool colour_marks) {
  test_support::GameRun run;
  HeadlessBackend& script = run.Script();
  script.colour_marks = colour_marks;
  std::vector<Expected> pictures;
  std::size_t next = 0;
  int earliest_rest = 1;
  bool have_previous = false;
  State previous{};
  script.on_present = [&](int frame, const platform::Canvas& canvas) {
    const State now = Now();
    const bool resting = have_previous && now == previous && frame >= earliest_rest;
    previous = now;
    have_previous = true;
    if (!resting || next > actions.size()) return;
    // A slide changes the player's cell or step in every frame, so a player that stands
    // still while its step is not zero is on the congratulation screen, where no board or
    // exit arrow is drawn.
    const bool on_board = now.vx == 0 && now.vy == 0;
    pictures.push_back({FromCanvas(canvas), on_board && AllPainted == 1 ? ExitBoxes() : std::vector<Box>{}});
    if (next < actions.size()) {
      Schedule(script, actions[next], frame);
      earliest_rest = frame + kFramesToRest;
    } else {
      // Escape ends the main loop, its character the congratulation screen.
      script.Press(frame, platform::keys::kEscape, Phase::kWait);
      script.Type(frame, platform::keys::kEscape, Phase::kWait);
    }
    ++next;
  };
  run.Run();
  return pictures;
}

}  // namespace e2e
