// Level pictures: the PNG holds exactly what the game's drawing put on the canvas, cut to
// the drawn part, at a cell size that lets the board show whole.
#include <gtest/gtest.h>

#include "format/map_loader.h"
#include "platform/system/runtime.h"
#include "commands/png_render.h"
#include "source_text.h"
#include "png_picture.h"
#include "support/level_picture.h"

namespace {

using levels_test::Picture;
using levels_test::ReadPng;

platform::Pixel PixelAt(const Picture& picture, int x, int y) {
  const png_byte* rgb = &picture.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3];
  return platform::MakePixel(rgb[0], rgb[1], rgb[2]);
}

// The picture a renderer writes of the level, read back from a fresh folder.
using Renderer = levels::Problem (*)(const levels::LoadedBoard&, int, const std::string&);
Picture Rendered(Renderer render, const std::vector<std::string>& rows, int tile_size) {
  test_support::LevelFolder folder;
  const std::string path = (folder.Root() / "level.png").string();
  EXPECT_EQ(render(levels::LoadSource(levels_test::Source(rows)), tile_size, path), std::nullopt);
  return ReadPng(path);
}

// Every pixel of the picture is the canvas's, the picture's top row being the canvas's row top.
void ExpectCanvasFrom(const Picture& picture, int top) {
  const platform::Canvas& canvas = platform::CurrentRuntime().canvas;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_EQ(PixelAt(picture, x, y), canvas.At(x, top + y)) << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(Render, ThePictureIsTheGamesDrawingOfTheLevelStart) {
  const Picture picture = Rendered(levels::RenderLevelPng, {"######", "#@.R>#", "#.r..#", "######"}, 24);

  // The board's right wall line lies on pixel column 5 * 24 and its bottom one on row
  // 60 + 3 * 24: the picture reaches past both, and no further than the window.
  EXPECT_GT(picture.width, 5 * 24);
  EXPECT_GT(picture.height, 60 + 3 * 24);
  ASSERT_LE(picture.width, platform::Canvas::kWidth);
  ASSERT_LE(picture.height, platform::Canvas::kHeight);
  ExpectCanvasFrom(picture, 0);
  EXPECT_EQ(PixelAt(picture, 24 + 12, 60 + 24 + 12), platform::MakePixel(255, 255, 255)) << "the player, white";
  EXPECT_EQ(PixelAt(picture, 3 * 24 + 12, 60 + 24 + 12), platform::MakePixel(255, 0, 0)) << "the red pot";
}

// The icon's picture: the board's cells alone, from the origin (0, 60), without the
// counters, whose last line reaches into the top row.
TEST(Render, BoardPictureIsTheBoardsCellsAsTheGameDrawsThem) {
  const Picture picture = Rendered(levels::RenderBoardPng, {"####", "#@R#", "#/>#", "####"}, 16);
  const platform::Canvas& canvas = platform::CurrentRuntime().canvas;
  ASSERT_EQ(picture.width, 4 * 16);
  ASSERT_EQ(picture.height, 4 * 16);
  ExpectCanvasFrom(picture, 60);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < platform::Canvas::kWidth; ++x) {
      ASSERT_EQ(canvas.At(x, y), 0u) << "counters at " << x << ", " << y;
    }
  }
  EXPECT_EQ(PixelAt(picture, 16 + 8, 16 + 8), platform::MakePixel(255, 255, 255)) << "the player, white";
  EXPECT_EQ(PixelAt(picture, 2 * 16 + 8, 16 + 8), platform::MakePixel(255, 0, 0)) << "the red pot";
  EXPECT_EQ(PixelAt(picture, 16 + 8, 2 * 16 + 8), platform::MakePixel(255, 255, 255)) << "the deflector, white";
}

TEST(Render, AnUnwritableFileIsSaid) {
  const levels::LoadedBoard board = levels::LoadSource(levels_test::Source({"###", "#@#", "###"}));
  const levels::Problem problem = levels::RenderLevelPng(board, 24, "/nonexistent-folder/x.png");
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("cannot write"), std::string::npos) << *problem;
}

TEST(Render, CellSizeIsTheStartingOneWhenItFitsElseTheLargestThatDoes) {
  const struct {
    int columns;
    int rows;
    int tile_size;
  } cases[] = {{1, 1, 24}, {33, 22, 24}, {40, 10, 20}, {10, 30, 18}, {256, 1, 3}, {1, 256, 2}};
  for (const auto& size : cases) {
    TGameMap map;
    map.Width = static_cast<std::uint8_t>(size.columns - 1);
    map.Height = static_cast<std::uint8_t>(size.rows - 1);
    EXPECT_EQ(levels::FittingTileSize(map), size.tile_size) << size.columns << " x " << size.rows;
  }
}

}  // namespace
