// The level file's vocabulary: every byte value's tile code and the path of each level.
#include <gtest/gtest.h>

#include <map>

#include "board/level_file.h"
#include "board/tiles.h"

namespace {

TEST(FileValues, EveryByteHasItsTileCode) {
  // The values with a meaning of their own; every other byte is floor.
  const std::map<int, std::uint8_t> meaning = {
      {1, TileMirrorSlash},           {2, TileMirrorBackslash},      {3, TileWall},
      {4, TileTarget + ColorBlue},    {5, TileTarget + ColorGreen},  {7, TileTarget + ColorRed},
      {8, TileStart},                 {9, TileTarget + ColorYellow}, {10, TilePaintPot + ColorBlue},
      {11, TilePaintPot + ColorGreen}, {13, TilePaintPot + ColorRed}, {14, TileExit},
      {15, TilePaintPot + ColorYellow},
  };
  for (int value = 0; value <= 255; ++value) {
    const auto found = meaning.find(value);
    const std::uint8_t expected = found == meaning.end() ? TileFloor : found->second;
    EXPECT_EQ(board::TileOfFileValue(static_cast<std::uint8_t>(value)), expected) << "file value " << value;
  }
}

TEST(FileValues, NoFileValueGivesAPaintedTarget) {
  for (int value = 0; value <= 255; ++value) {
    EXPECT_FALSE(IsPainted(board::TileOfFileValue(static_cast<std::uint8_t>(value)))) << "file value " << value;
  }
}

TEST(FileValues, LevelPathIsTheNumberInDecimalUnderMaps) {
  const struct {
    std::uint8_t level;
    const char* path;
  } cases[] = {{0, "maps\\0.map"}, {1, "maps\\1.map"}, {10, "maps\\10.map"}, {255, "maps\\255.map"}};
  for (const auto& c : cases) EXPECT_EQ(board::LevelPath(c.level), c.path);
}

}  // namespace
