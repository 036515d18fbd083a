// The level tool's render with --colour-marks: the picture is the game's own first frame of
// the level, run headlessly by a player who asked for the marks.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "commands/tool_cli.h"
#include "platform/draw/canvas.h"
#include "support/game_run.h"
#include "png_picture.h"
#include "support/level_picture.h"

namespace {

using levels_test::Picture;
using levels_test::ReadPng;

// The window the headless game shows after its first frame.
std::vector<platform::Pixel> GamesFirstFrame(bool colour_marks) {
  test_support::GameRun run;
  run.Script().colour_marks = colour_marks;
  run.Script().Close(1);
  std::vector<platform::Pixel> first;
  run.Script().on_present = [&](int, const platform::Canvas&) {
    if (first.empty()) first = run.Script().LastFrame();
  };
  EXPECT_EQ(run.Run(), 0);
  return first;
}

// The pixels of the picture that differ from the window's, the picture lying at its top-left.
int Differences(const Picture& picture, const std::vector<platform::Pixel>& window) {
  int differences = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const png_byte* rgb = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      const platform::Pixel pixel = window[static_cast<std::size_t>(y) * platform::Canvas::kWidth + x];
      if (platform::MakePixel(rgb[0], rgb[1], rgb[2]) != pixel) ++differences;
    }
  }
  return differences;
}

TEST(RenderWithColourMarks, IsTheGamesFirstFrameWithTheMarks) {
  test_support::LevelFolder folder;
  folder.Write(1, {"##########", "#@rbgy...#", "#.RBGY..>#", "##########"});
  const std::string png = (folder.Root() / "marked.png").string();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(levels::RunLevelTool({"render", "--colour-marks", folder.MapPath(1).string(), png}, out, err), 0)
      << err.str();
  const Picture picture = ReadPng(png);
  // Past the wall lines on the right and at the bottom, drawn by the cells inside the ring.
  ASSERT_GT(picture.width, 9 * 24);
  ASSERT_GT(picture.height, 60 + 3 * 24);
  EXPECT_EQ(Differences(picture, GamesFirstFrame(true)), 0);
  EXPECT_GT(Differences(picture, GamesFirstFrame(false)), 0) << "the marks show";
}

}  // namespace
