// Argument handling and the commands, each a thin layer over the tool's parts.
#include "tool_cli.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "board/cell_sizes.h"
#include "measure/checker.h"
#include "measure/diagnosis.h"
#include "measure/difficulty_report.h"
#include "generate_command.h"
#include "format/level_set.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "play.h"
#include "plimsaw_version.h"
#include "png_render.h"
#include "set_address.h"
#include "set_commands.h"
#include "measure/exploration.h"
#include "format/source_writer.h"

namespace levels {
namespace {

// The defaults and ranges are plain text here, so a change to kDefaultPageBase, the solver's
// limits or the tile sizes has to be repeated by hand. RunLevelTool prints it on out when asked
// for help and on err when there are no arguments.
constexpr const char* kHelp = R"(plimsaw-levels: build, inspect, solve, check and draw Plimsaw levels

usage:
  plimsaw-levels build SOURCE MAP       source (.lvl) to the level file the game reads
  plimsaw-levels build SET FOLDER       a set to FOLDER/1.map ... FOLDER/N.map
  plimsaw-levels show MAP               level file to source, on standard output
  plimsaw-levels solve LEVEL|SET        fewest moves, one shortest solution, the difficulty
  plimsaw-levels check PATH...          check level sources, sets, or every *.lvl in a folder
  plimsaw-levels render LEVEL PNG       picture of the level as the game draws it
  plimsaw-levels play LEVEL|SET         play the level, or the set, in the game beside this tool
  plimsaw-levels pack FOLDER|SOURCE... -o SET   join sources into a set (a folder in its order)
  plimsaw-levels unpack SET FOLDER      the set's levels as FOLDER/01.lvl ... and its set.txt
  plimsaw-levels link SET|FOLDER|LEVEL  the player's and the editor's address of the set
  plimsaw-levels generate [OPTIONS]     search for hard levels within limits you set
  plimsaw-levels --help                 this text
  plimsaw-levels --version              the version of Plimsaw

LEVEL is a source (.lvl) or a level file (.map). SET is a set of level sources (.set):
its levels in play order, a line "---" between two, first the line "set: NAME" if wanted.

options:
  --max-states N     solve, check: give up past N rest states (default 3000000)
  --max-seconds S    solve, check: give up after S seconds per level (default 30)
  --json             solve, check: the difficulty measures as JSON, for scripts
  --tile-size N      render: pixels per cell, 2 to 64 (default: 24, or less to fit)
  --colour-marks     render: a mark on every target, painted target and pot that
                     names its colour by shape: red -, blue |, green +, yellow a block
  -o, --out SET      pack: the set file to write
  --name NAME        pack: the set's name (default: a folder's set.txt, or none)
  --base URL         link: where the pages are served (default http://127.0.0.1:8000)
  --                 every argument after it is a file, even one that starts with --

generate options (defaults in brackets):
  --size WxH         the interior, inside the ring of walls [12x10]
  --colours N        colours of pots and targets, 1 to 4 [2]
  --targets N        targets, at least one a colour [4]
  --deflectors N     deflectors [2]
  --par MIN..MAX     the fewest moves the level may take [15..45]
  --traps none|any   none: no reachable rest state may be a trap [any]
  --seed S           the same seed and --evaluations give the same level [1]
  --evaluations N    explore this many candidates for each level
  --seconds T        search each level this long [60], or with --evaluations at most
  --jobs N           threads [the number of cores]
  --out PATH         a file, or a folder for --count N levels [standard output]
  --count N          N levels, each searched in turn [1]
  --rising           with --count: the --par range stepped evenly, level by level

exit status: 0 all good, 1 a level fails or a file cannot be used, 2 usage error
)";

constexpr double kPercent = 100.0;

// One struct serves all the commands that ParseOptions reads for. The parser does not know which
// command will run, so an option that a command does not read passes without a word; Play is the
// one that refuses such an option, --colour-marks.
struct Options {
  std::vector<std::string> paths;
  SolverLimits limits;
  // Empty until --tile-size is given; Render then falls back on FittingTileSize.
  std::optional<int> tile_size;
  bool json = false;
  board::ColourMarks marks = board::ColourMarks::kOff;  // render's
  // Filled by -o and --out alike; Pack refuses to run while it is empty.
  std::optional<std::string> out;   // pack's set file
  std::optional<std::string> name;  // pack's set name
  std::string base = kDefaultPageBase;
};

// A type of its own lets RunLevelTool tell a wrong call, status 2, from a level or file that
// fails, status 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole of text as one number, with low and high themselves allowed. from_chars does not
// depend on the locale and skips no leading space, and for an unsigned type it takes no minus
// sign, so "-5" is an error for --max-states instead of wrapping to a huge count.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // end shows where reading stopped: "12x" yields 12 but stops before the x, and is refused. A
  // number too large for the type sets error.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError(option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not '" + text + "'");
  }
  return value;
}

