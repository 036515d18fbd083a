// The command line of plimsaw-levels: build, show, solve, check, render, play, pack, unpack,
// link and generate.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "exit_status.h"

namespace levels {

// Runs one command line (without the program's name); results go to out, problems to err.
// Returns the exit status. Called by main and by the tests.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels
