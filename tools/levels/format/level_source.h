// A level as its designer writes it: a few header lines and a picture of the board, one
// character per cell. The parser names the file, line and column of every mistake.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// The largest board a level file can describe: the counts are bytes, 0 meaning 256.
inline constexpr int kMaxBoardSide = 256;
// The most moves a par can hold: the game counts moves in 16 bits.
inline constexpr int kMaxPar = 65535;

inline constexpr char kCommentChar = ';';

// The longest source file read: a 256 x 256 board takes 66 KB, so this leaves room for any
// amount of comments a person writes, and keeps a huge or endless file from filling memory.
inline constexpr std::size_t kMaxSourceBytes = std::size_t{16} << 20;

struct LevelSource {
  std::string file;                     // the name used in messages
  std::string title;
  std::optional<int> par;               // fewest moves, as the designer recorded it
  std::optional<std::string> solution;  // arrow letters L R U D, spaces removed
  int solution_line = 0;                // where the solution was written, for messages
  std::vector<std::string> rows;        // the board, top row first
  std::vector<int> row_lines;           // the source line of each row
  // Its number when the source is a level of a set (see level_set.h), else 0; its lines
  // are then those of the set's text, and messages name the level after the place.
  int set_level = 0;

  // The board's size, from its rows; every command that builds or checks reads it.
  int Columns() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Rows() const { return static_cast<int>(rows.size()); }
  // "file:line:column" of the cell in column x, row y (both from 0), for messages.
  std::string Where(int x, int y) const;
  // For a level of a set, 'level N "title": ' to follow a place in a message; else empty.
  std::string InSet() const;
};

// A mistake in a source, located to the character. what() reads "file:line:column: text",
// or "file: text" for line 0, a file that cannot be read.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, int column, const std::string& text);

  // Where the mistake is, for a caller that shows it in its own words (the designer's
  // page); 0 when the file could not be read at all.
  int Line() const { return line_; }
  int Column() const { return column_; }
  // The mistake without its place, for a caller that places it anew (a level of a set).
  const std::string& Text() const { return text_; }

 private:
  int line_;
  int column_;
  std::string text_;
};

// Reads a whole source. file is only used in messages. Throws SourceError at the first
// mistake. Called by every command that takes a source.
LevelSource ParseSource(std::string_view text, const std::string& file);

// Reads a source file from disk; a file that cannot be read, or one longer than
// kMaxSourceBytes, is a SourceError at line 0.
LevelSource ReadSourceFile(const std::string& path);

// The bytes of a text file of at most most_bytes, refused unread when it is longer: a
// SourceError at line 0 that says "holds more than N MB, far more than <what>". Called
// for sources and for sets of them.
std::string ReadBoundedText(const std::string& path, std::size_t most_bytes, const std::string& what);

// Throws SourceError at the offending byte (text starts at file:line:column) when text is
// not plain UTF-8 without control characters, the tab aside; noun names it ("title").
// Called for a level's title and a set's name, both printed and drawn as they stand.
void CheckPlainText(std::string_view text, const std::string& file, int line, int column, const std::string& noun);

}  // namespace levels
