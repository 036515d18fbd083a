// The shipped levels' sources, found by number, and their recorded solutions read.
#include "shipped_solution.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "e2e_paths.h"
#include "format/level_source.h"
#include "platform/input/keys.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// Accepts just the capitals L, R, U and D; a lower-case letter or a space throws, so a malformed
// solution stops the test rather than losing a move.
int ArrowOf(char letter) {
  switch (letter) {
    case 'L': return keys::kLeft;
    case 'R': return keys::kRight;
    case 'U': return keys::kUp;
    case 'D': return keys::kDown;
  }
  throw std::invalid_argument(std::string("no arrow for '") + letter + "'");
}

}  // namespace

std::vector<Action> ShippedSolution(int level) {
  // Sources are numbered with leading zeros (07.lvl) so that they sort.
  fs::path source;
  for (const fs::directory_entry& entry : fs::directory_iterator(paths::kLevelSources)) {
    const fs::path& path = entry.path();
    const std::string stem = path.stem().string();
    // The digit check must come before stoi, which throws on a stem like "notes" and would read
    // "7b" as 7. For level 7, "07" passes and converts to 7.
    if (path.extension() == paths::kLevelSourceSuffix && !stem.empty() &&
        stem.find_first_not_of("0123456789") == std::string::npos && std::stoi(stem) == level) {
      source = path;
    }
  }
  // The path is still empty when no file matched.
  if (source.empty()) throw std::runtime_error("no source of level " + std::to_string(level));
  const levels::LevelSource parsed = levels::ReadSourceFile(source.string());
  if (!parsed.solution) throw std::runtime_error(source.string() + " records no solution");
  std::vector<Action> actions;
  // One key action per letter, in order: "LLU" becomes Left, Left, Up.
  for (char letter : *parsed.solution) actions.push_back(Key(ArrowOf(letter)));
  return actions;
}

}  // namespace e2e