// Sorts the arguments after the command's name into paths and options, which may come in any
// order. The order of the tests matters: -o first, then paths, then the options without a value,
// and last those that take one.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool only_paths = false;  // after "--", as in other tools: a file may be named "--x.lvl"
  // args[0] is the command itself, so reading starts at 1.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Tested before the paths, because -o starts with a single dash and would otherwise be taken
    // as a file name, as other arguments with one dash are.
    if (!only_paths && arg == "-o") {
      if (i + 1 == args.size()) throw UsageError("-o needs a value");
      // The next argument is taken whatever it looks like, and the step of i keeps it from being
      // read again as a path.
      options.out = args[++i];
      continue;
    }
    // rfind with position 0 looks at the start only, so "a--b.lvl" is a path. Once only_paths is
    // set, even "--json" is one.
    if (only_paths || arg.rfind("--", 0) != 0) {
      options.paths.push_back(arg);
      continue;
    }
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    if (arg == "--colour-marks") {
      options.marks = board::ColourMarks::kOn;
      continue;
    }
    // Has to come before the value is fetched below, or "--" would swallow the file name after it.
    if (arg == "--") {
      only_paths = true;
      continue;
    }
    // Every option still possible here takes a value, so this is tested before the name is known.
    // An unknown option is therefore told as lacking a value when it is the last argument, and as
    // unknown otherwise.
    if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--max-states") {
      // A repeated option overwrites the earlier value, so the last one counts. The upper limit is
      // 2147483648 rest states.
      options.limits.max_states = ParseNumber<std::size_t>(arg, value, 1, std::size_t{1} << 31);
    } else if (arg == "--max-seconds") {
      options.limits.max_seconds = ParseNumber<double>(arg, value, 0.001, 1e6);
    } else if (arg == "--tile-size") {
      options.tile_size = ParseNumber<int>(arg, value, kSmallestTileSize, kLargestTileSize);
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--name") {
      options.name = value;
    } else if (arg == "--base") {
      options.base = value;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  return options;
}

// Throws before the command opens a file. With one path, build is told that it "takes 2 file
// names, not 1".
void ExpectPaths(const Options& options, std::size_t count, const char* command) {
  if (options.paths.size() != count) {
    throw UsageError(std::string(command) + " takes " + std::to_string(count) + " file name" + (count > 1 ? "s" : "") +
                     ", not " + std::to_string(options.paths.size()));
  }
}

// A level from a source or a level file, with the way its messages name a cell.
struct Level {
  LoadedBoard board;
  // Takes the board's x and y, counted from 0, and returns the words a message uses for that cell.
  CellNamer name;
};

Level LoadLevel(const std::string& path) {
  if (IsMapFileName(path)) {
    // A level file has no source text to point into, so a cell is named by its place on the board,
    // counted from 1: x 0 and y 2 give "column 1, row 3".
    return {LoadMapFile(path), [](int x, int y) {
              return "column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1);
            }};
  }
  LevelSource source = ReadSourceFile(path);
  // The board is built before source is moved into the lambda below; the other way round it would
  // be read from a moved-from source.
  LoadedBoard board = LoadSource(source);
  // The lambda owns the source, so the name can still be asked for after this function has
  // returned.
  return {std::move(board), [source = std::move(source)](int x, int y) { return source.Where(x, y); }};
}

int Build(const Options& options, std::ostream&, std::ostream& err) {
  ExpectPaths(options, 2, "build");
  // The name of the first path decides between a whole set, where the second path is a folder, and
  // a single level, where it is a file.
  if (IsSetFileName(options.paths[0])) return BuildSet(options.paths[0], options.paths[1], err);
  const LevelSource source = ReadSourceFile(options.paths[0]);
  // MapFileBytes runs before WriteMapFile is entered, so a source that fails there does not touch
  // the map. A Problem holds the message when writing failed and tests false when it went well.
  if (const Problem problem = WriteMapFile(options.paths[1], MapFileBytes(source))) {
    err << *problem << "\n";
    return kExitLevelFails;
  }
  return kExitGood;
}

