// Sets of levels: the text split at its "---" lines and joined again, byte for byte, with
// every mistake placed in the set's text and naming its level.
#include "level_set.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "map_loader.h"

namespace levels {
namespace {

// Takes the text of a set apart and puts it together. To split, ReadHead takes the name's line and
// SplitLevels cuts the rest at separators without parsing it; ParseSetLevel then hands one level
// to ParseSource and moves the line numbers into the set's text. To join, JoinSet checks and
// appends the sources, then splits the result again to compare. Both ways find lines through
// LineAt, so they agree on where a level ends.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTitleKey = "title:";

const std::string kSetBound = "a set of " + std::to_string(kMaxSetLevels) + " levels";

// One line of a text: where it begins and ends, and what it holds without its line ending.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // past its line break, or the end of the text
  std::string_view content;
};

// The line that begins at begin; the text must reach begin.
Line LineAt(std::string_view text, std::size_t begin) {
  // A last line without a line feed runs to the end of the text. For "ab\r\ncd" and begin 0, feed
  // is 3, end is 4 and content is "ab".
  const std::size_t feed = text.find('\n', begin);
  Line line{begin, feed == std::string_view::npos ? text.size() : feed + 1, {}};
  line.content = text.substr(begin, (feed == std::string_view::npos ? text.size() : feed) - begin);
  if (!line.content.empty() && line.content.back() == '\r') line.content.remove_suffix(1);
  return line;
}

// The result is a view into the same characters; ReadHead relies on that when it subtracts the
// data pointers to count the blanks in front.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The length of the name's line at the start of text ("set: NAME" after a byte order mark
// an editor may put first), or 0 when the text does not begin with one. name gets the name,
// checked as plain text.
std::size_t ReadHead(std::string_view text, const std::string& file, std::string& name) {
  const std::size_t mark = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  if (!text.substr(mark).starts_with(kSetNameKey)) return 0;
  const Line line = LineAt(text, 0);
  const std::size_t after_key = mark + kSetNameKey.size();
  const std::string_view value = line.content.substr(after_key - line.begin);
  const std::string_view trimmed = Trimmed(value);
  // The column leaves out the byte order mark. For "set: Caves" after_key is 4 and one blank is
  // skipped, so the name is at column 6; with the mark after_key is 7, and taking off 3 gives 6
  // again.
  const int column = static_cast<int>(after_key + (trimmed.data() - value.data()) - mark) + 1;
  if (trimmed.empty()) throw SourceError(file, 1, column, "the set's name is empty");
  CheckPlainText(trimmed, file, 1, column, "set's name");
  name = trimmed;
  return line.end;
}

// 'level N "title": ' for a level that may not parse.
std::string LevelLabel(int number, std::string_view text) {
  const std::optional<std::string> title = ScannedTitle(text);
  return "level " + std::to_string(number) + (title ? " \"" + *title + "\": " : ": ");
}

// The shift rounds down to whole megabytes: kMaxSetBytes is 255 times 256 KB, or 63.75 MB, and is
// shown as 63.
std::string TooLong(std::size_t bound, const std::string& what) {
  return "holds more than " + std::to_string(bound >> 20) + " MB, far more than " + what;
}

// Splits the levels off the text after the head, which takes its first `line` - 1 lines.
void SplitLevels(std::string_view text, std::size_t begin, int line, const std::string& file, SplitLevelSet& set) {
  std::size_t level_begin = begin;
  int level_line = line;
  // Closes the level that runs from level_begin to end. separator_line is the line of the '---'
  // that ends it, or 0 at the end of the text.
  const auto finish = [&](std::size_t end, int separator_line) {
    const int number = static_cast<int>(set.levels.size()) + 1;
    if (number > kMaxSetLevels) {
      throw SourceError(file, level_line, 1, "a level past the " + std::to_string(kMaxSetLevels) +
                                                 "th; a set holds at most " + std::to_string(kMaxSetLevels) +
                                                 " levels, as the game counts them in a byte");
    }
    if (end == level_begin) {
      if (number == 1) {
        throw SourceError(file, separator_line > 0 ? separator_line : std::max(1, level_line - 1), 1,
                          "level 1 is empty; a set holds 1 to " + std::to_string(kMaxSetLevels) + " level sources");
      }
      throw SourceError(file, level_line - 1, 1, "no level follows this '---'; a level source comes after each");
    }
    if (end - level_begin > kMaxSourceBytes) {
      throw SourceError(file, level_line, 1, "level " + std::to_string(number) + " " + TooLong(kMaxSourceBytes, "any level source"));
    }
    set.levels.push_back({std::string(text.substr(level_begin, end - level_begin)), level_line});
  };
  while (begin < text.size()) {
    const Line current = LineAt(text, begin);
    // The whole line must be the separator: a blank before or after the dashes makes it part of
    // the level.
    if (current.content == kSetSeparator) {
      finish(current.begin, line);
      level_begin = current.end;
      level_line = line + 1;
    }
    begin = current.end;
    ++line;
  }
  // The last level has no separator after it, so a text that ends with a '---' line fails here
  // with an empty level.
  finish(text.size(), 0);
}

// One more than the line feeds, which is the last line's number when no line feed ends the text.
int LinesOf(std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// Why a source cannot go into a set at its place, or nothing.
void CheckJoinable(const NamedSource& source, bool last, bool first_without_head) {
  const std::string_view text = source.text;
  if (text.empty()) throw SourceError(source.file, 1, 1, "the source is empty, and a set holds no empty level");
  if (text.size() > kMaxSourceBytes) throw SourceError(source.file, 0, 0, TooLong(kMaxSourceBytes, "any level source"));
  std::string ignored;
  // Without a head, the first source starts the set's text, where ReadHead would take its 'set:'
  // line away from the level.
  if (first_without_head && ReadHead(text, source.file, ignored) > 0) {
    throw SourceError(source.file, 1, 1, "a first line 'set:' would be read as the set's name");
  }
  int number = 1;
  Line line;
  for (std::size_t begin = 0; begin < text.size(); begin = line.end, ++number) {
    line = LineAt(text, begin);
    if (line.content == kSetSeparator) {
      throw SourceError(source.file, number, 1,
                        "a line holding only '---' parts the levels of a set, so this source cannot go into one");
    }
  }
  // line still holds the last line, as the text is not empty and the loop ran. Without the line
  // break the dashes would join that line, as in "####---", and separate nothing.
  if (!last && text.back() != '\n') {
    throw SourceError(source.file, LinesOf(text), static_cast<int>(line.content.size()) + 1,
                      "no line break ends the last line, so no '---' can follow it in a set; end the file with one");
  }
}

}  // namespace

// Looks for the key at the start of a line and needs no valid source. A title that is there but
// empty gives an empty string, not nullopt.
std::optional<std::string> ScannedTitle(std::string_view text) {
  for (std::size_t begin = 0; begin < text.size();) {
    const Line line = LineAt(text, begin);
    std::string_view content = line.content;
    if (begin == 0 && content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    if (content.starts_with(kTitleKey)) {
      std::string title(Trimmed(content.substr(kTitleKey.size())));
      for (char& c : title) {
        // The cast matters where char is signed: the bytes of UTF-8 letters would be negative
        // there and turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
      }
      return title;
    }
    begin = line.end;
  }
  return std::nullopt;
}

SplitLevelSet SplitSet(std::string_view text, const std::string& file) {
  if (text.size() > kMaxSetBytes) throw SourceError(file, 0, 0, TooLong(kMaxSetBytes, kSetBound));
  SplitLevelSet set;
  const std::size_t head = ReadHead(text, file, set.name);
  set.head = text.substr(0, head);
  SplitLevels(text, head, head > 0 ? 2 : 1, file, set);
  return set;
}

LevelSource ParseSetLevel(const SplitLevelSet& set, int number, const std::string& file) {
  const SetLevelText& level = set.levels.at(static_cast<std::size_t>(number - 1));
  const int shift = level.first_line - 1;
  LevelSource source;
  try {
    source = ParseSource(level.text, file);
  } catch (const SourceError& error) {
    throw SourceError(file, error.Line() + shift, error.Column(), LevelLabel(number, level.text) + error.Text());
  }
  for (int& line : source.row_lines) line += shift;
  // 0 means the level has no solution, so it must stay 0.
  if (source.solution_line > 0) source.solution_line += shift;
  source.set_level = number;
  return source;
}

LevelSet ParseSet(std::string_view text, const std::string& file) {
  const SplitLevelSet split = SplitSet(text, file);
  LevelSet set{split.name, {}};
  for (int number = 1; number <= static_cast<int>(split.levels.size()); ++number) {
    set.levels.push_back(ParseSetLevel(split, number, file));
  }
  return set;
}

std::string ReadSetText(const std::string& path) { return ReadBoundedText(path, kMaxSetBytes, kSetBound); }

SplitLevelSet ReadSetFile(const std::string& path) { return SplitSet(ReadSetText(path), path); }

std::string SetHead(std::string_view name, const std::string& where) {
  const std::string head = std::string(kSetNameKey) + " " + std::string(name) + "\n";
  // ReadHead looks at the first line alone and would accept the part before a line break as the
  // name.
  if (name.find('\n') != std::string_view::npos) {
    throw SourceError(where, 0, 0, "the set's name must stay on one line");
  }
  std::string read;
  ReadHead(head, where, read);
  return head;
}

std::string JoinSet(std::string_view head, const std::vector<NamedSource>& sources) {
  const std::string set_file = "the set";
  if (sources.empty() || sources.size() > static_cast<std::size_t>(kMaxSetLevels)) {
    throw SourceError(set_file, 0, 0, "a set holds 1 to " + std::to_string(kMaxSetLevels) + " levels, not " +
                                          std::to_string(sources.size()));
  }
  std::string ignored;
  // ReadHead's length falls short of head when more lines follow, but equals it when the line
  // break is missing, so the last character is tested too.
  if (!head.empty() && (ReadHead(head, set_file, ignored) != head.size() || head.back() != '\n')) {
    throw SourceError(set_file, 1, 1, "the head of a set is one line 'set: NAME' and its line break");
  }
  std::string text(head);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const bool last = i + 1 == sources.size();
    CheckJoinable(sources[i], last, i == 0 && head.empty());
    if (sources[i].text.size() > kMaxSetBytes - text.size()) {
      throw SourceError(set_file, 0, 0, "would hold more than " + std::to_string(kMaxSetBytes >> 20) +
                                            " MB, far more than " + kSetBound);
    }
    text += sources[i].text;
    // Nothing follows the last source: a '---' there would announce a level that does not come.
    if (!last) text.append(kSetSeparator).append(sources[i].text.ends_with("\r\n") ? "\r\n" : "\n");
  }
  // The promise of the round trip, held to here rather than hoped for.
  const SplitLevelSet again = SplitSet(text, set_file);
  bool same = again.head == head && again.levels.size() == sources.size();
  for (std::size_t i = 0; same && i < sources.size(); ++i) same = again.levels[i].text == sources[i].text;
  // A mismatch would be a mistake in this code, not in a source, hence no SourceError.
  if (!same) throw std::logic_error("a joined set does not split into its sources again");
  return text;
}

bool IsSetFileName(const std::string& path) { return HasExtension(path, kSetExtension); }

}  // namespace levels
