// What the source and set fuzz targets both check of an error: that it is placed in the text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz_checks {

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

inline std::size_t LinesOf(std::string_view text) {
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// "FILE:LINE:COLUMN: text" with LINE and COLUMN from 1, LINE within the text.
inline void ExpectPlacedError(const std::string& message, std::string_view text, const std::string& file) {
  const std::string prefix = file + ":";
  if (message.rfind(prefix, 0) != 0) Finding("an error without the file name: " + message);
  unsigned long line = 0;
  unsigned long column = 0;
  int consumed = 0;
  if (std::sscanf(message.c_str() + prefix.size(), "%lu:%lu: %n", &line, &column, &consumed) != 2 || consumed == 0) {
    Finding("an error without line and column: " + message);
  }
  if (line < 1 || column < 1 || line > LinesOf(text)) Finding("an error at a place the text does not have: " + message);
}

}  // namespace fuzz_checks
