// The designer's shortest loop: one level, or a whole set, played in the real game, in a
// folder of its own that is gone again when the game ends.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace levels {

// The game's executable as it sits beside the level tool, in the build folder and in the
// installed package alike.
inline constexpr const char* kGameExecutableName = "plimsaw";

// Builds the level (a source or a level file) as maps/1.map, or the levels of a set (.set)
// as maps/1.map to maps/N.map, in a fresh folder in TMPDIR (or /tmp), copies the game
// found beside tool_executable there, starts it and waits for it, then removes the folder. Signals meant to end the tool are held meanwhile and passed
// on to the game (see HeldSignals). Returns the game's exit status (128 + the signal when a
// signal ended it), or kExitLevelFails after saying on err why the game could not be
// started. Throws SourceError or LevelFileError for a level the other commands refuse too.
// Called by the play command.
int PlayLevel(const std::string& level, const std::filesystem::path& tool_executable, std::ostream& err);

// The level tool's own executable, the real file behind any link to it. Called by the play
// command to find the game.
std::filesystem::path ToolExecutable();

}  // namespace levels
