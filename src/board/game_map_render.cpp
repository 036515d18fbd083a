// Drawing the board: every visible cell's strokes in column order, the wall lines its
// neighbours draw, and a hint in place of the board when no level could be read.
#include <algorithm>
#include <string>

#include "board_view.h"
#include "level_file.h"
#include "shell/globals.h"
#include "tiles.h"

namespace {

constexpr int kWithEndPixel = 1;
// Each colour channel of a flickering exit arrow lies in 1 to 255, never 0.
constexpr int kFlickerLow = 1;
constexpr int kFlickerHigh = 255;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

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

void DrawExit(const CellBox& box) {
  if (AllPainted == 1) SetFlickerColour();
  Line(box.left, box.mid_y, box.right, box.mid_y);
  Line(box.mid_x, box.top, box.right, box.mid_y);
  Line(box.mid_x, box.bottom, box.right, box.mid_y);
  SetRgb(kWhite);
}

// The cell's own strokes, leaving white in effect; false for the codes that draw nothing
// and get no wall lines either.
bool DrawCellContent(std::uint8_t code, const CellBox& box) {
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
      DrawExit(box);
      return true;
  }
  if (IsTarget(code)) {
    SetRgb(kColorRgb[code - TileTarget]);
    Line(box.left, box.top, box.right, box.bottom);
    Line(box.left, box.bottom, box.right, box.top);
  } else if (IsPainted(code)) {
    SetRgb(kColorRgb[code - TilePainted]);
    platform::DrawRect(box.left, box.top, box.size, box.size);
  } else if (IsPaintPot(code)) {
    SetRgb(kColorRgb[code - TilePaintPot]);
    platform::DrawOval(box.left, box.top, box.size, box.size);
  } else {
    return false;
  }
  SetRgb(kWhite);
  return true;
}

// Without a level there is no board to see, so the player learns which file is missing,
// named as the file opener looks for it. Centred in the board's room, clear of the
// counters above it and of the player's square in the corner.
void DrawMissingLevelHint(std::uint8_t level) {
  std::string path = board::LevelPath(level);
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string hint = "Keine Level gefunden: " + path + " fehlt";
  const int x = (board::kBoardRoomX - kGlyphWidth * static_cast<int>(hint.size())) / 2;
  const int y = (board::kBoardRoomY - kGlyphHeight) / 2;
  SetRgb(kWhite);
  platform::DrawString(hint, x, y);
}

}  // namespace

int TGameMap::Render() {
  if (Tiles.Empty()) DrawMissingLevelHint(NR);
  const int size = TileSize;
  const bool flickering = AllPainted == 1;
  const int last_column = board::LastVisibleIndex(size, Width, board::kBoardRoomX);
  const int last_row = board::LastVisibleIndex(size, Height, board::kBoardRoomY);
  for (int x = 0; x <= last_column; ++x) {
    for (int y = 0; y <= last_row; ++y) {
      if (DrawCellContent(Tiles.At(x, y), BoxOf(x, y, size))) {
        DrawTileZero(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
      }
    }
    if (flickering) SkipFlickerColours(Tiles.CountInColumn(x, last_row + 1, Height + 1, TileExit));
  }
  if (flickering) SkipFlickerColours(Tiles.CountInColumns(last_column + 1, Width + 1, TileExit));
  return 0;
}

int TGameMap::DrawTileZero(std::uint8_t x, std::uint8_t y) {
  // Wide enough for 256 cells of 255 pixels, the most a byte size can ask for.
  const std::uint16_t size = TileSize;
  const auto left = static_cast<std::uint16_t>(x * size);
  const auto right = static_cast<std::uint16_t>(left + size);
  const auto top = static_cast<std::uint16_t>(y * size);
  const auto bottom = static_cast<std::uint16_t>(top + size);
  if (y > 0 && Tiles.At(x, y - 1) == TileWall) Line(left, top, right, top);
  if (y < Height && Tiles.At(x, y + 1) == TileWall) Line(left, bottom, right, bottom);
  if (x > 0 && Tiles.At(x - 1, y) == TileWall) Line(left, top, left, bottom);
  if (x < Width && Tiles.At(x + 1, y) == TileWall) Line(right, top, right, bottom);
  return 0;
}
