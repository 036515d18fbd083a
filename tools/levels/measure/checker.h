// The designer's safety net: every level of a set loads, is closed, fits the window, can
// be finished, and its recorded solution is right and as short as can be.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

// The file name ending of level sources.
inline constexpr const char* kSourceExtension = ".lvl";

}  // namespace levels
