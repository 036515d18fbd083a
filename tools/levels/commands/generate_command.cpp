// The generate command: reads its options, runs one search per level asked for, and writes
// each level found as a source. Ctrl-C ends the search in hand and still writes its best.
#include "generate_command.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "format/level_set.h"
#include "measure/checker.h"
#include "generate/generator.h"
#include "exit_status.h"

namespace levels {
namespace {

// A run of levels is a set's worth at most, so that pack takes them as they are named.
constexpr int kMostLevels = kMaxSetLevels;
// The upper limit for --jobs; the default, taken from the machine's core count, is not held
// against it.
constexpr int kMostJobs = 256;
// About eleven and a half days, the longest --seconds accepted.
constexpr double kMostSeconds = 1e6;

// A mistake on the command line. ParsePair catches it to reword it; otherwise RunGenerate prints
// its text and answers kExitUsage.
class GenerateUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Set by the interrupt handler; a lock-free atomic is safe to set there.
std::atomic<bool> g_interrupted{false};
// If the atomic needed a lock, a handler that interrupted the lock's holder would wait for it
// forever, so such a platform fails at build time.
static_assert(std::atomic<bool>::is_always_lock_free);

// Only sets the flag, since little else may be done inside a signal handler. The level loop tests
// it, and GenerateLevel is handed it for the search in hand.
extern "C" void OnInterrupt(int) { g_interrupted = true; }

// Catches Ctrl-C for one run; a second Ctrl-C ends the program as usual.
class InterruptCatcher {
 public:
  InterruptCatcher() {
    // Cleared before the handler goes in: an interrupt from an earlier run in this process must
    // not stop this one, and clearing it afterwards could lose a fresh Ctrl-C.
    g_interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // Puts SIGINT back to its default as the handler is entered, which is why a second Ctrl-C ends
    // the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

 private:
  struct sigaction previous_ {};
};

// Reads the whole text as one number. from_chars stops at the first character that does not fit,
// so "12x" gives 12 with end short of the text's end and is refused. Empty text, leading blanks, a
// plus sign, numbers too large for the type and a minus sign for an unsigned type are refused too.
template <typename Number>
Number Parse(const std::string& option, const std::string& text, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    // std::to_string writes a double with six decimals, so the limits of --seconds read 0.100000
    // and 1000000.000000.
    throw GenerateUsageError(option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
                             ", not '" + text + "'");
  }
  return value;
}

// "AxB" or "A..B" as two numbers, each checked against its own range.
std::pair<int, int> ParsePair(const std::string& option, const std::string& text, const std::string& separator,
                              std::pair<int, int> low, std::pair<int, int> high, const std::string& form) {
  // Splits at the first separator: "10x8" gives "10" and "8", while "10x8x2" leaves "8x2", which
  // Parse refuses.
  const std::size_t at = text.find(separator);
  const std::string bad = option + " needs " + form + ", not '" + text + "'";
  if (at == std::string::npos) throw GenerateUsageError(bad);
  // Parse's own message would give the range of one half only, so it is replaced by one that
  // describes the whole pair.
  try {
    return {Parse<int>(option, text.substr(0, at), low.first, high.first),
            Parse<int>(option, text.substr(at + separator.size()), low.second, high.second)};
  } catch (const GenerateUsageError&) {
    throw GenerateUsageError(bad);
  }
}

// What the command line asked for. RunGenerate copies search for each level and leaves this one as
// it was read.
struct GenerateOptions {
  GeneratorOptions search;
  int count = 1;
  bool rising = false;  // each level's par range a step of --par, from the lowest up
  std::string out;  // empty: the level goes to standard output
};

// The rules that tie several options together. They are checked once all options are read, because
// the options may come in any order and defaults count too.
void CheckTogether(const GenerateOptions& options) {
  const LayoutShape& shape = options.search.shape;
  if (shape.targets < shape.colours) {
    throw GenerateUsageError("--targets " + std::to_string(shape.targets) + " is fewer than --colours " +
                             std::to_string(shape.colours) + "; every colour needs a target");
  }
  // The 2 stands for start and exit, and pieces may fill at most half the interior. With 2
  // colours, 3 targets and 4 deflectors there are 11 pieces, which need 22 cells: 5x4 is refused,
  // 5x5 is enough.
  const int pieces = 2 + shape.colours + shape.targets + shape.deflectors;
  if (2 * pieces > shape.width * shape.height) {
    throw GenerateUsageError("start, exit, " + std::to_string(shape.colours) + " pots, " + std::to_string(shape.targets) +
                             " targets and " + std::to_string(shape.deflectors) + " deflectors need at least " +
                             std::to_string(2 * pieces) + " cells; --size gives " +
                             std::to_string(shape.width * shape.height));
  }
  if (options.count > 1 && options.out.empty()) throw GenerateUsageError("--count above 1 needs --out FOLDER");
  if (options.rising && options.count == 1) throw GenerateUsageError("--rising steps the par over --count levels; give --count 2 or more");
}

// Starts at 1 because args[0] is the command's name. Options other than --rising take the next
// argument as their value, whatever it looks like, and an option given twice keeps its last value.
GenerateOptions ParseGenerateOptions(const std::vector<std::string>& args) {
  GenerateOptions options;
  // hardware_concurrency may answer 0 when the count is not known; the search then gets one job.
  options.search.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) throw GenerateUsageError("generate takes no file names; --out says where levels go");
    if (arg == "--rising") {
      options.rising = true;
      continue;
    }
    if (i + 1 == args.size()) throw GenerateUsageError(arg + " needs a value");
    const std::string& value = args[++i];
    LayoutShape& shape = options.search.shape;
    if (arg == "--size") {
      std::tie(shape.width, shape.height) =
          ParsePair(arg, value, "x", {kSmallestInteriorSide, kSmallestInteriorSide},
                    {kLargestInteriorWidth, kLargestInteriorHeight},
                    "the interior's columns and rows, from 3x3 to " + std::to_string(kLargestInteriorWidth) + "x" +
                        std::to_string(kLargestInteriorHeight));
    } else if (arg == "--colours") {
      shape.colours = Parse<int>(arg, value, 1, 4);
    } else if (arg == "--targets") {
      shape.targets = Parse<int>(arg, value, 1, kLargestInteriorWidth * kLargestInteriorHeight);
    } else if (arg == "--deflectors") {
      shape.deflectors = Parse<int>(arg, value, 0, kLargestInteriorWidth * kLargestInteriorHeight);
    } else if (arg == "--par") {
      std::tie(options.search.par_min, options.search.par_max) =
          ParsePair(arg, value, "..", {1, 1}, {kMaxPar, kMaxPar}, "MIN..MAX, two move counts from 1 to " + std::to_string(kMaxPar));
      // Equal ends are allowed: 5..5 asks for par 5 alone.
      if (options.search.par_min > options.search.par_max) {
        throw GenerateUsageError("--par " + value + " is empty; the smaller number comes first");
      }
    } else if (arg == "--traps") {
      if (value != "none" && value != "any") throw GenerateUsageError("--traps is none or any, not '" + value + "'");
      options.search.traps_allowed = value == "any";
    } else if (arg == "--seed") {
      options.search.seed = Parse<std::uint64_t>(arg, value, 0, UINT64_MAX);
    } else if (arg == "--seconds") {
      options.search.seconds = Parse<double>(arg, value, 0.1, kMostSeconds);
    } else if (arg == "--evaluations") {
      options.search.evaluations = Parse<std::uint64_t>(arg, value, 1, UINT64_MAX / 2);
    } else if (arg == "--jobs") {
      options.search.jobs = Parse<int>(arg, value, 1, kMostJobs);
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--count") {
      options.count = Parse<int>(arg, value, 1, kMostLevels);
    } else {
      throw GenerateUsageError("unknown option " + arg + " for generate");
    }
  }
  CheckTogether(options);
  return options;
}

