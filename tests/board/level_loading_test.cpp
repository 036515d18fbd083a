// Loading level files: what the header's and cells' bytes mean, and what the board, the
// completion flag and the reported start cell are after each way a load can end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/game_map_load.h"
#include "board/level_file.h"
#include "platform/faults/errors.h"
#include "platform/files/little_endian.h"
#include "platform/system/process.h"
#include "support/board_picture.h"
#include "support/level_picture.h"

namespace {

using test_support::AppendInt;
using test_support::Bytes;
using test_support::LevelFile;
using test_support::LevelFolder;
using test_support::Picture;

// A header with these four integers, then these cell integers.
Bytes RawLevel(std::int32_t first, std::int32_t second, std::int32_t columns, std::int32_t rows,
               const std::vector<std::int32_t>& cells = {}) {
  // The loader takes its sizes from the third and fourth integers. The cells follow column by
  // column, top to bottom, so with two rows the second cell lies below the first.
  Bytes bytes;
  for (std::int32_t value : {first, second, columns, rows}) AppendInt(bytes, value);
  for (std::int32_t cell : cells) AppendInt(bytes, cell);
  return bytes;
}

// The bytes come in by value, so the caller's file stays whole for the next cut. The count must
// not exceed the size, as resize would then append zero bytes instead of cutting.
Bytes FirstBytes(Bytes bytes, std::size_t count) {
  bytes.resize(count);
  return bytes;
}

Picture Filled(int columns, int rows, char cell) {
  return Picture(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), cell));
}

// Width, Height and every cell as the picture shows them.
void ExpectBoard(const TGameMap& map, const Picture& picture) {
  // An empty picture stands for a grid of 0 by 0, as before any load. The sizes are asserted first
  // because the loop indexes by the picture's size. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  const int rows = static_cast<int>(picture.size());
  const int columns = rows == 0 ? 0 : static_cast<int>(picture.front().size());
  ASSERT_EQ(map.Tiles.Columns(), columns);
  ASSERT_EQ(map.Tiles.Rows(), rows);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      // The picture is indexed row first, the grid column first.
      ASSERT_EQ(map.Tiles.At(x, y), test_support::TileCodeOf(picture[y][x])) << "cell (" << x << ", " << y << ")";
    }
  }
}

// The last start cell a load reported.
struct Cell {
  std::uint8_t x, y;
  // Through this the optional start cells compare too: an empty one equals only another empty one,
  // so a case without a start also fails if one was reported.
  bool operator==(const Cell&) const = default;
};

// Without int{} the coordinates would print as characters, since std::uint8_t is a character type
// to a stream.
void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << int{cell.x} << ", " << int{cell.y} << ")"; }

class LevelLoading : public testing::Test {
 protected:
  // Loads level n into map_, noting the start cells it reports.
  std::uint8_t Load(std::uint8_t n) {
    // Cleared first, so that start_ speaks of this load alone. With several start cells each
    // report overwrites the one before.
    start_.reset();
    return board::LoadLevel(map_, n, all_painted_, [this](std::uint8_t x, std::uint8_t y) { start_ = Cell{x, y}; });
  }

  LevelFolder folder_;
  TGameMap map_;
  std::uint8_t all_painted_ = 0;
  std::optional<Cell> start_;
};

