// plimsaw-levels generate: the generator's options, its progress line, and the levels
// written out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace levels {

// Runs "generate" with its options (args[0] is "generate"); levels and messages go to out,
// problems and the progress line to err. Returns the tool's exit status. Called by
// RunLevelTool.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels
