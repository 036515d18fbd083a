// pack, unpack, link and build of a set: files in and out around the set's reader and writer.
#include "set_commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "exit_status.h"
#include "format/level_set.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "format/source_writer.h"
#include "measure/checker.h"
#include "set_address.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// Sets numbered past 99 levels get three digits, so that the names sort as they play.
constexpr int kTwoDigitLevels = 99;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

NamedSource SourceFile(const std::string& path) {
  NamedSource source{path, ReadBoundedText(path, kMaxSourceBytes, "any level source")};
  ParseSource(source.text, path);
  return source;
}

bool WriteText(const fs::path& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) err << path.string() << ": cannot write the file\n";
  return static_cast<bool>(file);
}

std::string LevelFileName(int number, int count) {
  std::string digits = std::to_string(number);
  const std::size_t width = count > kTwoDigitLevels ? 3 : 2;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits + kSourceExtension;
}

// The folder's sources or set.txt that unpack would write over.
std::optional<fs::path> Occupied(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (HasExtension(name, kSourceExtension) || name == kSetHeadFile) return entry.path();
  }
  return std::nullopt;
}

// The name line a folder's set.txt holds, checked as the head of a set.
std::string NameLine(const std::string& path) {
  const std::string line = ReadBoundedText(path, kLargestNeededSourceBytes, "a set's name");
  // A level after it shows whether the whole file is read as the name's line and nothing more.
  const SplitLevelSet split = SplitSet(line + "title: t\n#\n", path);
  if (split.head != line || !line.ends_with('\n')) {
    throw SourceError(path, 1, 1, "holds the set's name as one line 'set: NAME' and its line break, and nothing else");
  }
  return line;
}

// A count with its thousands set apart, as people read long numbers: 2,097,152.
std::string Grouped(std::size_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace

std::string PackedSetText(const std::vector<std::string>& paths, const std::optional<std::string>& name) {
  std::vector<std::string> files = paths;
  std::string head;
  if (paths.size() == 1 && fs::is_directory(paths.front())) {
    FolderLevels listed = ListFolderLevels(paths.front());
    if (!listed.problems.empty()) throw std::runtime_error(Joined(listed.problems));
    files = std::move(listed.paths);
    const fs::path named = fs::path(paths.front()) / kSetHeadFile;
    if (fs::exists(named)) head = NameLine(named.string());
  }
  if (name) head = SetHead(*name, "--name");
  std::vector<NamedSource> sources;
  for (const std::string& file : files) sources.push_back(SourceFile(file));
  return JoinSet(head, sources);
}

int PackSet(const std::vector<std::string>& paths, const std::string& out, const std::optional<std::string>& name,
            std::ostream& err) {
  return WriteText(out, PackedSetText(paths, name), err) ? kExitGood : kExitLevelFails;
}

int UnpackSet(const std::string& set, const std::string& folder, std::ostream& err) {
  const SplitLevelSet split = ReadSetFile(set);
  fs::create_directories(folder);
  if (const std::optional<fs::path> there = Occupied(folder)) {
    err << "plimsaw-levels: " << folder << " already holds " << there->filename().string()
        << "; unpack a set into a folder without level sources\n";
    return kExitLevelFails;
  }
  const int count = static_cast<int>(split.levels.size());
  if (!split.head.empty() && !WriteText(fs::path(folder) / kSetHeadFile, split.head, err)) return kExitLevelFails;
  for (int number = 1; number <= count; ++number) {
    const std::string& text = split.levels[static_cast<std::size_t>(number - 1)].text;
    if (!WriteText(fs::path(folder) / LevelFileName(number, count), text, err)) return kExitLevelFails;
  }
  return kExitGood;
}

int BuildSet(const std::string& set, const std::string& folder, std::ostream& err) {
  const SplitLevelSet split = ReadSetFile(set);
  std::vector<std::vector<std::uint8_t>> maps;
  for (int number = 1; number <= static_cast<int>(split.levels.size()); ++number) {
    maps.push_back(MapFileBytes(ParseSetLevel(split, number, set)));
  }
  fs::create_directories(folder);
  const fs::path after = fs::path(folder) / (std::to_string(maps.size() + 1) + ".map");
  if (fs::exists(after)) {
    err << "plimsaw-levels: " << after.string() << " is there, and the game would play it after the set's last level; "
        << "remove it or build into another folder\n";
    return kExitLevelFails;
  }
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const fs::path map = fs::path(folder) / (std::to_string(i + 1) + ".map");
    if (const Problem problem = WriteMapFile(map.string(), maps[i])) {
      err << *problem << "\n";
      return kExitLevelFails;
    }
  }
  return kExitGood;
}

int LinkSet(const std::string& path, const std::string& base, std::ostream& out, std::ostream& err) {
  std::string text;
  if (IsSetFileName(path)) {
    text = ReadSetText(path);
    ParseSet(text, path);
  } else if (fs::is_directory(path)) {
    text = PackedSetText({path}, std::nullopt);
  } else if (IsMapFileName(path)) {
    text = FormatSource(SourceFromBoard(LoadMapFile(path), fs::path(path).filename().string()));
  } else {
    text = SourceFile(path).text;
  }
  const std::string fragment = SetFragment(text);
  const std::string player = SetAddress(base, kPlayerPage, fragment);
  const std::string editor = SetAddress(base, kEditorPage, fragment);
  const std::size_t longest = std::max(player.size(), editor.size());
  if (longest > kLongestAddress) {
    err << "plimsaw-levels: the set's address would be " << Grouped(longest) << " characters long, and a browser "
        << "opens none longer than " << Grouped(kLongestAddress) << " (" << (kLongestAddress >> 20)
        << " MB); share the set as its .set file (pack writes one) or as the zip for the game that the designer's "
        << "page downloads\n";
    return kExitLevelFails;
  }
  out << player << "\n" << editor << "\n";
  return kExitGood;
}

}  // namespace levels
