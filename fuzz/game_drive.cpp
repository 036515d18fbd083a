// One frame of play is the main loop's pass: the update, the drawing when asked, the wait
// for the frame timer, the present. Input goes straight into the platform's input, as a
// backend's events would, just before the frame's update collects it.
#include "game_drive.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/faults/errors.h"
#include "platform/headless/headless_backend.h"
#include "platform/input/keys.h"
#include "platform/system/runtime.h"
#include "player/slide_step.h"
#include "board/cell_sizes.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "support/game_run.h"

namespace hostile {
namespace {

namespace keys = platform::keys;

constexpr int kRestartKey = keys::kLetterA + ('R' - 'A');
constexpr int kArrows[] = {keys::kLeft, keys::kUp, keys::kRight, keys::kDown};
constexpr std::uint8_t kStepBack = 255;

bool IsArrow(int key) { return key >= keys::kLeft && key <= keys::kDown; }
bool IsStep(std::uint8_t step) { return step == 0 || step == 1 || step == kStepBack; }

struct PlayerFields {
  std::uint8_t x, y, vx, vy, color;
  std::uint16_t moves, moves_try, resets;
  bool operator==(const PlayerFields&) const = default;
};

PlayerFields FieldsOf(const TPlayer& p) { return {p.X, p.Y, p.VX, p.VY, p.Color, p.Moves, p.MovesTry, p.Resets}; }

// The rules that hold after every frame whatever the levels hold: the zoom moves by one
// step toward the wheel, the player's step and colour are values the game knows, the exit
// is live exactly when no target is left on a board read whole, the player moves only onto
// an open cell of the board or stays where a load left it, and the counters count as the
// keys say.
class FrameRules {
 public:
  FrameRules(long frame, const std::function<void(const Broken&)>& broken) : frame_(frame), broken_(broken) {}

  void Check(const PlayerFields& before, std::uint8_t tile_size_before, std::uint8_t level_before,
             const FrameInput& input) const {
    const PlayerFields now = FieldsOf(*Player);
    const int toward = input.wheel > 0 ? 1 : (input.wheel < 0 ? -1 : 0);
    const int zoom = std::clamp(tile_size_before + toward, static_cast<int>(kSmallestTileSize),
                                static_cast<int>(kLargestTileSize));
    Expect(TileSize == zoom, "the wheel moves the cell size by one step within 2 to 64");
    Expect(IsStep(now.vx) && IsStep(now.vy) && (now.vx == 0 || now.vy == 0), "the step is 0, 1 or 255 on one axis");
    Expect(now.color <= kColorCount, "the colour is 0 to 4");
    if (GameMap->LastLoad == board::LoadOutcome::kLoaded) {
      Expect(AllPainted == GameMap->CheckPaint(), "AllPainted equals a fresh CheckPaint on a board read whole");
    }
    // A level without a start cell leaves the player where it stood on the board before,
    // so only a frame without a load is bound to the board on screen.
    const bool loaded = GameMap->NR != level_before || input.key == kRestartKey;
    if ((now.x != before.x || now.y != before.y) && !loaded) {
      Expect(player::IsOpenCell(*GameMap, now.x, now.y), "the player moves only onto an open cell of the board");
    }
    const auto moved = static_cast<std::uint16_t>(now.moves - before.moves);
    const bool may_move = IsArrow(input.key) && before.vx == 0 && before.vy == 0;
    Expect(moved == 0 || (moved == 1 && may_move), "a move is counted only for an arrow at rest, once");
    Expect(now.moves_try == static_cast<std::uint16_t>(before.moves_try + moved) || now.moves_try == 0,
           "the moves of the attempt count with the moves or start again at a load");
    Expect(now.resets == static_cast<std::uint16_t>(before.resets + (input.key == kRestartKey ? 1 : 0)),
           "every R counts one reset, and nothing else does");
  }

  void Expect(bool holds, const char* rule) const {
    if (!holds) broken_(Broken{frame_, rule});
  }