// Only the low byte counts: 257 is 0x101 and acts as 1, -1 ends in 0xFF and gives 255, 264 is
// 0x108 and reads as 8, the start cell. A low byte of 0 as a count means 256. The result is 0
// where the file holds fewer cells than its counts ask for, and the cells not supplied are floor.
TEST_F(LevelLoading, HeaderAndCellBytesCountOnlyByTheirLowByte) {
  struct Case {
    const char* what;
    Bytes file;
    std::uint8_t result;
    Picture board;
    std::optional<Cell> start;  // when the file holds a start cell
  };
  const Case cases[] = {
      {"a column count of 1", RawLevel(0, 0, 1, 2, {3, 0}), 1, {"#", "."}, {}},
      {"a column count of 257 acts as 1", RawLevel(0, 0, 257, 2, {3, 0}), 1, {"#", "."}, {}},
      {"a row count of 257 acts as 1", RawLevel(0, 0, 2, 257, {3, 14}), 1, {"#>"}, {}},
      {"counts of 0 give 256 by 256", RawLevel(0, 0, 0, 0), 0, Filled(256, 256, '.'), {}},
      {"counts of 256 give 256 by 256", RawLevel(0, 0, 256, 256), 0, Filled(256, 256, '.'), {}},
      {"a column count of -1 gives 255 columns", RawLevel(0, 0, -1, 1, std::vector<std::int32_t>(255, 3)), 1,
       Filled(255, 1, '#'), {}},
      {"a row count of -1 gives 255 rows", RawLevel(0, 0, 1, -1), 0, Filled(1, 255, '.'), {}},
      {"the first eight bytes may hold anything", RawLevel(0x7FFFFFFF, -12345, 3, 1, {3, 14, 0}), 1, {"#>."}, {}},
      {"high bytes of counts and cells are ignored",
       RawLevel(0, 0, 0x12345603, 0x7F000001, {static_cast<std::int32_t>(0xABCDEF03), 0x0100000E, -256}), 1,
       {"#>."}, {}},
      {"264 is a start cell and -1 is floor", RawLevel(0, 0, 3, 1, {-1, 264, 0}), 1, {"..."}, Cell{1, 0}},
      {"file value 4 is a blue target, not a deflector", RawLevel(0, 0, 1, 1, {4}), 1, {"b"}, {}},
      {"with two rows the second cell is (0, 1) and the third (1, 0)", RawLevel(0, 0, 2, 2, {3, 14, 7, 0}), 1,
       {"#r", ">."}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.WriteRaw(1, c.file);
    EXPECT_EQ(Load(1), c.result);
    // Width and Height hold the last index, not the count: 256 columns give 255.
    EXPECT_EQ(map_.Width, c.board.front().size() - 1);
    EXPECT_EQ(map_.Height, c.board.size() - 1);
    ExpectBoard(map_, c.board);
    EXPECT_EQ(start_, c.start);
  }
}

// Each case runs one load of level 1 and checks everything it leaves behind: result, number,
// sizes, grid, flag, start cell and outcome. Width and Height drop to 0 when the file cannot be
// opened, while the grid itself stays.
TEST_F(LevelLoading, EachOutcomeLeavesItsState) {
  const Picture room = {"#####", "#.r.#", "#@.>#", "#####"};
  // There is no target in this room, so loading it sets the completion flag. Its start cell
  // becomes floor in the grid, hence the separate picture of the loaded board.
  const Picture done_room = {"####", "#@>#", "####"};
  const Picture done_room_loaded = {"####", "#.>#", "####"};
  struct Case {
    const char* what;
    std::optional<Picture> before;  // level 1 loaded first, then its file removed
    std::optional<Bytes> file;      // level 1's file for the load under test, or none
    std::uint8_t result;
    std::uint8_t width, height;
    Picture board;
    std::uint8_t all_painted;
    std::optional<Cell> start;
    board::LoadOutcome outcome;
  };
  using enum board::LoadOutcome;
  // Cells run down the columns: 3, 0, 14, 1 on two rows fill (0, 0), (0, 1), (1, 0) and (1, 1),
  // which gives "#>." over "./.". For the same reason the start at (1, 3) is read before the one
  // at (2, 0), although it stands lower in the picture. A partial board has flag 0 even when it
  // shows no target.
  const Case cases[] = {
      {"a missing file before any load", {}, {}, 0, 0, 0, {}, 0, {}, kCannotOpen},
      {"a missing file after a load keeps the old grid", done_room, {}, 0, 0, 0, done_room_loaded, 0, {},
       kCannotOpen},
      {"a 16-byte file", {}, RawLevel(0, 0, 3, 2), 0, 2, 1, Filled(3, 2, '.'), 0, {}, kPartial},
      {"cells end early: the rest is floor and the board is not done", {},
       RawLevel(0, 0, 3, 2, {3, 0, 14, 1}), 0, 2, 1, {"#>.", "./."}, 0, {}, kPartial},
      {"cells end early after a start cell", {}, RawLevel(0, 0, 3, 2, {3, 8}), 0, 2, 1, {"#..", "..."}, 0,
       Cell{0, 1}, kPartial},
      {"cells end early inside a column", {}, RawLevel(0, 0, 2, 3, {3, 0, 14, 1}), 0, 1, 2, {"#/", "..", ">."}, 0, {},
       kPartial},
      {"a complete level with a target", {}, LevelFile(room), 1, 4, 3,
       {"#####", "#.r.#", "#..>#", "#####"}, 0, Cell{1, 2}, kLoaded},
      {"a complete level without targets is done at once", {}, LevelFile({"@.>"}), 1, 2, 0, {"..>"}, 1,
       Cell{0, 0}, kLoaded},
      {"bytes behind the last cell are never read", {},
       [&] {
         Bytes bytes = LevelFile({"@.>"});
         bytes.insert(bytes.end(), 100, 0xEE);
         return bytes;
       }(),
       1, 2, 0, {"..>"}, 1, Cell{0, 0}, kLoaded},
      {"several start cells: each is reported, the last one read last", {},
       LevelFile({"..@", "...", "...", ".@."}), 1, 2, 3, Filled(3, 4, '.'), 1, Cell{2, 0}, kLoaded},
      {"no start cell reports none", {}, LevelFile({"#r>"}), 1, 2, 0, {"#r>"}, 0, {}, kLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh map keeps the grid of the previous case from passing for one this case should have
    // kept or built.
    map_ = TGameMap();
    if (c.before) {
      folder_.Write(1, *c.before);
      ASSERT_EQ(Load(1), 1);
      ASSERT_EQ(all_painted_, 1);
    }
    // Removes the file of the earlier load or the previous case; otherwise a case of a missing
    // file would find it and load it.
    folder_.Remove(1);
    if (c.file) folder_.WriteRaw(1, *c.file);
    // Set to 1 so that a 0 afterwards can only have been written by the load under test.
    all_painted_ = 1;
    EXPECT_EQ(Load(1), c.result);
    EXPECT_EQ(map_.NR, 1);
    EXPECT_EQ(map_.Width, c.width);
    EXPECT_EQ(map_.Height, c.height);
    ExpectBoard(map_, c.board);
    EXPECT_EQ(all_painted_, c.all_painted);
    EXPECT_EQ(start_, c.start);
    EXPECT_EQ(map_.LastLoad, c.outcome);
  }
}

// A pipe without a writer would block an ordinary open; the game must go on at once.
TEST_F(LevelLoading, FilesThatAreNoRegularFilesCannotBeOpened) {
  // A good board goes in first, so that the last check can show that neither failed load touched
  // the grid.
  folder_.Write(1, {"#@>#"});
  ASSERT_EQ(Load(1), 1);
  folder_.Remove(1);
  // Asserted, because with no pipe in place the load would report the same outcome for a merely
  // missing file and prove nothing about pipes.
  ASSERT_EQ(mkfifo(folder_.MapPath(1).c_str(), 0600), 0);
  EXPECT_EQ(Load(1), 0);
  EXPECT_EQ(map_.LastLoad, board::LoadOutcome::kCannotOpen);
  // On POSIX systems a directory can be opened for reading, so a successful open alone does not
  // show that there is a level to read.
  std::filesystem::create_directory(folder_.MapPath(2));
  EXPECT_EQ(Load(2), 0);
  EXPECT_EQ(map_.LastLoad, board::LoadOutcome::kCannotOpen);
  ExpectBoard(map_, {"#.>#"});
}

// The exit stands in column 1 of level 10 and column 0 of level 0, which tells the two files
// apart. Level 0 is a number like the others.
TEST_F(LevelLoading, LoadsTheLevelNumberItIsGiven) {
  folder_.Write(10, {"#>"});
  folder_.Write(0, {">#"});
  EXPECT_EQ(Load(10), 1);
  EXPECT_EQ(map_.Tiles.At(1, 0), TileExit);
  EXPECT_EQ(Load(0), 1);
  EXPECT_EQ(map_.NR, 0);
  EXPECT_EQ(map_.Tiles.At(0, 0), TileExit);
}

// The game's first load as the program's entry.
int LoadLevelOne() {
  // Uses a map of its own, so the fixture's map plays no part. The loads in these tests return 0
  // or 1, so a status of 255 cannot be a load's own result.
  TGameMap map;
  std::uint8_t all_painted = 0;
  return board::LoadLevel(map, 1, all_painted, [](std::uint8_t, std::uint8_t) {});
}

// Data that ends inside an integer ends the program, however far the load got.
TEST_F(LevelLoading, DataEndingInsideAnIntegerEndsTheProgram) {
  // The whole file is 16 + 6 * 4 = 40 bytes. A cut at 25 leaves one byte of the third cell, a cut
  // at 38 two bytes of the last. A cut exactly between cells would be a partial load instead,
  // without an exception.
  const Bytes level = LevelFile({"#@.", "r.>"});  // 16 bytes of header, 6 cells
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"an empty file", {}},
      {"a 10-byte file", FirstBytes(level, 10)},
      {"a 15-byte file", FirstBytes(level, 15)},
      {"1 byte where a cell begins", FirstBytes(level, 16 + 4 * 2 + 1)},
      {"2 bytes where a cell begins", FirstBytes(level, 16 + 4 * 5 + 2)},
      {"3 bytes where the first cell begins", FirstBytes(level, 16 + 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.WriteRaw(1, c.file);
    // The load runs twice on the same file: here for the exception itself, then through RunEntry
    // for the message and status it turns into.
    EXPECT_THROW(Load(1), platform::StreamReadError);

    testing::internal::CaptureStderr();
    const int status = platform::RunEntry(&LoadLevelOne);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading from stream");
    EXPECT_EQ(status, 255);
  }
}

// A stream that tells what the reader asked of it and when.
class LoggedStream final : public platform::Stream {
 public:
  // The log is held by reference and must outlive the stream. The test's start callback writes to
  // the same log, which puts reads and reports in one order.
  LoggedStream(Bytes bytes, std::vector<std::string>& log) : bytes_(std::move(bytes)), log_(log) {}

  std::int32_t ReadInt() override {
    log_.push_back("read");
    // The subtraction cannot wrap, as position_ only advances after this check. The read is logged
    // even when it throws.
    if (bytes_.size() - position_ < platform::kIntBytes) throw platform::StreamReadError();
    const std::int32_t value = platform::DecodeInt(&bytes_[position_]);
    position_ += platform::kIntBytes;
    return value;
  }
  int Eof() const override {
    log_.push_back("eof");
    // With 1 to 3 bytes left this is still 0, so a reader goes on to ReadInt and fails there.
    return position_ == bytes_.size() ? 1 : 0;
  }
  void Close() override { log_.push_back("close"); }

 private:
  Bytes bytes_;
  std::size_t position_ = 0;
  std::vector<std::string>& log_;
};

// The four header reads come without an end test, then each cell is an "eof" and a "read", with
// its start reported before the next "eof". No "eof" follows the last cell, and no "close"
// appears: the stream stays open for the caller.
TEST(ReadLevel, TestsTheEndBeforeEachCellOnlyAndPlacesStartsAtOnce) {
  const struct {
    const char* what;
    Bytes file;
    bool complete;
    std::vector<std::string> log;
  } cases[] = {
      {"two start cells", RawLevel(0, 0, 2, 1, {8, 264}), true,
       {"read", "read", "read", "read", "eof", "read", "start 0 0", "eof", "read", "start 1 0"}},
      {"data ends before the second cell", RawLevel(0, 0, 2, 1, {8}), false,
       {"read", "read", "read", "read", "eof", "read", "start 0 0", "eof"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    LoggedStream stream(c.file, log);
    TGameMap map;
    const bool complete = board::ReadLevel(stream, map, [&log, &map](std::uint8_t x, std::uint8_t y) {
      // By the time a start is reported, its cell must already read as floor.
      EXPECT_EQ(map.Tiles.At(x, y), TileFloor);
      log.push_back("start " + std::to_string(x) + " " + std::to_string(y));
    });
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(log, c.log);
  }
}

TEST(ReadLevel, PutsTheNewGridInPlaceBeforeTheFirstCell) {
  Bytes file = RawLevel(0, 0, 2, 3, {3});
  file.insert(file.end(), {0x03, 0x00});  // half of the second cell
  std::vector<std::string> log;
  LoggedStream stream(file, log);
  TGameMap map;
  // A larger board full of walls, so that any part of the old grid left after the exception would
  // show. Only the first cell of the new 2 by 3 grid was read; the others are floor.
  test_support::PlaceBoard(map, Filled(5, 5, '#'));
  EXPECT_THROW(board::ReadLevel(stream, map, [](std::uint8_t, std::uint8_t) {}), platform::StreamReadError);
  EXPECT_EQ(map.Width, 1);
  EXPECT_EQ(map.Height, 2);
  ExpectBoard(map, {"#.", "..", ".."});
}

}  // namespace
