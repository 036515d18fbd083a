// The congratulation screen: reached by playing two levels through, shown until a
// character is typed, and its summary line in both grammatical forms.
#include "player/end_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input/keys.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

using platform::Canvas;
using platform::Pixel;
using platform::headless::Phase;
using test_support::GameRun;
using test_support::LevelFolder;

// The window as it should look: black with the two lines in white, origin (0, 60).
std::vector<Pixel> EndScreenPicture(const std::string& summary) {
  Canvas canvas;
  canvas.SetOrigin(0, 60);
  canvas.Text("Genial, Sie haben gewonnen!", 150, 150);
  canvas.Text(summary, 150, 170);
  return {canvas.Data(), canvas.Data() + Canvas::kWidth * Canvas::kHeight};
}

// Level 1 is done in one slide (pot, target, exit); level 2 after a restart and one more.
// A character typed in the frame the exit is reached is flushed; arrows, Shift and a close
// request leave the screen up; the character typed after frame 14 ends the program.
TEST(EndScreen, TwoLevelGameEndsOnTheScreenWhenACharacterIsTyped) {
  LevelFolder folder;
  folder.Write(1, {"#######", "#@.Rr>#", "#######"});
  folder.Write(2, {"#####", "#@.>#", "#####"});
  GameRun run;
  auto& script = run.Script();
  std::map<int, std::vector<Pixel>> frames;
  script.on_present = [&frames](int frame, const Canvas& canvas) {
    if (frame == 6 || frame == 7) frames[frame].assign(canvas.Data(), canvas.Data() + Canvas::kWidth * Canvas::kHeight);
  };
  script.Press(0, platform::keys::kRight, Phase::kUpdate);
  script.Press(4, platform::keys::Letter('R'), Phase::kUpdate);
  script.Press(5, platform::keys::kRight, Phase::kUpdate);
  script.Type(6, 'q', Phase::kUpdate);
  script.Press(9, platform::keys::kLeft);
  script.Press(9, platform::keys::kDown);
  script.Press(10, platform::keys::kShift);
  script.Close(11);
  script.Type(14, 'x');

  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(script.FramesPresented(), 14);
  const std::vector<Pixel> expected = EndScreenPicture("Sie haben 2 Zuege und 1 Reset gebraucht.");
  EXPECT_NE(frames.at(6), expected) << "frame 6 is still the game";
  EXPECT_EQ(frames.at(7), expected) << "the first frame of the screen";
  EXPECT_EQ(script.LastFrame(), expected) << "the last frame, after arrows, Shift and a close request";
}

TEST(EndScreen, SummaryNamesOneResetInTheSingularOnly) {
  struct Case {
    std::uint16_t moves, resets;
    const char* line;
  };
  const Case cases[] = {
      {2, 1, "Sie haben 2 Zuege und 1 Reset gebraucht."},
      {1, 0, "Sie haben 1 Zuege und 0 Resets gebraucht."},
      {40, 2, "Sie haben 40 Zuege und 2 Resets gebraucht."},
      {65535, 65535, "Sie haben 65535 Zuege und 65535 Resets gebraucht."},
  };
  for (const Case& c : cases) EXPECT_EQ(player::EndScreenSummary(c.moves, c.resets), c.line);
}

}  // namespace
