// The level file the game reads, written from a source: the header of four integers, then
// one integer per cell, column by column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_source.h"
#include "problem.h"

namespace levels {

// The game reads the first two header integers and gives them no meaning. Our files carry
// a mark and the version of this layout there, so a stray file is easy to tell from ours.
inline constexpr std::int32_t kMapMagic = 0x534D4C50;  // the bytes "PLMS"
inline constexpr std::int32_t kMapFormatVersion = 1;

// The whole file, little-endian: magic, version, column count, row count, then every
// cell's file value. Called by build and by everything that loads a source the way the
// game loads its file.
std::vector<std::uint8_t> MapFileBytes(const LevelSource& source);

// Writes the bytes to path; the problem when the file cannot be written. Called by build.
Problem WriteMapFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace levels
