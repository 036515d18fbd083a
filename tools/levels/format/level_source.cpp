// The source parser: header lines, comments and the board picture, checked as they are read.
#include "level_source.h"

#include <algorithm>
#include <cstdio>

#include "board/cell_alphabet.h"
#include "platform/files/regular_file.h"
#include "move_letters.h"

namespace levels {
namespace {

// Turns a level's text into a LevelSource, or throws at the first mistake. Parser cuts the text
// into numbered lines and sorts them into comments, blanks, headers and rows; Header and Row check
// their line and store it in source_, and Finish tests what can be known at the end alone. What
// earlier lines settled is kept in Parser's members, so the order of lines matters.
// ReadBoundedText puts a size limit before all this for files from disk.
constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kParKey = "par";
constexpr std::string_view kSolutionKey = "solution";
// Editors may put this mark before the first line; compilers skip it, and so does the parser.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDelete = 0x7F;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (!IsSpace(c)) return false;
  }
  return true;
}

// Blanks may come before the ';', but after other characters it begins no comment: in a title it
// is part of the title.
bool IsComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == kCommentChar;
}

// The position of the colon when the line is a header ("word: value"), else npos. No cell
// character is a colon, so a header can never be mistaken for a row.
std::size_t HeaderColon(std::string_view line) {
  // The letters must start the line and touch the colon: "par: 12" gives 3, while " par: 12" gives
  // npos and is then refused as a row that begins with a blank.
  std::size_t i = 0;
  while (i < line.size() && IsLetter(line[i])) ++i;
  return (i > 0 && i < line.size() && line[i] == ':') ? i : std::string_view::npos;
}

// A character as a message shows it: printable ones quoted, others by their byte value.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The length of the well-formed UTF-8 sequence that starts text, or 0 when it is not one:
// no stray continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  // text must not be empty, as its first byte is read at once. The bytes E2 82 AC give 3; ED A0 80
  // give 0, since after ED the second byte may go up to 9F.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range the second byte must lie in
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // The length is compared first, so a sequence cut off at the end of the text is not read past
  // it.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// Reads one text in a single pass. Run moves source_ out at the end, so another text needs a new
// Parser.
class Parser {
 public:
  explicit Parser(const std::string& file) { source_.file = file; }

