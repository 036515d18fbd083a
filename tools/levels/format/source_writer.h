// Writes a level back out as source text, the form show prints and designers edit.
#pragma once

#include <string>

#include "level_source.h"

namespace levels {

// The headers that are set, then the rows; parsing the text gives the same level back.
// Called by show.
std::string FormatSource(const LevelSource& source);

}  // namespace levels
