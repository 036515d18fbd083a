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

// The line break goes in front of a line once there is text, so the result never ends with a break
// of its own.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

NamedSource SourceFile(const std::string& path) {
  NamedSource source{path, ReadBoundedText(path, kMaxSourceBytes, "any level source")};
  // Parsed only for the SourceError it throws; the text is kept as read, so comments and spacing
  // reach the set unchanged.
  ParseSource(source.text, path);
  return source;
}

bool WriteText(const fs::path& path, const std::string& text, std::ostream& err) {
  // Binary mode keeps line breaks as they are on every platform, which the byte for byte round
  // trip of pack and unpack needs.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so a disk that fills up only now still shows in the stream's state
  // tested below. A file that never opened fails the same test.
  file.close();
  if (!file) err << path.string() << ": cannot write the file\n";
  return static_cast<bool>(file);
}

// The folder's sources or set.txt that unpack would write over.
std::optional<fs::path> Occupied(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // Any source counts, not only the names this set would write, so two sets' levels do not mix
    // in one folder.
    if (HasExtension(name, kSourceExtension) || name == kSetHeadFile) return entry.path();
  }
  return std::nullopt;
}

// The name line a folder's set.txt holds, checked as the head of a set.
std::string NameLine(const std::string& path) {
  const std::string line = ReadBoundedText(path, kLargestNeededSourceBytes, "a set's name");
  // A level after it shows whether the whole file is read as the name's line and nothing more.
  const SplitLevelSet split = SplitSet(line + "title: t\n#\n", path);
  // Anything beyond the name's line makes the head differ from the file's text. An empty file is
  // refused by the second test, as it has no line break.
  if (split.head != line || !line.ends_with('\n')) {
    throw SourceError(path, 1, 1, "holds the set's name as one line 'set: NAME' and its line break, and nothing else");
  }
  return line;
}

// A count with its thousands set apart, as people read long numbers: 2,097,152.
std::string Grouped(std::size_t count) {
  std::string digits = std::to_string(count);
  // Working from the right, each comma lands behind the part still to be split, so at stays
  // correct: 2097152 becomes 2097,152 at 7 and 2,097,152 at 4, then 1 ends the loop.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

// What pack reads: the sources in play order and, for a folder, its set.txt when there is one.
struct PackInputs {
  std::vector<std::string> sources;
  std::optional<std::string> head_file;
};

PackInputs ListPackInputs(const std::vector<std::string>& paths) {
  // Only a single path is looked at as a folder; two or more are taken as files in the order
  // given, and carry no set.txt.
  if (paths.size() != 1 || !fs::is_directory(paths.front())) return {paths, std::nullopt};
  FolderLevels listed = ListFolderLevels(paths.front());
  // All the folder's problems go into one exception, a line each, so they can be mended in one go.
  if (!listed.problems.empty()) throw std::runtime_error(Joined(listed.problems));
  PackInputs inputs{std::move(listed.paths), std::nullopt};
  const fs::path named = fs::path(paths.front()) / kSetHeadFile;
  if (fs::exists(named)) inputs.head_file = named.string();
  return inputs;
}

// The set's text of what pack reads; name, when given, names the set instead of set.txt.
std::string PackedText(const PackInputs& inputs, const std::optional<std::string>& name) {
  std::string head;
  // A set.txt is read and checked even when name then replaces it, so a malformed one stops the
  // packing either way.
  if (inputs.head_file) head = NameLine(*inputs.head_file);
  if (name) head = SetHead(*name, "--name");
  std::vector<NamedSource> sources;
  // The first source that does not parse throws and ends the loop, so JoinSet sees parsed sources
  // only.
  for (const std::string& file : inputs.sources) sources.push_back(SourceFile(file));
  return JoinSet(head, sources);
}

// The file pack reads that out is, under whatever name or hard link, or nothing.
std::optional<std::string> InputAt(const PackInputs& inputs, const std::string& out) {
  std::error_code error;
  // A file that does not exist yet cannot be an input, so the usual first packing ends here.
  if (!fs::exists(out, error)) return std::nullopt;
  std::vector<std::string> read = inputs.sources;
  if (inputs.head_file) read.push_back(*inputs.head_file);
  for (const std::string& file : read) {
    // equivalent compares the files themselves, not their paths, so "a.lvl" and "./a.lvl" match.
    // With an error code it gives false instead of throwing.
    if (fs::equivalent(out, file, error)) return file;
  }
  return std::nullopt;
}

}  // namespace

std::string PackedSetText(const std::vector<std::string>& paths, const std::optional<std::string>& name) {
  return PackedText(ListPackInputs(paths), name);
}

