// Reads the examples out of a guide and matches what they print against what it shows.
#include "guide_examples.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

namespace guide_examples {
namespace {

constexpr std::string_view kTool = "plimsaw-levels";
constexpr std::string_view kPrompt = "$ ";
constexpr std::string_view kFence = "```";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool StartsWithTool(std::string_view line) {
  return line.starts_with(kTool) && (line.size() == kTool.size() || line[kTool.size()] == ' ');
}

// "(exit status N)" as the last shown line says how the command ends.
void TakeShownStatus(Example& example) {
  constexpr std::string_view kOpen = "(exit status ";
  if (example.shown->empty()) return;
  const std::string_view last = example.shown->back();
  if (!last.starts_with(kOpen) || !last.ends_with(")")) return;
  const std::string_view number = last.substr(kOpen.size(), last.size() - kOpen.size() - 1);
  if (number.empty() || number.size() > 3 ||
      !std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return;
  }
  example.status = std::stoi(std::string(number));
  example.shown->pop_back();
}

// The code spans of a line of text: what stands between a backtick and the next.
std::vector<std::string> Spans(const std::string& line) {
  std::vector<std::string> spans;
  for (size_t open = line.find('`'); open != std::string::npos;) {
    const size_t close = line.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('`', close + 1);
  }
  return spans;
}

// A code span runs when it names a command and something more, or an option alone:
// `plimsaw-levels check maps` runs, `plimsaw-levels build` only names the command.
bool SpanRuns(const std::string& span) {
  std::istringstream in(span);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words.size() >= 3 || (words.size() == 2 && words[1].starts_with("-"));
}

bool LineMatches(std::string_view shown, std::string_view printed) {
  const std::string_view wildcard(kAnything);
  const size_t first = shown.find(wildcard);
  if (first == std::string_view::npos) return shown == printed;
  if (!printed.starts_with(shown.substr(0, first))) return false;
  // Each piece after a wildcard is taken at its first place; the last must end the line.
  size_t at = first;
  std::string_view rest = printed.substr(first);
  while (at != std::string_view::npos) {
    const size_t from = at + wildcard.size();
    const size_t next = shown.find(wildcard, from);
    const std::string_view piece = shown.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from);
    if (next == std::string_view::npos) return rest.size() >= piece.size() && rest.ends_with(piece);
    const size_t found = rest.find(piece);
    if (found == std::string_view::npos) return false;
    rest = rest.substr(found + piece.size());
    at = next;
  }
  return true;
}

bool LinesMatch(const std::vector<std::string>& shown, size_t s, const std::vector<std::string>& printed, size_t p) {
  if (s == shown.size()) return p == printed.size();
  if (shown[s] == kAnything) {
    for (size_t skip = p; skip <= printed.size(); ++skip) {
      if (LinesMatch(shown, s + 1, printed, skip)) return true;
    }
    return false;
  }
  return p < printed.size() && LineMatches(shown[s], printed[p]) && LinesMatch(shown, s + 1, printed, p + 1);
}

}  // namespace

Guide ReadGuide(const std::string& markdown) {
  Guide guide;
  std::optional<std::string> block;  // the open block's language
  Example* last_console = nullptr;
  const std::vector<std::string> lines = Lines(markdown);
  size_t indent = 0;  // of the open block's fence, as in a list item; its lines lose as much
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const size_t first = lines[i].find_first_not_of(' ');
    if (first != std::string::npos && std::string_view(lines[i]).substr(first).starts_with(kFence)) {
      if (block && last_console) TakeShownStatus(*last_console);
      last_console = nullptr;
      block = block ? std::nullopt : std::optional<std::string>(lines[i].substr(first + kFence.size()));
      indent = first;
      continue;
    }
    const std::string line = block ? lines[i].substr(std::min(indent, first == std::string::npos ? lines[i].size() : first))
                                   : lines[i];
    if (!block) {
      for (const std::string& span : Spans(line)) {
        if (StartsWithTool(span) && SpanRuns(span)) guide.examples.push_back({number, span, std::nullopt, 0});
      }
    } else if (*block == "console" && line.starts_with(kPrompt)) {
      if (last_console) TakeShownStatus(*last_console);
      guide.examples.push_back({number, line.substr(kPrompt.size()), std::vector<std::string>{}, 0});
      last_console = &guide.examples.back();
    } else if (*block == "console" && last_console) {
      last_console->shown->push_back(line);
    } else if (*block == "sh" && StartsWithTool(line)) {
      guide.examples.push_back({number, line, std::nullopt, 0});
    } else if (StartsWithTool(line) || (line.starts_with(kPrompt) && StartsWithTool(line.substr(kPrompt.size())))) {
      guide.not_run.push_back(std::to_string(number) + ": " + line);
    }
  }
  return guide;
}

bool Matches(const std::vector<std::string>& shown, const std::string& printed) {
  return LinesMatch(shown, 0, Lines(printed), 0);
}

}  // namespace guide_examples