  LevelSource Run(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
      std::size_t end = text.find('\n', begin);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(begin, end - begin);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++number;
      // One carriage return at the line's end is already gone, so this one stands inside: "ab\rcd"
      // fails at column 3.
      if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos) {
        Fail(number, static_cast<int>(cr) + 1,
             "a carriage return inside a line; lines end with a line feed (or carriage return and line feed), "
             "not with a carriage return alone");
      }
      Line(line, number);
      begin = end + 1;
    }
    Finish(number);
    return std::move(source_);
  }

 private:
  [[noreturn]] void Fail(int line, int column, const std::string& text) const {
    throw SourceError(source_.file, line, column, text);
  }

  // A comment may stand between two rows, but a blank line ends the board. The first blank line
  // after a row is remembered and becomes a mistake once another row follows; blank lines at the
  // end do no harm.
  void Line(std::string_view line, int number) {
    if (IsComment(line)) return;
    if (IsBlank(line)) {
      if (!source_.rows.empty() && blank_after_board_ == 0) blank_after_board_ = number;
      return;
    }
    const std::size_t colon = HeaderColon(line);
    if (colon != std::string_view::npos) {
      if (!source_.rows.empty()) Fail(number, 1, "header after the board; headers come first");
      // colon counts from 0 and columns from 1, so the character after the colon is at colon + 2:
      // 5 for "par: 12". Header then moves past the blank to 6.
      Header(line.substr(0, colon), line.substr(colon + 1), number, static_cast<int>(colon) + 2);
      return;
    }
    if (blank_after_board_ != 0) {
      Fail(number, 1, "the board continues after the blank line " + std::to_string(blank_after_board_) +
                          "; a board is one block of rows");
    }
    Row(line, number);
  }

  void Header(std::string_view key, std::string_view value, int line, int value_column) {
    while (!value.empty() && IsSpace(value.front())) {
      value.remove_prefix(1);
      ++value_column;
    }
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    if (key == kTitleKey) {
      // The repeat is tested before the value, so a second header is reported as such even when
      // its value is bad too.
      Once(seen_title_, key, line);
      if (value.empty()) Fail(line, value_column, "the title is empty");
      CheckPlainText(value, source_.file, line, value_column, "title");
      source_.title = value;
    } else if (key == kParKey) {
      Once(seen_par_, key, line);
      source_.par = Par(value, line, value_column);
    } else if (key == kSolutionKey) {
      Once(seen_solution_, key, line);
      source_.solution = Moves(value, line, value_column);
      source_.solution_line = line;
    } else {
      Fail(line, 1, "unknown header '" + std::string(key) + ":'; the headers are title:, par: and solution:");
    }
  }

  void Once(bool& seen, std::string_view key, int line) const {
    if (seen) Fail(line, 1, "a second '" + std::string(key) + ":' header");
    seen = true;
  }

  int Par(std::string_view value, int line, int column) const {
    const std::string bad = "par must be a whole number of moves from 1 to " + std::to_string(kMaxPar);
    if (value.empty()) Fail(line, column, bad + ", but it is empty");
    long par = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const char c = value[i];
      if (c < '0' || c > '9') Fail(line, column + static_cast<int>(i), bad + ", not '" + std::string(value) + "'");
      par = par * 10 + (c - '0');
      // Testing after every digit keeps the next step from overflowing: par is at most 65535 when
      // it is multiplied again. "70000" fails at its fifth digit.
      if (par > kMaxPar) Fail(line, column, bad + ", not " + std::string(value));
    }
    // Tested after the loop because leading zeros are allowed: "007" is 7.
    if (par == 0) Fail(line, column, bad + ", not 0");
    return static_cast<int>(par);
  }

  std::string Moves(std::string_view value, int line, int column) const {
    std::string moves;
    // i counts places in the value, blanks included, so a wrong letter is reported where it
    // stands. "L R U" is stored as "LRU".
    for (std::size_t i = 0; i < value.size(); ++i) {
      const char c = value[i];
      if (IsSpace(c)) continue;
      if (!MoveOf(c)) {
        Fail(line, column + static_cast<int>(i),
             Shown(c) + " is no move; moves are the letters L, R, U and D");
      }
      moves += c;
    }
    if (moves.empty()) Fail(line, column, "the solution is empty");
    return moves;
  }

  void Row(std::string_view line, int number) {
    if (source_.Rows() == kMaxBoardSide) {
      Fail(number, 1, "more than " + std::to_string(kMaxBoardSide) + " rows; a level file holds at most that many");
    }
    // The first row sets the width that later rows must have.
    const std::size_t width = source_.rows.empty() ? line.size() : source_.rows.front().size();
    for (std::size_t i = 0; i < line.size(); ++i) {
      const int column = static_cast<int>(i) + 1;
      // The limit is tested on the way, so a mistake in the first 256 cells is reported before the
      // row's length.
      if (i == static_cast<std::size_t>(kMaxBoardSide)) {
        Fail(number, column, "more than " + std::to_string(kMaxBoardSide) + " columns; a level file holds at most that many");
      }
      const char c = line[i];
      if (IsSpace(c)) Fail(number, column, "a blank is no cell; floor is '.'");
      if (!board::FileValueOf(c)) {
        Fail(number, column, "unknown cell " + Shown(c) + "; the cells are # . @ > / \\ r b g y R B G Y");
      }
      if (c == board::kStartChar) Start(column, number);
    }
    // The column is just past the shorter row: against a first row of 7 cells, a row of 5 fails at
    // column 6 and a row of 9 at column 8.
    if (line.size() != width) {
      Fail(number, static_cast<int>(std::min(line.size(), width)) + 1,
           "this row has " + std::to_string(line.size()) + " cells, the first row has " + std::to_string(width));
    }
    // Both lists grow together, so row_lines[y] is the line of rows[y], as Where expects.
    source_.rows.emplace_back(line);
    source_.row_lines.push_back(number);
  }

  // Lines count from 1, so 0 in start_line_ can mean that no start cell has been seen.
  void Start(int column, int line) {
    if (start_line_ != 0) {
      Fail(line, column, "a second start cell; the first is at line " + std::to_string(start_line_) + ", column " +
                             std::to_string(start_column_));
    }
    start_line_ = line;
    start_column_ = column;
  }

  // A missing title belongs to no line and is placed at the start of the file; par and solution
  // may be missing.
  void Finish(int last_line) const {
    if (source_.rows.empty()) Fail(last_line, 1, "no board; a level needs at least one row of cells");
    if (!seen_title_) Fail(1, 1, "missing header 'title:'");
  }

  LevelSource source_;
  bool seen_title_ = false;
  bool seen_par_ = false;
  bool seen_solution_ = false;
  // The number of the first blank line after a row, or 0 while there is none.
  int blank_after_board_ = 0;
  int start_line_ = 0;
  int start_column_ = 0;
};

}  // namespace