int PackSet(const std::vector<std::string>& paths, const std::string& out, const std::optional<std::string>& name,
            std::ostream& err) {
  // Listed once and used for both the guard and the packing, so the files compared with out are
  // the very ones read.
  const PackInputs inputs = ListPackInputs(paths);
  if (const std::optional<std::string> input = InputAt(inputs, out)) {
    err << "plimsaw-levels: -o " << out << " would write over " << *input
        << ", which pack reads; write the set to another file\n";
    return kExitLevelFails;
  }
  // The text is complete before WriteText opens and truncates out, so a source that throws leaves
  // an older set file as it was.
  return WriteText(out, PackedText(inputs, name), err) ? kExitGood : kExitLevelFails;
}

int UnpackSet(const std::string& set, const std::string& folder, std::ostream& err) {
  // Read before the folder is made, so a set that cannot be read leaves no empty folder behind.
  const SplitLevelSet split = ReadSetFile(set);
  fs::create_directories(folder);
  // Looked at before the first write, so a refusal changes no file in the folder.
  if (const std::optional<fs::path> there = Occupied(folder)) {
    err << "plimsaw-levels: " << folder << " already holds " << there->filename().string()
        << "; unpack a set into a folder without level sources\n";
    return kExitLevelFails;
  }
  const int count = static_cast<int>(split.levels.size());
  // A set without a name has an empty head and gets no set.txt.
  if (!split.head.empty() && !WriteText(fs::path(folder) / kSetHeadFile, split.head, err)) return kExitLevelFails;
  for (int number = 1; number <= count; ++number) {
    const std::string& text = split.levels[static_cast<std::size_t>(number - 1)].text;
    // The count is passed for the width of the number: the same level is 01.lvl in a set of 99 and
    // 001.lvl in one of 100. A failed write stops here, and the files already written stay.
    if (!WriteText(fs::path(folder) / SourceFileName(number, count), text, err)) return kExitLevelFails;
  }
  return kExitGood;
}

int BuildSet(const std::string& set, const std::string& folder, std::ostream& err) {
  const SplitLevelSet split = ReadSetFile(set);
  // Every map is held in memory first, so a level that does not parse throws before the folder is
  // made or a file in it changes.
  std::vector<std::vector<std::uint8_t>> maps;
  for (int number = 1; number <= static_cast<int>(split.levels.size()); ++number) {
    maps.push_back(MapFileBytes(ParseSetLevel(split, number, set)));
  }
  fs::create_directories(folder);
  // With three levels this is 4.map; files with higher numbers are not looked at.
  const fs::path after = fs::path(folder) / (std::to_string(maps.size() + 1) + ".map");
  if (fs::exists(after)) {
    err << "plimsaw-levels: " << after.string() << " is there, and the game would play it after the set's last level; "
        << "remove it or build into another folder\n";
    return kExitLevelFails;
  }
  for (std::size_t i = 0; i < maps.size(); ++i) {
    // The index counts from 0 and the files from 1, so maps[0] goes to 1.map.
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
    // As in SourceFile, the parse only serves to throw on a broken level; the link carries the
    // text as read.
    ParseSet(text, path);
  } else if (fs::is_directory(path)) {
    text = PackedSetText({path}, std::nullopt);
  } else if (IsMapFileName(path)) {
    // A level file is binary and the fragment carries source text, so the board is written out as
    // a source first.
    text = FormatSource(SourceFromBoard(LoadMapFile(path), fs::path(path).filename().string()));
  } else {
    text = SourceFile(path).text;
  }
  const std::string fragment = SetFragment(text);
  const std::string player = SetAddress(base, kPlayerPage, fragment);
  const std::string editor = SetAddress(base, kEditorPage, fragment);
  // Both addresses share base and fragment, so only the page names set them apart; "editor.html"
  // is one character longer than "index.html". Testing the longer one means that either both are
  // printed or neither.
  const std::size_t longest = std::max(player.size(), editor.size());
  if (longest > kLongestAddress) {
    err << "plimsaw-levels: the set's address would be " << Grouped(longest) << " characters long, and a browser "
        << "opens none longer than " << Grouped(kLongestAddress) << " (" << (kLongestAddress >> 20)
        << " MB); share the set as its .set file (pack writes one) or as the zip for the game that the designer's "
        << "page downloads\n";
    return kExitLevelFails;
  }
  // Written only after the length test, with each address on a line of its own for scripts to
  // read.
  out << player << "\n" << editor << "\n";
  return kExitGood;
}

}  // namespace levels
