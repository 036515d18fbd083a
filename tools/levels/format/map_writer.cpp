// The level file writer.
#include "map_writer.h"

#include <fstream>

#include "board/cell_alphabet.h"
#include "platform/files/little_endian.h"

namespace levels {

using platform::AppendInt;

std::vector<std::uint8_t> MapFileBytes(const LevelSource& source) {
  std::vector<std::uint8_t> bytes;
  AppendInt(bytes, kMapMagic);
  AppendInt(bytes, kMapFormatVersion);
  AppendInt(bytes, source.Columns());
  AppendInt(bytes, source.Rows());
  // Columns outside, rows inside: a source of two rows writes both cells of column 0 before any of
  // column 1. Each row must hold at least Columns() characters, as the indexing is unchecked.
  for (int x = 0; x < source.Columns(); ++x) {
    for (const std::string& row : source.rows) {
      // The parser let only cell characters through.
      AppendInt(bytes, board::FileValueOf(row[static_cast<std::size_t>(x)]).value_or(0));
    }
  }
  return bytes;
}

Problem WriteMapFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A failed open, write or close leaves its mark on the stream, so one test after close covers
  // all three.
  if (!out) return path + ": cannot write the file";
  return std::nullopt;
}

}  // namespace levels