int Show(const Options& options, std::ostream& out, std::ostream&) {
  ExpectPaths(options, 1, "show");
  const LoadedBoard board = LoadMapFile(options.paths[0]);
  // The file's name without its folders goes to SourceFromBoard, so the result does not depend on
  // the folder the tool was started from.
  out << FormatSource(SourceFromBoard(board, std::filesystem::path(options.paths[0]).filename().string()));
  return kExitGood;
}

std::string Share(std::size_t part, std::size_t whole) {
  char text[16];
  // A whole of 0 gives "0.0%" instead of a division by zero; 1 of 8 gives "12.5%". snprintf never
  // writes past the buffer, and a part no larger than its whole needs at most "100.0%".
  std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : kPercent * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

// "1 level", "2 levels".
std::string Counted(std::size_t count, const std::string& thing) {
  // Only 1 goes without the s, so none reads "0 levels".
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Explores one level and reports it, for Solve and SolveSet alike. Results go to out; notes and
// failures go to err under file, which in a set is the level's name. With --json nothing but the
// difficulty goes to out, without a line break after it, since the caller decides what follows.
int SolveLevel(const Level& level, const std::string& file, const Options& options, std::ostream& out, std::ostream& err) {
  const Exploration found = Explore(level.board, options.limits);
  if (found.leak) err << file << ": note: after playing " << found.leak->moves << " the player slides off the board at " << level.name(found.leak->x, found.leak->y) << "\n";
  if (found.endless) err << file << ": note: after playing " << found.endless->moves << " the player slides round a loop for ever (a dead move)\n";
  // Written before the switch, because some cases return from inside it. SolveSet has already
  // written the key, and each key needs its value whatever the status is.
  if (options.json) out << DifficultyJson(found.difficulty);
  switch (found.status) {
    case SolveStatus::kSolved:
      if (!options.json) out << "fewest moves: " << found.optimum << "\nsolution: " << found.solution << "\n";
      break;
    // The search came to its end here, so the numbers after the switch are still printed, but the
    // status returned is that of a failing level.
    case SolveStatus::kUnsolvable:
      err << file << ": cannot be finished: " << UnsolvableCause(level.board, found, level.name) << "; no difficulty to measure\n";
      break;
    case SolveStatus::kNoStart:
      err << file << ": the level has no start cell\n";
      return kExitLevelFails;
    case SolveStatus::kStateLimit:
    case SolveStatus::kTimeLimit:
      // Both limits share this message and differ only in the option named at its end. The shift
      // turns bytes into MB, so 300000000 shows as 286, and the seconds are cut, not rounded.
      err << file << ": gave up after " << found.states << " rest states (about " << (found.bytes >> 20) << " MB) and "
          << static_cast<int>(found.seconds) << " s, so the difficulty is not measured; raise "
          << (found.status == SolveStatus::kStateLimit ? "--max-states" : "--max-seconds") << " to search further\n";
      return kExitLevelFails;
  }
  if (!options.json) {
    // Reached only when the search was finished; after a limit the share of traps would cover just
    // the part explored.
    out << "rest states: " << found.states << ", traps: " << Share(found.traps, found.states) << "\n";
    if (found.difficulty) PrintDifficultyLines(*found.difficulty, out);
  }
  return found.status == SolveStatus::kSolved ? kExitGood : kExitLevelFails;
}

// Every level of a set in turn, each under its name and title; with --json one object
// keyed by the levels' names, as check gives it. A level that does not read is told and
// the others are still solved, as check does; the status is the worst of them all.
int SolveSet(const Options& options, std::ostream& out, std::ostream& err) {
  // The caller has made sure that there is exactly one path.
  const std::string& file = options.paths[0];
  const SplitLevelSet set = ReadSetFile(file);
  int status = kExitGood;
  if (options.json) out << "{";
  for (int number = 1; number <= static_cast<int>(set.levels.size()); ++number) {
    const std::string name = SetLevelName(file, number);
    // Stays empty when the level does not parse, which is what the rest of the pass goes by.
    std::optional<LevelSource> source;
    std::string unread;
    try {
      source = ParseSetLevel(set, number, file);
    } catch (const SourceError& error) {
      // Kept instead of printed at once, so that the level's heading comes before its error.
      unread = error.what();
    }
    if (options.json) {
      // The comma goes in front of every level but the first, so none is left over before the
      // closing brace.
      out << (number == 1 ? "\n  " : ",\n  ") << JsonString(name) << ": ";
    } else {
      const std::string& text = set.levels[static_cast<std::size_t>(number - 1)].text;
      // A level that did not parse has no title of its own to give, so one is looked for in its
      // text; failing that, the quotes stay empty.
      out << (number == 1 ? "" : "\n") << name << " \"" << (source ? source->title : ScannedTitle(text).value_or(""))
          << "\"\n";
    }
    if (!source) {
      err << unread << "\n";
      // The key is already written, so a value has to follow even without a measure.
      if (options.json) out << DifficultyJson(std::nullopt);
      status = kExitLevelFails;
      continue;
    }
    // The lambda only refers to source, which is enough because source is declared earlier in the
    // same pass and so outlives level.
    const Level level{LoadSource(*source), [&source](int x, int y) { return source->Where(x, y); }};
    // max keeps the worst status because a failure, 1, is greater than a success, 0; a later
    // solved level cannot hide an earlier failure.
    status = std::max(status, SolveLevel(level, name, options, out, err));
  }
  if (options.json) out << "\n}\n";
  return status;
}

int Solve(const Options& options, std::ostream& out, std::ostream& err) {
  ExpectPaths(options, 1, "solve");
  if (IsSetFileName(options.paths[0])) return SolveSet(options, out, err);
  const int status = SolveLevel(LoadLevel(options.paths[0]), options.paths[0], options, out, err);
  // SolveLevel leaves the line after its JSON open; SolveSet ends its own object, so only the
  // single level needs this.
  if (options.json) out << "\n";
  return status;
}

// A set file's levels, or a folder's, with what is wrong with the set as a whole; a set
// that cannot even be split is one problem of it.
SetReport CheckSetOrFolder(const std::string& path, const SolverLimits& limits) {
  if (!IsSetFileName(path)) return CheckFolder(path, limits);
  try {
    return CheckSet(ReadSetFile(path), path, limits);
  } catch (const SourceError& error) {
    SetReport broken;
    // Turned into a report instead of passed on, so Check goes on to the remaining paths and still
    // prints its summary.
    broken.problems.push_back(error.what());
    return broken;
  }
}

// Gathers the reports of all the paths into one before printing, so that several files, sets and
// folders share one table, one JSON object and one summary line.
int Check(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.paths.empty()) throw UsageError("check needs a folder or level sources");
  SetReport all;
  for (const std::string& path : options.paths) {
    if (IsSetFileName(path) || std::filesystem::is_directory(path)) {
      SetReport set = CheckSetOrFolder(path, options.limits);
      // Appended in the order of the arguments, which is the order of the table and of the JSON
      // keys.
      all.levels.insert(all.levels.end(), set.levels.begin(), set.levels.end());
      all.problems.insert(all.problems.end(), set.problems.begin(), set.problems.end());
      all.seconds += set.seconds;
    } else {
      // Whatever is neither a set nor a folder is checked as a single level. It adds nothing to
      // all.seconds, so a run over single files alone ends without a time.
      all.levels.push_back(CheckFile(path, options.limits));
    }
  }
  // With --json the measures alone go to standard output, keyed by file, and the rest of
  // the report to standard error.
  std::ostream& report = options.json ? err : out;
  if (options.json) {
    out << "{";
    for (std::size_t i = 0; i < all.levels.size(); ++i) {
      out << (i == 0 ? "\n  " : ",\n  ") << JsonString(all.levels[i].file) << ": " << DifficultyJson(all.levels[i].difficulty);
    }
    out << "\n}\n";
    for (const LevelReport& level : all.levels) {
      // The levels' problems and notes are printed here because no table is printed with --json,
      // and they go to err to keep out pure JSON.
      for (const std::string& problem : level.problems) err << problem << "\n";
      for (const std::string& note : level.notes) err << "note: " << note << "\n";
    }
  } else {
    // A set's curve is read down its table: the rating's column drawn as bars too.
    PrintCheckTable(all.levels, out, std::any_of(options.paths.begin(), options.paths.end(), IsSetFileName));
  }
  for (const std::string& problem : all.problems) report << problem << "\n";
  // Counts failing levels only; problems of a set as a whole are added apart, as in "3 levels, 1
  // failing, 2 problems with the set; checked in 0.52 s".
  const auto failing = std::count_if(all.levels.begin(), all.levels.end(), [](const LevelReport& level) { return !level.Good(); });
  report << Counted(all.levels.size(), "level") << ", " << failing << " failing";
  if (!all.problems.empty()) report << ", " << Counted(all.problems.size(), "problem") << " with the set";
  if (all.seconds > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", all.seconds);
    report << "; checked in " << text << " s";
  }
  report << "\n";
  // Taken from the merged report, so one bad path among many makes the whole run fail.
  return all.Good() ? kExitGood : kExitLevelFails;
}

int Render(const Options& options, std::ostream&, std::ostream& err) {
  ExpectPaths(options, 2, "render");
  const Level level = LoadLevel(options.paths[0]);
  // The size given with --tile-size is used as it is; fitting to the map is for the default alone.
  const int tile_size = options.tile_size.value_or(FittingTileSize(level.board.map));
  if (const Problem problem = RenderLevelPng(level.board, tile_size, options.paths[1], options.marks)) {
    err << *problem << "\n";
    return kExitLevelFails;
  }
  return kExitGood;
}

int Pack(const Options& options, std::ostream&, std::ostream& err) {
  if (options.paths.empty()) throw UsageError("pack needs a folder or level sources");
  // Tested here and not in PackSet, so that a missing -o ends as a usage error with the hint to
  // --help.
  if (!options.out) throw UsageError("pack needs -o SET, the set file to write");
  return PackSet(options.paths, *options.out, options.name, err);
}

int Unpack(const Options& options, std::ostream&, std::ostream& err) {
  ExpectPaths(options, 2, "unpack");
  return UnpackSet(options.paths[0], options.paths[1], err);
}

int Link(const Options& options, std::ostream& out, std::ostream& err) {
  ExpectPaths(options, 1, "link");
  return LinkSet(options.paths[0], options.base, out, err);
}

int Play(const Options& options, std::ostream&, std::ostream& err) {
  ExpectPaths(options, 1, "play");
  // The game takes no options, so it cannot be asked for the marks; the page's checkbox can.
  if (options.marks == board::ColourMarks::kOn) {
    throw UsageError("play: the game reads no options, so --colour-marks is render's alone; the game's page has it as \"Farben mit Zeichen\"");
  }
  return PlayLevel(options.paths[0], ToolExecutable(), err);
}

using Command = int (*)(const Options&, std::ostream&, std::ostream&);

// The map is built on the first call. All its functions share one signature, which is why some of
// them leave a stream unnamed. generate is not in it, because it reads its own arguments.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"build", Build}, {"show", Show}, {"solve", Solve}, {"check", Check}, {"render", Render},
      {"play", Play},   {"pack", Pack},   {"unpack", Unpack}, {"link", Link},
  };
  return commands;
}

}  // namespace