 private:
  long frame_;
  const std::function<void(const Broken&)>& broken_;
};

void Feed(platform::Input& input, const FrameInput& frame) {
  if (frame.key != 0) {
    input.KeyDown(frame.key, false);
    input.KeyUp(frame.key);
  }
  if (frame.wheel != 0) input.WheelMoved(frame.wheel * platform::Input::kUnitsPerNotch);
}

// The runtime with its 800 x 600 canvas is made once per process: making it anew for every
// fuzz input cost more than playing the input. Each game gets it back in its starting
// state: no input, the random sequence from its seed, drawing white at the origin; opening
// the window clears the canvas.
test_support::GameRun& SharedRun() {
  static test_support::GameRun run;
  return run;
}

// The canvas each presented frame is drawn on from nothing, made once like the runtime.
platform::Canvas& FromNothing() {
  static platform::Canvas canvas;
  return canvas;
}

}  // namespace

GameDrive::GameDrive() {
  test_support::GameRun& run = SharedRun();
  run.Script().frame_limit = std::numeric_limits<int>::max();
  platform::Runtime& runtime = platform::CurrentRuntime();
  runtime.input = platform::Input();
  runtime.random = platform::Random();
  runtime.canvas.SetOrigin(0, 0);
  runtime.canvas.SetColor(kWhite.r, kWhite.g, kWhite.b);
  test_support::ResetGameGlobals();
}

GameEnd GameDrive::Play(long frames, const NextFrame& next_frame, const NextEndFrame& next_end_frame,
                        const std::function<void(const Broken&)>& broken) {
  platform::Runtime& runtime = platform::CurrentRuntime();
  platform::headless::HeadlessBackend& backend = SharedRun().Script();
  bool in_update = false;
  std::optional<PlayerFields> on_end_screen;  // the player as the screen found it
  int screen_frames = 0;
  // Every present leaves the window showing its frame as drawn from nothing. A present
  // inside the update is the congratulation screen's: nothing may change there.
  backend.on_present = [&](int, const platform::Canvas& canvas) {
    canvas.DrawFromNothing(FromNothing());
    const std::vector<platform::Pixel>& window = backend.LastFrame();
    FrameRules(frames_, broken).Expect(std::equal(window.begin(), window.end(), FromNothing().Data()),
                                       "the window shows the frame as drawn from nothing");
    if (!in_update) return;
    ++end_frames_;
    if (!on_end_screen) on_end_screen = FieldsOf(*Player);
    FrameRules(frames_, broken).Expect(FieldsOf(*Player) == *on_end_screen, "the end screen changes nothing");
    const EndInput choice = ++screen_frames >= kLongestEndScreen ? EndInput::kLetter : next_end_frame();
    switch (choice) {
      case EndInput::kNothing: break;
      case EndInput::kArrow: Feed(runtime.input, {kArrows[end_frames_ % 4], 0, false}); break;
      case EndInput::kClose: runtime.input.CloseRequest(); break;
      case EndInput::kLetter: runtime.input.CharTyped('q'); break;
    }
  };
  try {
    InitGame();
    for (; frames_ < frames; ++frames_) {
      const FrameInput input = next_frame();
      Feed(runtime.input, input);
      const PlayerFields before = FieldsOf(*Player);
      const std::uint8_t tile_size_before = TileSize;
      const std::uint8_t level_before = GameMap->NR;
      in_update = true;
      UpdateGame();
      in_update = false;
      FrameRules(frames_, broken).Check(before, tile_size_before, level_before, input);
      if (input.draw) RenderGame();
      platform::Wait(*FrameTimer);
      if (input.draw) {
        platform::Flip(0);
        platform::Cls();
      }
    }
  } catch (const platform::ProgramExit&) {
    return GameEnd::kFinished;
  } catch (const platform::StreamReadError&) {
    return GameEnd::kStreamError;
  }
  return GameEnd::kFramesPlayed;
}

}  // namespace hostile
