// The source writer: headers first, then the picture, one row a line.
#include "source_writer.h"

namespace levels {

std::string FormatSource(const LevelSource& source) {
  std::string text = "title: " + source.title + "\n";
  if (source.par) text += "par: " + std::to_string(*source.par) + "\n";
  if (source.solution) text += "solution: " + *source.solution + "\n";
  for (const std::string& row : source.rows) text += row + "\n";
  return text;
}

}  // namespace levels