// Expects the arguments without the program's name, so args[0] is the command. What a command
// throws is turned into a message on err and an exit status here.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // Goes to err with a usage status, as nothing was asked for; a script reading standard output
    // gets nothing.
    err << kHelp;
    return kExitUsage;
  }
  // Recognised as the first argument only; after a command, --help goes to ParseOptions, which
  // does not know it.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << kHelp;
    return kExitGood;
  }
  if (args[0] == "--version") {
    out << "plimsaw-levels " << kPlimsawVersion << "\n";
    return kExitGood;
  }
  // Handed the raw arguments ahead of ParseOptions, which would refuse options such as --size or
  // --par.
  if (args[0] == "generate") return RunGenerate(args, out, err);
  const auto command = Commands().find(args[0]);
  try {
    // Tested inside the try, so an unknown command ends in the same handler as a wrong option, and
    // before end() could be dereferenced.
    if (command == Commands().end()) throw UsageError("unknown command '" + args[0] + "'");
    // The options are read in full before the command starts, so a wrong one stops the run before
    // any file is written.
    return command->second(ParseOptions(args), out, err);
  } catch (const UsageError& error) {
    // This handler has to stand before the one for std::exception, which is a base of UsageError
    // and would turn the status into 1.
    err << "plimsaw-levels: " << error.what() << "\n(plimsaw-levels --help shows the commands)\n";
    return kExitUsage;
  } catch (const SourceError& error) {
    err << error.what() << "\n";
  } catch (const LevelFileError& error) {
    err << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "plimsaw-levels: out of memory\n";
  } catch (const std::exception& error) {
    // Whatever else fails (a folder, a file system) is told, never an abort.
    err << "plimsaw-levels: " << error.what() << "\n";
  } catch (...) {
    err << "plimsaw-levels: an unexpected failure\n";
  }
  // Every handler but the one for usage errors falls through to here, so their failures all give
  // status 1.
  return kExitLevelFails;
}

}  // namespace levels
