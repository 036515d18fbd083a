// Loading a level into the board and the completion check that follows every load and
// every painting.
#include <memory>

#include "level_file.h"
#include "shell/globals.h"
#include "tiles.h"

std::uint8_t TGameMap::Init(std::uint8_t n) {
  // A load that fails leaves these as they are now, and the exit must not work on a board
  // that was not read whole.
  NR = n;
  Width = 0;
  Height = 0;
  AllPainted = 0;
  std::unique_ptr<platform::Stream> stream = platform::OpenForReading(board::LevelPath(n));
  if (!stream) return 0;
  const bool complete = board::ReadLevel(*stream, *this, [](std::uint8_t x, std::uint8_t y) {
    if (Player) Player->Init(x, y);
  });
  // A level that ends before a cell keeps its partial board; the stream closes as it goes.
  if (!complete) return 0;
  stream->Close();
  AllPainted = CheckPaint();
  return 1;
}

int TGameMap::Update() { return 0; }

std::uint8_t TGameMap::CheckPaint() const {
  for (int x = 0; x <= Width; ++x) {
    for (int y = 0; y <= Height; ++y) {
      if (IsTarget(Tiles.At(x, y))) return 0;
    }
  }
  return 1;
}
