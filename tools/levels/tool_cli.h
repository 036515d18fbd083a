// The command line of plimsaw-levels: build, show, solve, check, render, play and generate.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace levels {

// Exit statuses of the tool.
inline constexpr int kExitGood = 0;
inline constexpr int kExitLevelFails = 1;  // a level, or a file the command read, is not right
inline constexpr int kExitUsage = 2;       // the command line itself is wrong

// Runs one command line (without the program's name); results go to out, problems to err.
// Returns the exit status. Called by main and by the tests.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels
