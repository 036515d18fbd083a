// Fuzz target: level sources as a designer may type them. A source that parses must build
// into a level file that the game's loader reads back into the same board, and show of
// that board must parse into the same rows again. A source that does not parse must give
// one error that names the file, a line of it and a column.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "placed_error.h"
#include "board/cell_alphabet.h"
#include "board/level_file.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "format/source_writer.h"

namespace {

using fuzz_checks::ExpectPlacedError;
using fuzz_checks::Finding;
using fuzz_checks::LinesOf;

constexpr const char* kFile = "fuzz.lvl";

// The loaded board holds every cell of the source as the game's table translates it, the
// start as floor with the player on it.
void ExpectSameBoard(const levels::LevelSource& source, const levels::LoadedBoard& board) {
  const TGameMap& map = board.map;
  if (map.Width + 1 != source.Columns() || map.Height + 1 != source.Rows()) Finding("the loaded board has another size");
  bool start_seen = false;
  for (int y = 0; y < source.Rows(); ++y) {
    for (int x = 0; x < source.Columns(); ++x) {
      const char cell = source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const std::optional<std::uint8_t> value = board::FileValueOf(cell);
      if (!value) Finding("a parsed row holds a character that is no cell");
      if (cell == board::kStartChar) {
        start_seen = true;
        if (board.player.X != x || board.player.Y != y) Finding("the player is not on the start cell");
        if (map.Tiles.At(x, y) != TileFloor) Finding("the start cell is not floor once loaded");
      } else if (map.Tiles.At(x, y) != board::TileOfFileValue(*value)) {
        Finding("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") loads as another tile");
      }
    }
  }
  if (start_seen != board.has_start) Finding("the loader and the source disagree about the start");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  levels::LevelSource source;
  try {
    source = levels::ParseSource(text, kFile);
  } catch (const levels::SourceError& error) {
    ExpectPlacedError(error.what(), text, kFile);
    return 0;
  }
  try {
    const levels::LoadedBoard board = levels::LoadBoard(levels::MapFileBytes(source), kFile);
    ExpectSameBoard(source, board);
    const std::string shown = levels::FormatSource(levels::SourceFromBoard(board, "fuzz.map"));
    const levels::LevelSource again = levels::ParseSource(shown, "shown.lvl");
    if (again.rows != source.rows) Finding("show does not give the same rows back");
  } catch (const std::exception& error) {
    Finding(std::string("a parsed source fails later: ") + error.what());
  }
  return 0;
}
