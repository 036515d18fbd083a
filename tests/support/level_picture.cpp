/*
 * Encodes pictures as level files inside a throwaway folder that is the current directory while
 * its LevelFolder lives. LevelFile finishes before WriteBytes opens the file, so a picture that
 * throws leaves an existing level untouched. The current directory belongs to the whole process,
 * so overlapping folders must be destroyed in reverse order.
 */
#include "level_picture.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <unistd.h>

#include "board/cell_alphabet.h"

namespace test_support {

std::uint8_t FileValueOf(char cell) {
  if (const std::optional<std::uint8_t> value = board::FileValueOf(cell)) return *value;
  throw std::invalid_argument(std::string("no level file value for '") + cell + "'");
}

Bytes LevelFile(const Picture& rows) {
  const std::size_t columns = rows.empty() ? 0 : rows.front().size();
  Bytes bytes;
  AppendInt(bytes, 0);
  AppendInt(bytes, 0);
  AppendInt(bytes, static_cast<std::int32_t>(columns));
  AppendInt(bytes, static_cast<std::int32_t>(rows.size()));
  // Columns form the outer loop: the rows "#@" and ".>" are stored as '#', '.', '@', '>', each
  // cell taking four bytes.
  for (std::size_t x = 0; x < columns; ++x) {
    for (const std::string& row : rows) {
      if (row.size() != columns) throw std::invalid_argument("picture rows differ in length");
      AppendInt(bytes, FileValueOf(row[x]));
    }
  }
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

LevelFolder::LevelFolder() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plimsaw-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  std::filesystem::create_directory(root_ / "maps");
  std::filesystem::current_path(root_);
}

LevelFolder::~LevelFolder() {
  std::error_code ignored;
  // Step out of the folder before deleting it; the error codes keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path LevelFolder::MapPath(int level) const {
  return root_ / "maps" / (std::to_string(level) + ".map");
}

void LevelFolder::Write(int level, const Picture& rows) const { WriteBytes(MapPath(level), LevelFile(rows)); }
void LevelFolder::WriteRaw(int level, const Bytes& bytes) const { WriteBytes(MapPath(level), bytes); }
void LevelFolder::Remove(int level) const { std::filesystem::remove(MapPath(level)); }

}  // namespace test_support
