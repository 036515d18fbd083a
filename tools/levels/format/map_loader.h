// Boards loaded exactly as the game loads them: through the game's own level reader, from a
// level file on disk or from the bytes a source builds into.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level_source.h"
#include "board/game_map.h"
#include "player/player.h"

namespace levels {

// A loaded level: the board and the player at rest where the game would put it.
struct LoadedBoard {
  TGameMap map;
  TPlayer player;          // on the last start cell read, as the game places it
  bool has_start = false;  // false: the file holds no start cell
};

// A level file the game would not load; what() says why.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads level file bytes; name is used in messages. Throws LevelFileError when the game's
// loader would fail. Called for every source the tool builds and checks.
LoadedBoard LoadBoard(const std::vector<std::uint8_t>& bytes, const std::string& name);

// Loads a level file from disk through the game's file opener. Called by show, solve and
// render when they are given a level file. When read_bytes is given, it receives the bytes
// the game's loader read, the whole level as the game sees it and nothing after it: at
// most a header and 256 x 256 cells, however large the file is. Play passes it.
LoadedBoard LoadMapFile(const std::string& path, std::vector<std::uint8_t>* read_bytes = nullptr);

// The board a source describes, loaded through its level file bytes.
LoadedBoard LoadSource(const LevelSource& source);

// The source of a loaded board, with this title and no par or solution: every cell by its
// character, the start where the player stands. Building it gives the same board. Called by
// show; throws LevelFileError for a tile code no character gives.
LevelSource SourceFromBoard(const LoadedBoard& board, const std::string& title);

// Whether a file name asks for a level file rather than a source (it ends in ".map", in
// any case, as "UPPER.MAP" does).
bool IsMapFileName(const std::string& path);

// Whether the name ends in extension (given in lower case with its dot), compared without
// case. Called by IsMapFileName and by check when it looks for sources in a folder.
bool HasExtension(const std::string& path, std::string_view extension);

}  // namespace levels
