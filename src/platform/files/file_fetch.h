// Where the level files come from: the file system holds them beside the executable, while
// a browser page fetches each one from its server when the game opens it.
#pragma once

#include <string>

namespace platform {

// Makes the file at this path, relative to the current directory with slashes, as current
// as its source has it, or absent when the source has none. Called by OpenForReading
// right before it opens the file.
void FetchFile(const std::string& path);

}  // namespace platform
