// A set of levels in one text: the level sources in play order, each exactly as its .lvl
// file holds it, a line holding only "---" between two of them, and first, if wanted, a
// line "set: NAME". Read and written here for the tool and for the designer's page alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level_source.h"

namespace levels {

// The game counts its levels in a byte and starts at 1.
inline constexpr int kMaxSetLevels = 255;
// The most a level of a set can need: a 256 x 256 board with Windows line ends takes 66 KB
// and a solution of 65,535 moves, spaced out letter by letter, 128 KB; the rest leaves room
// for a title and comments.
inline constexpr std::size_t kLargestNeededSourceBytes = std::size_t{256} << 10;
// A set longer than 255 of those is refused unread, before it is split or inflated.
inline constexpr std::size_t kMaxSetBytes = kMaxSetLevels * kLargestNeededSourceBytes;

inline constexpr std::string_view kSetSeparator = "---";
inline constexpr std::string_view kSetNameKey = "set:";
inline constexpr const char* kSetExtension = ".set";

// One level of a set as it stands in the set's text, not yet parsed.
struct SetLevelText {
  std::string text;    // the level's source, byte for byte, with the line break before "---"
  int first_line = 0;  // the line of the set's text where it begins, from 1
};

// A set's text split into its levels.
struct SplitLevelSet {
  std::string head;  // the name's line as it stands, with its line break; empty without one
  std::string name;  // the name, trimmed; empty without one
  std::vector<SetLevelText> levels;  // 1 to kMaxSetLevels
};

// Splits a set's text; file names it in messages. Throws SourceError at the first mistake
// of the set itself: longer than kMaxSetBytes, more than kMaxSetLevels levels, a level that
// is empty or longer than kMaxSourceBytes, a name that is empty or no plain text. The
// levels are not parsed: unpack and check take a set with a broken level. Called by every
// command that reads a set, and by the designer's page.
SplitLevelSet SplitSet(std::string_view text, const std::string& file);

// Parses level number (from 1) of a split set as a source of the set's file, its lines those
// of the set's text. A mistake is a SourceError at its line and column in the set's text,
// naming the level: 'my.set:17:5: level 3 "Pillars": unknown cell ...'.
LevelSource ParseSetLevel(const SplitLevelSet& set, int number, const std::string& file);

// The title of a level's text as its first "title:" line gives it, control characters shown
// as '?', or nothing; for naming a level that may not parse. Called by the set's messages
// and by check for a broken level's row.
std::optional<std::string> ScannedTitle(std::string_view text);

// A set read whole, every level parsed; throws SourceError at the first mistake. Called by
// build, solve and play, which need every level.
struct LevelSet {
  std::string name;
  std::vector<LevelSource> levels;
};
LevelSet ParseSet(std::string_view text, const std::string& file);

// A set file's text from disk, refused unread past kMaxSetBytes: a SourceError at line 0.
std::string ReadSetText(const std::string& path);

// A set file from disk, split.
SplitLevelSet ReadSetFile(const std::string& path);

// A level's source as it goes into a set, with the file it came from for messages.
struct NamedSource {
  std::string file;
  std::string text;
};

// The head line of a set named name: "set: NAME" and a line break. Throws SourceError
// naming `where` when the name is empty, spans lines or is no plain text.
std::string SetHead(std::string_view name, const std::string& where);

// The set's text of the sources in play order after head (empty, or a line of SetHead's,
// or the head of a split set as it stood). Splitting the text gives head and the same
// sources back, byte for byte, so each source that cannot come back is refused with a
// SourceError at its own place: one holding a line "---", one without a line break at its
// end that another follows, an empty one, one longer than kMaxSourceBytes; and too few or
// too many, or a set past kMaxSetBytes. The line after a level is "---" with the level's
// own line ending. Called by pack and by the designer's page.
std::string JoinSet(std::string_view head, const std::vector<NamedSource>& sources);

// Whether the name ends in ".set", in any case.
bool IsSetFileName(const std::string& path);

}  // namespace levels
