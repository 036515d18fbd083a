// Sources and level files for the page: parsing, writing, building and reading back.
#include <string>

#include "designer_api.h"
#include "json_text.h"
#include "format/level_source.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "format/source_writer.h"

namespace designer {
namespace {

// The name the tool's messages give the level being drawn.
constexpr const char* kFileName = "level.lvl";
constexpr int kLengthBytes = 4;

std::string answer;
std::vector<std::uint8_t> map_bytes;

}  // namespace
}  // namespace designer

using designer::answer;

extern "C" const char* designer_parse(const char* text) {
  designer::JsonText json;
  json.Raw("{");
  try {
    const levels::LevelSource source = levels::ParseSource(text, designer::kFileName);
    json.Key("ok").Bool(true).Key("title").String(source.title).Key("par");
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
    json.Key("ok").Bool(false).Key("message").String(error.what());
    json.Key("line").Integer(error.Line()).Key("column").Integer(error.Column());
  }
  json.Raw("}");
  answer = json.Text();
  return answer.c_str();
}

extern "C" const char* designer_format(const char* title, int par, const char* solution, const char* rows) {
  levels::LevelSource source;
  source.title = title;
  if (par >= 0) source.par = par;
  if (*solution != '\0') source.solution = solution;
  std::string row;
  for (const char* c = rows;; ++c) {
    if (*c == '\n' || *c == '\0') {
      source.rows.push_back(row);
      row.clear();
      if (*c == '\0') break;
    } else {
      row += *c;
    }
  }
  answer = levels::FormatSource(source);
  return answer.c_str();
}

extern "C" const std::uint8_t* designer_map(const char* text) {
  try {
    const std::vector<std::uint8_t> bytes = levels::MapFileBytes(levels::ParseSource(text, designer::kFileName));
    const auto length = static_cast<std::uint32_t>(bytes.size());
    designer::map_bytes.assign(designer::kLengthBytes, 0);
    for (int i = 0; i < designer::kLengthBytes; ++i) {
      designer::map_bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    designer::map_bytes.insert(designer::map_bytes.end(), bytes.begin(), bytes.end());
    return designer::map_bytes.data();
  } catch (const levels::SourceError&) {
    return nullptr;
  }
}

extern "C" const char* designer_from_map(const std::uint8_t* bytes, int length, const char* title) {
  designer::JsonText json;
  json.Raw("{");
  try {
    const std::vector<std::uint8_t> file(bytes, bytes + (length > 0 ? length : 0));
    const levels::LoadedBoard board = levels::LoadBoard(file, title);
    const std::string source = levels::FormatSource(levels::SourceFromBoard(board, title));
    json.Key("ok").Bool(true).Key("source").String(source);
  } catch (const levels::LevelFileError& error) {
    json.Key("ok").Bool(false).Key("message").String(error.what());
  }
  json.Raw("}");
  answer = json.Text();
  return answer.c_str();
}
