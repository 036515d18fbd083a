// Loading through board::ReadLevel, so the tool sees every board exactly as the game does.
#include "map_loader.h"

#include <algorithm>

#include "board/level_file.h"
#include "board/cell_alphabet.h"
#include "map_writer.h"
#include "platform/faults/errors.h"
#include "platform/files/little_endian.h"
#include "platform/files/regular_file.h"

namespace levels {
namespace {

// Must stay in lower case, because HasExtension folds only the path's letters before comparing.
constexpr std::string_view kMapExtension = ".map";

// Level file bytes held in memory, read with the file stream's rules: whole integers only,
// Eof exactly after the last byte.
class MemoryStream final : public platform::Stream {
 public:
  // Keeps a reference, not a copy, so the vector must outlive the stream and stay unchanged while
  // it is read.
  explicit MemoryStream(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  std::int32_t ReadInt() override {
    // read_ never passes the size, so the subtraction cannot wrap. A tail too short for an integer
    // is used up before the throw, so Eof answers 1 afterwards.
    if (bytes_.size() - read_ < platform::kIntBytes) {
      read_ = bytes_.size();
      throw platform::StreamReadError();
    }
    const std::int32_t value = platform::DecodeInt(&bytes_[read_]);
    read_ += platform::kIntBytes;
    return value;
  }
  int Eof() const override { return read_ >= bytes_.size() ? 1 : 0; }
  void Close() override {}

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t read_ = 0;
};

// Another stream, read through, keeping a copy of every integer it gave.
class RecordingStream final : public platform::Stream {
 public:
  RecordingStream(platform::Stream& read, std::vector<std::uint8_t>& record) : read_(read), record_(record) {}

  // Reads before it appends, so a read that throws leaves nothing of the broken integer in the
  // record.
  std::int32_t ReadInt() override {
    const std::int32_t value = read_.ReadInt();
    platform::AppendInt(record_, value);
    return value;
  }
  int Eof() const override { return read_.Eof(); }
  void Close() override { read_.Close(); }

 private:
  platform::Stream& read_;
  std::vector<std::uint8_t>& record_;
};

LoadedBoard Load(platform::Stream& stream, const std::string& name) {
  LoadedBoard board;
  // Runs during ReadLevel; a later start cell overwrites the position of an earlier one, and
  // has_start stays false if it is never called.
  const auto on_start = [&board](std::uint8_t x, std::uint8_t y) {
    player::PlaceOnStart(board.player, x, y);
    board.has_start = true;
  };
  // A short file shows itself in two ways, a false result between integers or an exception inside
  // one; both leave here as LevelFileError, with the name in front.
  try {
    if (!board::ReadLevel(stream, board.map, on_start)) {
      throw LevelFileError(name + ": the file ends before its last cell; the game would not load it");
    }
  } catch (const platform::StreamReadError& error) {
    throw LevelFileError(name + ": the file ends inside an integer; the game would stop with \"" +
                         error.what() + "\"");
  }
  return board;
}

}  // namespace

LoadedBoard LoadBoard(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  MemoryStream stream(bytes);
  return Load(stream, name);
}

LoadedBoard LoadMapFile(const std::string& path, std::vector<std::uint8_t>* read_bytes) {
  const std::unique_ptr<platform::Stream> stream = platform::OpenForReading(path);
  if (!stream) {
    // The game's opener only says no; asking again, which never blocks either, says why.
    throw LevelFileError(path + ": " + platform::RefusalText(platform::OpenRegularFile(path).refusal));
  }
  if (read_bytes == nullptr) return Load(*stream, path);
  // Cleared first, so a reused vector holds this file alone. If loading throws, it keeps the
  // integers read up to that point.
  read_bytes->clear();
  RecordingStream recording(*stream, *read_bytes);
  return Load(recording, path);
}

LoadedBoard LoadSource(const LevelSource& source) { return LoadBoard(MapFileBytes(source), source.file); }

LevelSource SourceFromBoard(const LoadedBoard& board, const std::string& title) {
  const TGameMap& map = board.map;
  LevelSource source;
  source.file = title;
  source.title = title;
  // Width and Height are the last indices, not counts, hence <=: a map whose Width is 9 gives rows
  // of ten characters.
  for (int y = 0; y <= map.Height; ++y) {
    std::string row;
    for (int x = 0; x <= map.Width; ++x) {
      const std::optional<char> cell = board::CellCharOf(map.Tiles.At(x, y));
      if (!cell) {
        throw LevelFileError(title + ": column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1) +
                             " holds tile code " + std::to_string(map.Tiles.At(x, y)) +
                             ", which no source character gives");
      }
      row += *cell;
    }
    source.rows.push_back(row);
    // No source text lies behind these rows, so each takes its own number, from 1, as its line.
    source.row_lines.push_back(y + 1);
  }
  // Waits until every row exists, then writes over the character the tile gave. Y picks the row
  // and X the column.
  if (board.has_start) source.rows[board.player.Y][board.player.X] = board::kStartChar;
  return source;
}

bool HasExtension(const std::string& path, std::string_view extension) {
  // Without this check the start position below would wrap round for a path shorter than the
  // extension.
  if (path.size() < extension.size()) return false;
  const std::string_view end = std::string_view(path).substr(path.size() - extension.size());
  // Folds ASCII letters only, whatever the locale: 'M' becomes 'm', so "UPPER.MAP" matches ".map".
  return std::equal(end.begin(), end.end(), extension.begin(), [](char c, char lower) {
    return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
  });
}

bool IsMapFileName(const std::string& path) { return HasExtension(path, kMapExtension); }

}  // namespace levels
