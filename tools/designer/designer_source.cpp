// Sources and level files for the page: parsing, writing, building and reading back, and
// how much of a file the page reads at all.
#include <string>

#include "designer_api.h"
#include "format/level_set.h"
#include "format/level_source.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "format/source_writer.h"
#include "module_calls.h"
#include "platform/files/little_endian.h"

namespace designer {
namespace {

// The name the tool's messages give the level being drawn.
constexpr const char* kFileName = "level.lvl";
// The integers before the cells in a level file.
constexpr std::size_t kHeaderInts = 4;

std::string answer;
// Filled through WithLength by designer_map. It sits at namespace scope so that the storage
// outlasts the call that fills it.
std::vector<std::uint8_t> map_bytes;

// ParseSource is the first statement in the try, so when it throws, the text holds nothing but the
// opening brace and the catch can write a complete refusal after it. Moving a key ahead of the
// parse would leave both answers mixed in one object.
std::string Parsed(std::string_view text) {
  JsonText json;
  json.Raw("{");
  try {
    const levels::LevelSource source = levels::ParseSource(text, kFileName);
    json.Key("ok").Bool(true).Key("title").String(source.title).Key("par");
    // An absent par or solution is written as null rather than left out, so a successful answer
    // has the same keys whatever the source states.
    if (source.par) {
      json.Integer(*source.par);
    } else {
      json.Raw("null");
    }
    json.Key("solution");
    if (source.solution) {
      json.String(*source.solution);
    } else {
      json.Raw("null");
    }
    json.Key("rows").Raw("[");
    for (const std::string& row : source.rows) json.Next().String(row);
    json.Raw("]");
  } catch (const levels::SourceError& error) {
    json.Key("ok").Bool(false).Key("message").String(error.what()).Key("text").String(error.Text());
    json.Key("line").Integer(error.Line()).Key("column").Integer(error.Column());
  }
  json.Raw("}");
  return json.Text();
}

}  // namespace
}  // namespace designer

using designer::answer;

extern "C" const char* designer_limits() {
  return designer::Answer(answer, [] {
    // All the game's loader reads of any level file: the header and 256 x 256 cells.
    constexpr std::size_t kSides = levels::kMaxBoardSide;
    // The sides are std::size_t, so the product is computed in that type: with 256 a side, 4 +
    // 65536 = 65540 integers, times the bytes of one.
    constexpr std::size_t kLargestMap = (designer::kHeaderInts + kSides * kSides) * platform::kIntBytes;
    designer::JsonText json;
    json.Raw("{").Key("largest_source").Integer(static_cast<long long>(levels::kMaxSourceBytes));
    json.Key("largest_map").Integer(static_cast<long long>(kLargestMap));
    json.Key("largest_set").Integer(static_cast<long long>(levels::kMaxSetBytes)).Raw("}");
    return json.Text();
  });
}

extern "C" const char* designer_parse(const char* text, int length) {
  return designer::Answer(answer, [&] { return designer::Parsed(designer::TextOf(text, length)); });
}

// A negative par means the level states none, while 0 is kept as a par. An empty solution likewise
// leaves the field unset.
extern "C" const char* designer_format(const char* title, int title_length, int par, const char* solution,
                                       int solution_length, const char* rows, int rows_length) {
  return designer::Answer(answer, [&] {
    levels::LevelSource source;
    source.title = designer::TextOf(title, title_length);
    if (par >= 0) source.par = par;
    if (solution_length > 0) source.solution = designer::TextOf(solution, solution_length);
    const std::string_view all = designer::TextOf(rows, rows_length);
    // Splits at each newline and keeps empty pieces: "ab\ncd" gives "ab" and "cd", "ab\n" gives
    // "ab" and an empty row, and empty text gives one empty row. The loop ends after the piece
    // that has no newline behind it.
    for (std::size_t begin = 0;;) {
      const std::size_t end = all.find('\n', begin);
      source.rows.emplace_back(all.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
      if (end == std::string_view::npos) break;
      begin = end + 1;
    }
    return levels::FormatSource(source);
  });
}

// Catches nothing itself, unlike Parsed: a SourceError from the parse leaves the lambda and
// reaches designer::Bytes.
extern "C" const std::uint8_t* designer_map(const char* text, int length) {
  return designer::Bytes([&] {
    return designer::WithLength(
        levels::MapFileBytes(levels::ParseSource(designer::TextOf(text, length), designer::kFileName)),
        designer::map_bytes);
  });
}

extern "C" const char* designer_from_map(const std::uint8_t* bytes, int length, const char* title, int title_length) {
  return designer::Answer(answer, [&] {
    const std::string name(designer::TextOf(title, title_length));
    designer::JsonText json;
    json.Raw("{");
    try {
      // A length of zero or less gives an empty file, which goes to LoadBoard like any other.
      const std::vector<std::uint8_t> file(bytes, bytes + (length > 0 ? length : 0));
      const levels::LoadedBoard board = levels::LoadBoard(file, name);
      // The source text is finished before "ok" is written, so a LevelFileError from loading or
      // converting still finds just the opening brace.
      const std::string source = levels::FormatSource(levels::SourceFromBoard(board, name));
      json.Key("ok").Bool(true).Key("source").String(source);
    } catch (const levels::LevelFileError& error) {
      json.Key("ok").Bool(false).Key("message").String(error.what());
    }
    json.Raw("}");
    return json.Text();
  });
}
