// The difficulty measures as the tool prints them: lines for solve, a table for check, and
// JSON for scripts.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "checker.h"
#include "difficulty.h"

namespace levels {

// solve's lines after the rest states: slid cells, trap exposure, detours and the rest.
void PrintDifficultyLines(const Difficulty& difficulty, std::ostream& out);

// One level's measures as a JSON object with the keys par, slid, states, traps,
// trap_exposure, first_trap, detours, colour_changes, solutions, first_good and rating;
// every value null when the level was not measured. Shares are fractions from 0 to 1,
// first_trap is null without a trap, and solutions is a number, or the string "> 1000"
// past the count's cap. Called by solve --json and check --json.
std::string DifficultyJson(const std::optional<Difficulty>& difficulty);

// A text as a JSON string, quoted and escaped. For the file names check --json keys by.
std::string JsonString(const std::string& text);

// check's table: a header, then a row per level with its measures and ok or FAILS, each
// followed by its problems and notes, indented. With curve, each row ends its measures with
// its rating drawn as a bar, one '#' a point, so that the column shows a set's curve.
void PrintCheckTable(const std::vector<LevelReport>& levels, std::ostream& out, bool curve = false);

}  // namespace levels