// Whether the levels go into the folder --out names rather than to a file or standard output.
bool IntoFolder(const GenerateOptions& options) {
  // With a count of 1, a name that is not an existing folder is taken as the file to write.
  return options.count > 1 || (!options.out.empty() && std::filesystem::is_directory(options.out));
}

// Where level number goes: the file named by --out, or the folder's source of that number,
// named as pack reads a folder in play order.
std::string LevelPath(const GenerateOptions& options, int number) {
  if (!IntoFolder(options)) return options.out;
  return (std::filesystem::path(options.out) / SourceFileName(number, options.count)).string();
}

// The numbered source a folder already holds, which pack would mix with the new levels, or
// nothing.
std::optional<std::string> NumberedSourceIn(const std::string& folder) {
  const FolderLevels listed = ListFolderLevels(folder);
  if (listed.paths.empty()) return std::nullopt;
  return listed.paths.front();
}

// The carriage return draws over the line before, and the blanks at the end cover what a longer
// one left. No newline is written here; RunGenerate adds it after the search.
void ShowProgress(std::ostream& err, const SearchProgress& progress) {
  // The dash stands until the search has a rating to show.
  char rating[16] = "-";
  if (progress.best_rating) std::snprintf(rating, sizeof rating, "%.2f", *progress.best_rating);
  char line[160];
  std::snprintf(line, sizeof line, "\r%llu evaluations, %.0f a second, best rating %s, %.0f s left   ",
                static_cast<unsigned long long>(progress.evaluations),
                static_cast<double>(progress.evaluations) / std::max(progress.seconds, 1e-9), rating,
                progress.seconds_left);
  err << line << std::flush;
}

}  // namespace

