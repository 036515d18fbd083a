// Checks of single levels and of a level folder.
#include "checker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "diagnosis.h"
#include "format/map_loader.h"
#include "search/replay.h"

namespace levels {
namespace {

// The most columns and rows that show whole in the window at the starting cell size.
constexpr int kMaxColumns = board::kBoardRoomX / kStartingTileSize;
// Whole-number division drops a row that would show only in part.
constexpr int kMaxRows = board::kBoardRoomY / kStartingTileSize;
// Level numbers are bytes, and the game starts at level 1.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 255;

// A problem of the whole level, and one at a place in it; a level of a set is named after
// the place.
std::string FileProblem(const LevelSource& source, const std::string& text) {
  return source.file + ": " + source.InSet() + text;
}
std::string PlacedProblem(const std::string& place, const LevelSource& source, const std::string& text) {
  return place + ": " + source.InSet() + text;
}

// A board that is too large is reported but still searched, so its other problems show in the same
// run.
void CheckSize(const LevelSource& source, LevelReport& report) {
  if (source.Columns() > kMaxColumns || source.Rows() > kMaxRows) {
    report.problems.push_back(FileProblem(
        source, "the board is " + std::to_string(source.Columns()) + " x " + std::to_string(source.Rows()) +
                    " cells; at the starting cell size of " + std::to_string(kStartingTileSize) +
                    " pixels at most " + std::to_string(kMaxColumns) + " x " + std::to_string(kMaxRows) +
                    " show whole in the window"));
  }
}

// Tells the two limits apart by status alone: anything but kStateLimit is worded as the time
// limit, so call it only for a search that stopped at one of them. The shift by 20 turns bytes
// into whole megabytes, and the seconds are cut to whole ones.
std::string Limited(const Exploration& exploration, const SolverLimits& limits) {
  const std::string where = "gave up after " + std::to_string(exploration.states) + " rest states (about " +
                            std::to_string(exploration.bytes >> 20) + " MB) and " +
                            std::to_string(static_cast<int>(exploration.seconds)) + " s, so the difficulty is not measured: ";
  if (exploration.status == SolveStatus::kStateLimit) {
    return where + "the limit is " + std::to_string(limits.max_states) + " states (--max-states)";
  }
  return where + "the limit is " + std::to_string(limits.max_seconds) + " s (--max-seconds)";
}

// Compares the recorded par and solution with what the search found. It relies on
// exploration.optimum and exploration.solution, so it is called only for kSolved.
void CheckSolution(const LevelSource& source, const LoadedBoard& board, const Exploration& exploration,
                   LevelReport& report) {
  const std::string at_solution = source.file + ":" + std::to_string(source.solution_line) + ":1";
  // A missing par does not end the check, since the solution can still be judged; without a
  // solution there is nothing more to test.
  if (!source.par) report.problems.push_back(FileProblem(source, "missing header 'par:'"));
  if (!source.solution) {
    report.problems.push_back(FileProblem(source, "missing header 'solution:'; one shortest is " + exploration.solution));
    return;
  }
  if (source.par && *source.par != exploration.optimum) {
    report.problems.push_back(FileProblem(source, "par is " + std::to_string(*source.par) + ", but the fewest moves are " +
                                                      std::to_string(exploration.optimum)));
  }
  // A Problem holds a text only when something is wrong. A solution that fails ends the check
  // here, because its length would mean nothing.
  if (const Problem problem = ReplayProblem(board, *source.solution)) {
    report.problems.push_back(PlacedProblem(at_solution, source, "the recorded solution fails: " + *problem));
    return;
  }
  // One character is one move. The replay has succeeded, so the solution cannot be shorter than
  // the optimum and only a longer one needs reporting.
  const int length = static_cast<int>(source.solution->size());
  if (length > exploration.optimum) {
    report.problems.push_back(PlacedProblem(at_solution, source,
                                            "the recorded solution takes " + std::to_string(length) +
                                                " moves, but the fewest are " + std::to_string(exploration.optimum) +
                                                ", for one " + exploration.solution));
  }
}

void CheckPlay(const LevelSource& source, const LoadedBoard& board, const SolverLimits& limits, LevelReport& report) {
  // Returns before the search, so the report keeps its defaults: 0 states, traps not known and no
  // difficulty.
  if (!board.has_start) {
    report.problems.push_back(FileProblem(source, "the level has no start cell '@'"));
    return;
  }
  const Exploration exploration = Explore(board, limits);
  // Copied before the status is looked at, so a level that is unsolvable or hit a limit still
  // shows how far the search came.
  report.states = exploration.states;
  report.traps = exploration.traps;
  report.traps_known = exploration.traps_known;
  report.difficulty = exploration.difficulty;
  const auto where = [&source](int x, int y) { return source.Where(x, y); };
  // A leak does not end the check: the status below can add a second problem, such as a par that
  // is wrong.
  if (exploration.leak) {
    report.problems.push_back(PlacedProblem(where(exploration.leak->x, exploration.leak->y), source,
                                            "the level is not closed: after playing " + exploration.leak->moves +
                                                " the player slides off the board here; close the border with walls"));
  }
  // An endless slide goes to the notes and not the problems, so the level can still be good.
  if (exploration.endless) {
    report.notes.push_back(PlacedProblem(where(exploration.endless->x, exploration.endless->y), source,
                                         "after playing " + exploration.endless->moves +
                                             " the player slides round a loop for ever (a dead move)"));
  }
  switch (exploration.status) {
    case SolveStatus::kSolved:
      CheckSolution(source, board, exploration, report);
      break;
    case SolveStatus::kUnsolvable:
      report.problems.push_back(FileProblem(source, "cannot be finished: " + UnsolvableCause(board, exploration, where)));
      break;
    // Nothing to add: the missing start was reported above, before the search.
    case SolveStatus::kNoStart:
      break;
    case SolveStatus::kStateLimit:
    case SolveStatus::kTimeLimit:
      report.problems.push_back(FileProblem(source, Limited(exploration, limits)));
      break;
  }
}

// The level number a source's name gives ("07.lvl" is level 7), or nothing.
std::optional<int> LevelNumber(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  // At most three digits, so stoi cannot overflow. Leading zeros are allowed, which makes 7.lvl,
  // 07.lvl and 007.lvl all level 7; ListFolderLevels reports such doubles.
  if (stem.empty() || stem.size() > 3 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(stem);
}

}  // namespace

bool SetReport::Good() const {
  return problems.empty() && std::all_of(levels.begin(), levels.end(), [](const LevelReport& level) { return level.Good(); });
}

LevelReport CheckSource(const LevelSource& source, const SolverLimits& limits) {
  LevelReport report;
  // A set_level of 0 marks a source that stands alone; any other number is added to the name, as
  // in "my.set #3".
  report.file = source.set_level == 0 ? source.file : SetLevelName(source.file, source.set_level);
  report.title = source.title;
  report.par = source.par;
  // Runs before loading, so the size is reported even when LoadSource throws.
  CheckSize(source, report);
  try {
    CheckPlay(source, LoadSource(source), limits, report);
  } catch (const LevelFileError& error) {
    report.problems.push_back(error.what());
  }
  return report;
}

LevelReport CheckFile(const std::string& path, const SolverLimits& limits) {
  try {
    return CheckSource(ReadSourceFile(path), limits);
  } catch (const SourceError& error) {
    // The source could not be read, so the report has only the path and the error: no title, no
    // par, no measures.
    LevelReport report;
    report.file = path;
    report.problems.push_back(error.what());
    return report;
  }
}

FolderLevels ListFolderLevels(const std::string& folder) {
  FolderLevels listed;
  std::map<int, std::filesystem::path> numbered;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries instead of an
  // exception; the code is turned into a problem after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!HasExtension(entry.path().filename().string(), kSourceExtension)) continue;
    const std::optional<int> number = LevelNumber(entry.path());
    if (!number || *number < kFirstLevel || *number > kLastLevel) {
      listed.problems.push_back(entry.path().string() + ": the name must be the level number, " +
                                std::to_string(kFirstLevel) + " to " + std::to_string(kLastLevel));
      continue;
    }
    // The map sorts the levels by number, whatever order the folder lists them in. emplace keeps
    // the first path for a number, so a second one is reported and left out of the paths.
    const auto [place, fresh] = numbered.emplace(*number, entry.path());
    if (!fresh) {
      listed.problems.push_back(entry.path().string() + ": a second source for level " + std::to_string(*number) +
                                ", beside " + place->second.string());
    }
  }
  if (error) listed.problems.push_back(folder + ": cannot read the folder: " + error.message());
  // Only for a folder that could be read, so an unreadable one is not also called empty.
  if (!error && numbered.empty()) listed.problems.push_back(folder + ": no level sources (*.lvl) in the folder");
  int expected = kFirstLevel;
  for (const auto& [number, path] : numbered) {
    // One problem per gap, not per missing number: with levels 1, 2 and 5, the 5 meets an expected
    // 3, so level 3 is reported missing and counting goes on from 5. Levels after a gap are still
    // listed and checked.
    if (number != expected) {
      listed.problems.push_back(folder + ": level " + std::to_string(expected) +
                                " is missing, so the game ends after level " + std::to_string(expected - 1) +
                                " and never shows level " + std::to_string(number));
      expected = number;
    }
    ++expected;
    listed.paths.push_back(path.string());
  }
  return listed;
}

std::string SourceFileName(int number, int count) {
  constexpr int kTwoDigitLevels = 99;
  std::string digits = std::to_string(number);
  // The width follows the size of the whole folder: level 7 is 07.lvl among 99 levels and 007.lvl
  // among 100.
  const std::size_t width = count > kTwoDigitLevels ? 3 : 2;
  // The test comes first because the subtraction is unsigned and would wrap for digits longer than
  // the width.
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits + kSourceExtension;
}

SetReport CheckFolder(const std::string& folder, const SolverLimits& limits) {
  const auto began = std::chrono::steady_clock::now();
  FolderLevels listed = ListFolderLevels(folder);
  SetReport set;
  // Only the problems are moved out; listed.paths stays whole for the loop below.
  set.problems = std::move(listed.problems);
  for (const std::string& path : listed.paths) set.levels.push_back(CheckFile(path, limits));
  set.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return set;
}

SetReport CheckSet(const SplitLevelSet& set, const std::string& file, const SolverLimits& limits) {
  const auto began = std::chrono::steady_clock::now();
  SetReport report;
  for (int number = 1; number <= static_cast<int>(set.levels.size()); ++number) {
    try {
      report.levels.push_back(CheckSource(ParseSetLevel(set, number, file), limits));
    } catch (const SourceError& error) {
      // A level that does not parse still gets a report, so the report at index number - 1 remains
      // that of level number.
      LevelReport broken;
      broken.file = SetLevelName(file, number);
      // There is no parsed source to take the title from, so it is looked for in the level's raw
      // text, and is empty when none is found.
      broken.title = ScannedTitle(set.levels[static_cast<std::size_t>(number - 1)].text).value_or("");
      broken.problems.push_back(error.what());
      report.levels.push_back(std::move(broken));
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return report;
}

std::string SetLevelName(const std::string& file, int number) { return file + " #" + std::to_string(number); }

}  // namespace levels
