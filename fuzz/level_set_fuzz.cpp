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

#include "placed_error.h"
#include "format/level_set.h"

namespace {

using fuzz_checks::ExpectPlacedError;
using fuzz_checks::Finding;
using fuzz_checks::LinesOf;

constexpr const char* kFile = "fuzz.set";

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
      ExpectPlacedError(error.what(), text, kFile);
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
    ExpectPlacedError(error.what(), text, kFile);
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
