// Sets of levels for the page: a set's text read into its levels and written back from
// them by the level tool's own reader and writer, and the rising par ranges of a filled set.
#include <string>
#include <vector>

#include "designer_api.h"
#include "format/level_set.h"
#include "generate/generator.h"
#include "module_calls.h"

namespace designer {
namespace {

// The name the tool's messages give the set being edited.
constexpr const char* kSetFileName = "level.set";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string answer;

// Every level of the set parsed as the tool parses it, so the page never keeps a level
// that the game's build would refuse.
std::string ReadSet(std::string_view text) {
  JsonText json;
  json.Raw("{");
  try {
    const levels::SplitLevelSet set = levels::SplitSet(text, kSetFileName);
    for (int number = 1; number <= static_cast<int>(set.levels.size()); ++number) {
      levels::ParseSetLevel(set, number, kSetFileName);
    }
    json.Key("ok").Bool(true).Key("name").String(set.name).Key("head").String(set.head).Key("levels").Raw("[");
    for (const levels::SetLevelText& level : set.levels) json.Next().String(level.text);
    json.Raw("]");
  } catch (const levels::SourceError& error) {
    json.Key("ok").Bool(false).Key("message").String(error.what()).Key("text").String(error.Text());
    json.Key("line").Integer(error.Line()).Key("column").Integer(error.Column());
  }
  json.Raw("}");
  return json.Text();
}

// The head of the set's text named name: the head as it stood when the set was read (stood)
// while the name is the same, else a new head in its form (a byte order mark before it, its
// line ending), so that a set read and written again unchanged is the same bytes.
std::string HeadOf(std::string_view name, std::string_view stood) {
  if (name.empty()) return {};
  // A level after it shows what name the head as it stood gives.
  if (!stood.empty() && levels::SplitSet(std::string(stood) + "title: t\n#\n", kSetFileName).name == name) {
    return std::string(stood);
  }
  std::string head = levels::SetHead(name, kSetFileName);
  if (stood.ends_with("\r\n")) head.insert(head.size() - 1, "\r");
  if (stood.starts_with(kByteOrderMark)) head.insert(0, kByteOrderMark);
  return head;
}

}  // namespace
}  // namespace designer

extern "C" const char* designer_read_set(const char* text, int length) {
  return designer::Answer(designer::answer, [&] { return designer::ReadSet(designer::TextOf(text, length)); });
}

extern "C" const char* designer_join_set(const char* name, int name_length, const char* stood, int stood_length,
                                         const char* sources, const int* lengths, int count) {
  return designer::Answer(designer::answer, [&] {
    const std::string head = designer::HeadOf(designer::TextOf(name, name_length), designer::TextOf(stood, stood_length));
    std::vector<levels::NamedSource> parts;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
      const int length = lengths[i] > 0 ? lengths[i] : 0;
      parts.push_back({"level " + std::to_string(i + 1), std::string(designer::TextOf(sources + at, length))});
      at += static_cast<std::size_t>(length);
    }
    designer::JsonText json;
    json.Raw("{").Key("ok").Bool(true).Key("text").String(levels::JoinSet(head, parts)).Raw("}");
    return json.Text();
  });
}

extern "C" const char* designer_rising_par(int par_min, int par_max, int count, int index) {
  return designer::Answer(designer::answer, [&] {
    if (count < 1 || count > levels::kMaxSetLevels || index < 0 || index >= count || par_min < 1 || par_max < par_min) {
      return designer::Refusal("steigende par-Bereiche brauchen 1 bis 255 Levels und par ab 1, den kleinsten zuerst");
    }
    const auto [low, high] = levels::RisingParRange(par_min, par_max, count, index);
    designer::JsonText json;
    json.Raw("{").Key("ok").Bool(true).Key("min").Integer(low).Key("max").Integer(high).Raw("}");
    return json.Text();
  });
}
