// Sets of levels for the pages: a set's text built into its level files as the tool's
// build of a set builds them, every level checked before any is handed out.
#include <string>
#include <vector>

#include "designer_api.h"
#include "format/level_set.h"
#include "format/map_writer.h"
#include "module_calls.h"

namespace designer {
namespace {

std::string answer;
// The level files of the set built last, level 1 first, and the one handed out last with
// its length before it.
std::vector<std::vector<std::uint8_t>> set_maps;
std::vector<std::uint8_t> map_bytes;

std::string Built(std::string_view text, const std::string& file) {
  set_maps.clear();
  const levels::SplitLevelSet split = levels::SplitSet(text, file);
  std::vector<levels::LevelSource> sources;
  for (int number = 1; number <= static_cast<int>(split.levels.size()); ++number) {
    sources.push_back(levels::ParseSetLevel(split, number, file));
  }
  std::vector<std::vector<std::uint8_t>> maps;
  for (const levels::LevelSource& source : sources) maps.push_back(levels::MapFileBytes(source));
  set_maps = std::move(maps);

  JsonText json;
  json.Raw("{").Key("ok").Bool(true).Key("name").String(split.name).Key("titles").Raw("[");
  for (const levels::LevelSource& source : sources) json.Next().String(source.title);
  json.Raw("]}");
  return json.Text();
}

}  // namespace
}  // namespace designer

extern "C" const char* designer_set_build(const char* text, int length, const char* file, int file_length) {
  return designer::Answer(designer::answer, [&] {
    return designer::Built(designer::TextOf(text, length), std::string(designer::TextOf(file, file_length)));
  });
}

extern "C" const std::uint8_t* designer_set_map(int number) {
  return designer::Bytes([&]() -> const std::uint8_t* {
    if (number < 1 || number > static_cast<int>(designer::set_maps.size())) return nullptr;
    return designer::WithLength(designer::set_maps[static_cast<std::size_t>(number - 1)], designer::map_bytes);
  });
}