// Columns count bytes, not characters: after a two-byte letter the next column is two higher.
void CheckPlainText(std::string_view text, const std::string& file, int line, int column, const std::string& noun) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const int at = column + static_cast<int>(i);
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == kDelete) {
      throw SourceError(file, line, at,
                        "the " + noun + " holds the control character " + Shown(c) + "; a " + noun + " is plain text");
    }
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) throw SourceError(file, line, at, "the " + noun + " holds " + Shown(c) + ", which is not UTF-8 text");
    i += length;
  }
}

SourceError::SourceError(const std::string& file, int line, int column, const std::string& text)
    : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + text
                                  : file + ": " + text),
      line_(line),
      column_(line > 0 ? column : 0),
      text_(text) {}

std::string LevelSource::Where(int x, int y) const {
  const int line = (y >= 0 && y < static_cast<int>(row_lines.size())) ? row_lines[static_cast<std::size_t>(y)] : 0;
  return file + ":" + std::to_string(line) + ":" + std::to_string(x + 1);
}

std::string LevelSource::InSet() const {
  return set_level == 0 ? std::string() : "level " + std::to_string(set_level) + " \"" + title + "\": ";
}

LevelSource ParseSource(std::string_view text, const std::string& file) { return Parser(file).Run(text); }

LevelSource ReadSourceFile(const std::string& path) {
  return ParseSource(ReadBoundedText(path, kMaxSourceBytes, "any level source"), path);
}

std::string ReadBoundedText(const std::string& path, std::size_t most_bytes, const std::string& what) {
  platform::OpenedFile opened = platform::OpenRegularFile(path);
  if (!opened.file) throw SourceError(path, 0, 0, platform::RefusalText(opened.refusal));
  const std::string too_long =
      "holds more than " + std::to_string(most_bytes >> 20) + " MB, far more than " + what + "; it is not read";
  if (opened.length > most_bytes) throw SourceError(path, 0, 0, too_long);
  // Read in blocks rather than by the length at open: the file may grow meanwhile.
  std::string text;
  text.reserve(static_cast<std::size_t>(opened.length));
  char block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, opened.file.get())) > 0) {
    // Holds the limit for a file that has grown since it was opened. The subtraction cannot wrap,
    // as text never holds more than most_bytes; a file of exactly that length is read.
    if (got > most_bytes - text.size()) throw SourceError(path, 0, 0, too_long);
    text.append(block, got);
  }
  // fread returns 0 both at the end and on an error; without this test a failed read would pass as
  // a shorter file.
  if (std::ferror(opened.file.get())) throw SourceError(path, 0, 0, "cannot read the file");
  return text;
}

}  // namespace levels
