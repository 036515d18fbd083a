// Drawing the board: every visible cell's strokes in column order, the wall lines its
// neighbours draw, and a hint in place of the board when no level could be read.
#include "game_map_render.h"

#include <algorithm>
#include <string>

#include "board_view.h"
#include "level_file.h"
#include "tiles.h"

namespace board {
namespace {

constexpr int kWithEndPixel = 1;
// Each colour channel of a flickering exit arrow lies in 1 to 255, never 0.
constexpr int kFlickerLow = 1;
constexpr int kFlickerHigh = 255;
// The level the game starts with.
constexpr std::uint8_t kFirstLevelNumber = 1;

// A cell's corners and middle in drawing coordinates; ints, as 256 cells of 64 pixels do
// not fit a byte.
struct CellBox {
  int size;
  int left, top, right, bottom;
  int mid_x, mid_y;
};

CellBox BoxOf(int x, int y, int size) {
  const int left = x * size;
  const int top = y * size;
  const int half = size / 2;
  return {size, left, top, left + size, top + size, left + half, top + half};
}

void SetRgb(const Rgb& colour) { platform::SetColor(colour.r, colour.g, colour.b); }

void Line(int x1, int y1, int x2, int y2) { platform::DrawLine(x1, y1, x2, y2, kWithEndPixel); }

// Three draws per exit arrow, taken blue, green, red.
void SetFlickerColour() {
  const int blue = platform::RandomRange(kFlickerHigh, kFlickerLow);
  const int green = platform::RandomRange(kFlickerHigh, kFlickerLow);
  const int red = platform::RandomRange(kFlickerHigh, kFlickerLow);
  platform::SetColor(red, green, blue);
}

// The exit arrows off screen take their colours all the same, so the arrows on screen
// show the colours they would if every cell were drawn.
void SkipFlickerColours(int exits) {
  for (int i = 0; i < exits; ++i) {
    for (int channel = 0; channel < 3; ++channel) platform::RandomRange(kFlickerHigh, kFlickerLow);
  }
}

void DrawExit(const CellBox& box, bool flickering) {
  if (flickering) SetFlickerColour();
  Line(box.left, box.mid_y, box.right, box.mid_y);
  Line(box.mid_x, box.top, box.right, box.mid_y);
  Line(box.mid_x, box.bottom, box.right, box.mid_y);
  SetRgb(kWhite);
}

// The cell's own strokes and, when asked for, its colour's mark over them, leaving white in
// effect; false for the codes that draw nothing and get no wall lines either.
bool DrawCellContent(std::uint8_t code, const CellBox& box, bool flickering, ColourMarks marks) {
  switch (code) {
    case TileFloor:
      return true;
    case TileMirrorSlash:
      Line(box.left, box.bottom, box.right, box.top);
      return true;
    case TileMirrorBackslash:
      Line(box.left, box.top, box.right, box.bottom);
      return true;
    case TileExit:
      DrawExit(box, flickering);
      return true;
  }
  std::uint8_t color_index;
  if (IsTarget(code)) {
    color_index = code - TileTarget;
    SetRgb(kColorRgb[color_index]);
    Line(box.left, box.top, box.right, box.bottom);
    Line(box.left, box.bottom, box.right, box.top);
  } else if (IsPainted(code)) {
    color_index = code - TilePainted;
    SetRgb(kColorRgb[color_index]);
    platform::DrawRect(box.left, box.top, box.size, box.size);
  } else if (IsPaintPot(code)) {
    color_index = code - TilePaintPot;
    SetRgb(kColorRgb[color_index]);
    platform::DrawOval(box.left, box.top, box.size, box.size);
  } else {
    return false;
  }
  if (marks == ColourMarks::kOn) DrawColourMark(color_index, !IsTarget(code), box.left, box.top, box.size);
  SetRgb(kWhite);
  return true;
}

// Without a level there is no board to see, so the player learns which file is missing,
// named as the file opener looks for it: at start-up, and whenever the level on screen
// could not be opened later on (deleted during play, then R). Only a missing level 1 means
// that no level was found; past it, the levels before were there, so only this one is
// named. Centred in the board's room, clear of the counters above it and of the player's
// square in the corner.
void DrawMissingLevelHint(std::uint8_t level) {
  std::string path = LevelPath(level);
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string hint = level == kFirstLevelNumber ? "Keine Level gefunden: " + path + " fehlt"
                                                      : "Level " + std::to_string(level) + " fehlt: " + path;
  const int x = (kBoardRoomX - platform::kGlyphWidth * static_cast<int>(hint.size())) / 2;
  const int y = (kBoardRoomY - platform::kGlyphHeight) / 2;
  SetRgb(kWhite);
  platform::DrawString(hint, x, y);
}

}  // namespace

int DrawBoard(const TGameMap& map, int tile_size, std::uint8_t all_painted, ColourMarks marks) {
  const TileGrid& tiles = map.Tiles;
  if (tiles.Empty() || map.LastLoad == LoadOutcome::kCannotOpen) DrawMissingLevelHint(map.NR);
  const bool flickering = all_painted == 1;
  const int last_column = LastVisibleIndex(tile_size, map.Width, kBoardRoomX);
  const int last_row = LastVisibleIndex(tile_size, map.Height, kBoardRoomY);
  for (int x = 0; x <= last_column; ++x) {
    for (int y = 0; y <= last_row; ++y) {
      if (DrawCellContent(tiles.At(x, y), BoxOf(x, y, tile_size), flickering, marks)) {
        DrawWallLines(map, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tile_size);
      }
    }
    if (flickering) SkipFlickerColours(tiles.CountInColumn(x, last_row + 1, map.Height + 1, TileExit));
  }
  if (flickering) SkipFlickerColours(tiles.CountInColumns(last_column + 1, map.Width + 1, TileExit));
  return 0;
}

void DrawWallLines(const TGameMap& map, std::uint8_t x, std::uint8_t y, int tile_size) {
  // Wide enough for 256 cells of 255 pixels, the most a byte size can ask for.
  const auto size = static_cast<std::uint16_t>(tile_size);
  const auto left = static_cast<std::uint16_t>(x * size);
  const auto right = static_cast<std::uint16_t>(left + size);
  const auto top = static_cast<std::uint16_t>(y * size);
  const auto bottom = static_cast<std::uint16_t>(top + size);
  const TileGrid& tiles = map.Tiles;
  if (y > 0 && tiles.At(x, y - 1) == TileWall) Line(left, top, right, top);
  if (y < map.Height && tiles.At(x, y + 1) == TileWall) Line(left, bottom, right, bottom);
  if (x > 0 && tiles.At(x - 1, y) == TileWall) Line(left, top, left, bottom);
  if (x < map.Width && tiles.At(x + 1, y) == TileWall) Line(right, top, right, bottom);
}

}  // namespace board
