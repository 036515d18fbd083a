// The designer's safety net: every level of a set loads, is closed, fits the window, can
// be finished, and its recorded solution is right and as short as can be.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "format/level_set.h"
#include "format/level_source.h"
#include "exploration.h"

namespace levels {

struct LevelReport {
  std::string file;
  std::string title;
  std::optional<int> par;
  std::size_t states = 0;
  std::size_t traps = 0;
  bool traps_known = false;  // false when the search stopped at a limit or never ran
  std::optional<Difficulty> difficulty;  // the level's measures when the search finished it
  std::vector<std::string> problems;  // each names its place: "file:line:column: text" or "file: text"
  std::vector<std::string> notes;     // worth knowing, not wrong: a dead move, for one

  // No problem found; notes do not count. Read by the check command and its tests.
  bool Good() const { return problems.empty(); }
};

struct SetReport {
  std::vector<LevelReport> levels;    // in level order
  std::vector<std::string> problems;  // of the set as a whole: names and numbering
  double seconds = 0;

  // No problem with the set and every level good; decides check's exit status.
  bool Good() const;
};

// Checks one parsed source. Called by CheckFile and by the tests.
LevelReport CheckSource(const LevelSource& source, const SolverLimits& limits);

// Reads and checks one source file. Called by check for each file it is given and by
// CheckFolder for each level.
LevelReport CheckFile(const std::string& path, const SolverLimits& limits);

// Checks every source (*.lvl) in a folder, and that their names number the levels 1, 2, 3
// ... with no gap, as the game asks for them. Called by check for a folder.
SetReport CheckFolder(const std::string& folder, const SolverLimits& limits);

// The sources of a folder by their level numbers ("07.lvl" is level 7), and what is wrong
// with the folder as a set: a name that is no level number, two sources of one level, a
// gap in the numbers, no source at all.
struct FolderLevels {
  std::vector<std::string> paths;     // in level order
  std::vector<std::string> problems;
};

// Lists a folder's sources in play order. Called by CheckFolder, and by pack and link for a
// folder.
FolderLevels ListFolderLevels(const std::string& folder);

// The name of level number of count in a folder of sources: 01.lvl to 99.lvl, with three
// digits in a folder of more than 99, so that the names sort in play order, in a shell's
// *.lvl too. unpack and generate name what they write so.
std::string SourceFileName(int number, int count);

// Checks every level of a set as a source is checked; a level that does not parse is a
// report with its error alone. The set itself is sound once split: its levels are numbered
// by their places, 1 to at most 255. Called by check for a .set file.
SetReport CheckSet(const SplitLevelSet& set, const std::string& file, const SolverLimits& limits);

// "my.set #3": how check's table and JSON name level 3 of a set.
std::string SetLevelName(const std::string& file, int number);

// The file name ending of level sources.
inline constexpr const char* kSourceExtension = ".lvl";

}  // namespace levels
