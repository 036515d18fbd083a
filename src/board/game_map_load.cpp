// Loading a level into the board and the completion check that follows every load and
// every painting.
#include "game_map_load.h"

#include <memory>

#include "tiles.h"

namespace board {

std::uint8_t LoadLevel(TGameMap& map, std::uint8_t n, std::uint8_t& all_painted, const StartCallback& on_start) {
  // A load that fails leaves these as they are now, and the exit must not work on a board
  // that was not read whole.
  map.NR = n;
  map.Width = 0;
  map.Height = 0;
  all_painted = 0;
  std::unique_ptr<platform::Stream> stream = platform::OpenForReading(LevelPath(n));
  if (!stream) return 0;
  // A level that ends before a cell keeps its partial board; the stream closes as it goes.
  if (!ReadLevel(*stream, map, on_start)) return 0;
  stream->Close();
  all_painted = CheckPaint(map);
  return 1;
}

std::uint8_t CheckPaint(const TGameMap& map) {
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      if (IsTarget(map.Tiles.At(x, y))) return 0;
    }
  }
  return 1;
}

}  // namespace board
