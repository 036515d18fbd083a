// Level sources for the level tool's tests, written as their lines.
#pragma once

#include <string>
#include <vector>

#include "format/level_source.h"

namespace levels_test {

// The lines joined into one source text, each ending in a line break.
inline std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A parsed source of a title, the headers given, and the board rows.
inline levels::LevelSource Source(const std::vector<std::string>& rows, const std::string& headers = "") {
  return levels::ParseSource("title: test level\n" + headers + Text(rows), "test.lvl");
}

}  // namespace levels_test
