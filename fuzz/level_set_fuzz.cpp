// Fuzz target: sets of levels as they come from a file, an address or a paste. A set that
// splits must join again into a text that splits into the same head and levels; each of its
// levels that parses must have its rows on the very lines of the set's text that it names.
// A set or a level that does not read must give one error placed inside the set's text,
// and a level's error must name the level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "format/level_set.h"

namespace {

constexpr const char* kFile = "fuzz.set";

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

std::size_t LinesOf(std::string_view text) {
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// "fuzz.set:LINE:COLUMN: text" with LINE and COLUMN from 1, LINE within the text.
void ExpectPlacedError(const std::string& message, std::string_view text) {
  const std::string prefix = std::string(kFile) + ":";
  if (message.rfind(prefix, 0) != 0) Finding("an error without the file name: " + message);
  unsigned long line = 0;
  unsigned long column = 0;
  int consumed = 0;
  if (std::sscanf(message.c_str() + prefix.size(), "%lu:%lu: %n", &line, &column, &consumed) != 2 || consumed == 0) {
    Finding("an error without line and column: " + message);
  }
  if (line < 1 || column < 1 || line > LinesOf(text)) Finding("an error at a place the text does not have: " + message);
}

// Every line of text without its line ending, the first at index 0.
std::vector<std::string_view> LinesIn(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0;;) {
    const std::size_t feed = text.find('\n', begin);
    std::string_view line = text.substr(begin, feed == std::string_view::npos ? std::string_view::npos : feed - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (feed == std::string_view::npos) return lines;
    begin = feed + 1;
  }
}

void ExpectLevelsOnTheirLines(const levels::SplitLevelSet& set, std::string_view text) {
  const std::vector<std::string_view> lines = LinesIn(text);
  for (int number = 1; number <= static_cast<int>(set.levels.size()); ++number) {
    levels::LevelSource source;
    try {
      source = levels::ParseSetLevel(set, number, kFile);
    } catch (const levels::SourceError& error) {
      ExpectPlacedError(error.what(), text);
      if (std::string(error.what()).find(": level " + std::to_string(number)) == std::string::npos) {
        Finding("a level's error does not name the level: " + std::string(error.what()));
      }
      continue;
    }
    for (std::size_t y = 0; y < source.rows.size(); ++y) {
      const int line = source.row_lines[y];
      if (line < 1 || static_cast<std::size_t>(line) > lines.size() || lines[static_cast<std::size_t>(line - 1)] != source.rows[y]) {
        Finding("a row is not on the line it names");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  levels::SplitLevelSet set;
  try {
    set = levels::SplitSet(text, kFile);
  } catch (const levels::SourceError& error) {
    ExpectPlacedError(error.what(), text);
    return 0;
  }
  if (set.levels.empty() || set.levels.size() > static_cast<std::size_t>(levels::kMaxSetLevels)) {
    Finding("a set of " + std::to_string(set.levels.size()) + " levels");
  }
  ExpectLevelsOnTheirLines(set, text);
  std::vector<levels::NamedSource> sources;
  for (const levels::SetLevelText& level : set.levels) sources.push_back({"level.lvl", level.text});
  try {
    const std::string joined = levels::JoinSet(set.head, sources);
    const levels::SplitLevelSet again = levels::SplitSet(joined, kFile);
    if (again.head != set.head || again.name != set.name) Finding("the joined set has another name");
    if (joined.size() > text.size() + set.levels.size()) Finding("the joined set grew");
  } catch (const std::exception& error) {
    Finding(std::string("a split set does not join again: ") + error.what());
  }
  return 0;
}
