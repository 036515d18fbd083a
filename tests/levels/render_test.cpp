// Level pictures: the PNG holds exactly what the game's drawing put on the canvas, cut to
// the drawn part, at a cell size that lets the board show whole.
#include <gtest/gtest.h>

#include <png.h>

#include "map_loader.h"
#include "platform/runtime.h"
#include "png_render.h"
#include "source_text.h"
#include "support/level_picture.h"

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
};

Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

platform::Pixel PixelAt(const Picture& picture, int x, int y) {
  const png_byte* rgb = &picture.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3];
  return platform::MakePixel(rgb[0], rgb[1], rgb[2]);
}

TEST(Render, ThePictureIsTheGamesDrawingOfTheLevelStart) {
  test_support::LevelFolder folder;
  const std::string path = (folder.Root() / "level.png").string();
  const levels::LoadedBoard board = levels::LoadSource(levels_test::Source({"######", "#@.R>#", "#.r..#", "######"}));
  ASSERT_EQ(levels::RenderLevelPng(board, 24, path), std::nullopt);
  const Picture picture = ReadPng(path);
  const platform::Canvas& canvas = platform::CurrentRuntime().canvas;

  // The board's right wall line lies on pixel column 5 * 24 and its bottom one on row
  // 60 + 3 * 24: the picture reaches past both, and no further than the window.
  EXPECT_GT(picture.width, 5 * 24);
  EXPECT_GT(picture.height, 60 + 3 * 24);
  ASSERT_LE(picture.width, platform::Canvas::kWidth);
  ASSERT_LE(picture.height, platform::Canvas::kHeight);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_EQ(PixelAt(picture, x, y), canvas.At(x, y)) << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(PixelAt(picture, 24 + 12, 60 + 24 + 12), platform::MakePixel(255, 255, 255)) << "the player, white";
  EXPECT_EQ(PixelAt(picture, 3 * 24 + 12, 60 + 24 + 12), platform::MakePixel(255, 0, 0)) << "the red pot";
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