// Checks options and folder first, then searches and writes level by level. A failure at one level
// ends the run at once, and the levels already written stay.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GenerateOptions options;
  try {
    options = ParseGenerateOptions(args);
  } catch (const GenerateUsageError& error) {
    err << "plimsaw-levels: " << error.what() << "\n(plimsaw-levels --help shows the commands)\n";
    return kExitUsage;
  }
  if (options.count > 1) std::filesystem::create_directories(options.out);
  if (IntoFolder(options)) {
    // Asked before the first search, so that a refusal does not come after a long wait.
    if (const std::optional<std::string> there = NumberedSourceIn(options.out)) {
      err << "plimsaw-levels: " << *there << " is there; generate into a folder without numbered level "
          << "sources, so that pack takes only the new levels, in their order\n";
      return kExitLevelFails;
    }
  }
  // The progress line is only for a terminal: in a redirected log its carriage returns would pile
  // up. Comparing addresses keeps it out of any other stream a caller passes as err.
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
  InterruptCatcher catcher;
  ProgressReport progress;
  if (terminal) progress = [&err](const SearchProgress& state) { ShowProgress(err, state); };
  // The flag is tested between levels only, so a level found by an interrupted search is still
  // written before the loop ends.
  for (int number = 1; number <= options.count && !g_interrupted; ++number) {
    // A fresh copy, so that the par range set for one level does not carry over to the next.
    GeneratorOptions search = options.search;
    if (options.rising) {
      std::tie(search.par_min, search.par_max) =
          RisingParRange(options.search.par_min, options.search.par_max, options.count, number - 1);
    }
    const std::optional<GeneratedLevel> level = GenerateLevel(search, number, g_interrupted, progress);
    if (terminal) err << "\n";
    const std::string name = "Generated " + std::to_string(options.search.seed) + "-" + std::to_string(number);
    if (!level) {
      err << name << ": no level inside the constraints (par " << search.par_min << ".." << search.par_max
          << ") was found; widen --par, allow traps or search longer\n";
      return kExitLevelFails;
    }
    // A search cut off by the clock depends on the machine's speed, so the same seed need not
    // repeat it. With --evaluations 1000 and 800 done, this note appears, except after Ctrl-C.
    if (search.evaluations && level->evaluations < *search.evaluations && !g_interrupted) {
      err << name << ": --seconds ended the search after " << level->evaluations << " of " << *search.evaluations
          << " evaluations; the same options may give another level\n";
    }
    const std::string text = GeneratedSourceText(*level);
    // Standard output gets the source alone, without the rating line, so it can be redirected into
    // a file. CheckTogether has made sure that there is just one level here.
    if (options.out.empty()) {
      out << text;
      continue;
    }
    const std::string path = LevelPath(options, number);
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closed before the test because buffered text may reach the disk only now, and a full disk
    // would show only then. A file that could not be opened fails the same test.
    file.close();
    if (!file) {
      err << path << ": cannot write the level\n";
      return kExitLevelFails;
    }
    out << path << ": rating " << level->difficulty.rating << ", par " << level->difficulty.par << "\n";
  }
  // Ctrl-C does not change the exit status.
  if (g_interrupted) err << "stopped by Ctrl-C; the best level so far was written\n";
  return kExitGood;
}

}  // namespace levels
