// The commands that make and take apart sets of levels: pack, unpack, link, and build of a
// whole set into a folder the game reads.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace levels {

// The file of a folder that holds its set's name line ("set: NAME"): unpack writes it and
// pack reads it, so that a set comes back byte for byte.
inline constexpr const char* kSetHeadFile = "set.txt";

// The text of a set of the sources given: one folder in the order of its numbered sources
// (with the name from its set.txt), or source files in the order given. name, when given,
// names the set instead. Every source must parse. Throws SourceError for a source that does
// not parse or cannot go into a set, and std::runtime_error for a folder that is no set.
// Called by pack and link.
std::string PackedSetText(const std::vector<std::string>& paths, const std::optional<std::string>& name);

// pack: writes PackedSetText to out. Returns the exit status; a file that cannot be
// written is told on err.
int PackSet(const std::vector<std::string>& paths, const std::string& out, const std::optional<std::string>& name,
            std::ostream& err);

// unpack: writes the levels of the set file as 01.lvl, 02.lvl, ... (001.lvl ... past 99
// levels) into folder, byte for byte, and the name's line as set.txt; refuses a folder that
// already holds sources or a set.txt. A level that does not parse is written all the same:
// unpacking is how it gets mended.
int UnpackSet(const std::string& set, const std::string& folder, std::ostream& err);

// build of a set: every level parsed and built first, then folder/1.map to folder/N.map
// written; refused when folder holds (N+1).map, which the game would play after the set.
int BuildSet(const std::string& set, const std::string& folder, std::ostream& err);

// link: prints the player's address and then the editor's of a set file, a folder or one
// level (a source or a level file, a set of one) under base; refuses on err, printing
// neither, when one is longer than a browser opens (kLongestAddress).
int LinkSet(const std::string& path, const std::string& base, std::ostream& out, std::ostream& err);

}  // namespace levels
