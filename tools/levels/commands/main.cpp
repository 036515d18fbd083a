// plimsaw-levels: the level designer's tool.
#include <iostream>
#include <string>
#include <vector>

#include "tool_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return levels::RunLevelTool(args, std::cout, std::cerr);
}
