// How the board's last load went, kept so the board can say when the level on screen
// could not be read and so checks of the game know which rules hold.
#pragma once

namespace board {

enum class LoadOutcome {
  kNone,        // no load yet
  kLoaded,      // every cell was read
  kPartial,     // the file ended before a cell: the cells read so far, the rest floor
  kCannotOpen,  // the file is missing or no regular file: the previous grid stays
};

}  // namespace board
