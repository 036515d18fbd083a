// Level files for tests, made from a readable picture of the board: one character per
// cell, one string per row, in the level sources' alphabet ('#' wall, '.' floor, '@' start,
// '>' exit, '/' and '\' deflectors, 'r' 'b' 'g' 'y' targets, 'R' 'B' 'G' 'Y' pots; board pictures also take '1' to '4' for
// painted targets of red, blue, green and yellow).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/little_endian.h"

namespace test_support {

using Picture = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// The value a level file stores for a picture character, as the level sources spell it.
std::uint8_t FileValueOf(char cell);

// Appends a 32-bit little-endian integer.
using platform::AppendInt;

// A whole level file: two zero integers, the column and row counts, the cells column by
// column.
Bytes LevelFile(const Picture& rows);

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// A fresh temporary folder with a maps folder in it, made the current directory for the
// fixture's lifetime, as the executable's folder is for the game.
class LevelFolder {
 public:
  LevelFolder();
  ~LevelFolder();
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;

  void Write(int level, const Picture& rows) const;
  void WriteRaw(int level, const Bytes& bytes) const;
  void Remove(int level) const;
  std::filesystem::path MapPath(int level) const;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace test_support
