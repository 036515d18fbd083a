// Sources and level files turn into each other without losing the board: build writes the
// game's format, show reads any file the game loads back into a source.
#include <gtest/gtest.h>

#include "format/map_loader.h"
#include "format/map_writer.h"
#include "source_text.h"
#include "format/source_writer.h"
#include "support/level_picture.h"

namespace {

using levels::LevelFileError;
using levels::LoadBoard;
using levels::LoadedBoard;
using test_support::AppendInt;
using test_support::Bytes;

// Every character of the alphabet at least once.
const std::vector<std::string> kEveryCell = {
    "#########",
    "#@./\\>rb#",
    "#gyRBGY.#",
    "#########",
};

// The ASSERT checks end only this helper, so a caller carries on after a mismatch; the sizes are
// compared first because the loops below read both boards within a's bounds.
void ExpectSameBoard(const LoadedBoard& a, const LoadedBoard& b) {
  ASSERT_EQ(a.map.Width, b.map.Width);
  ASSERT_EQ(a.map.Height, b.map.Height);
  // Width and Height hold the last index, not the count: a board of 256 columns has Width 255.
  // Hence the <=, and an int counter, since an eight-bit one could not pass 255 to end the loop.
  for (int x = 0; x <= a.map.Width; ++x) {
    for (int y = 0; y <= a.map.Height; ++y) {
      ASSERT_EQ(a.map.Tiles.At(x, y), b.map.Tiles.At(x, y)) << "cell (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(a.has_start, b.has_start);
  EXPECT_EQ(a.player.X, b.player.X);
  EXPECT_EQ(a.player.Y, b.player.Y);
}

// show, then build: the board must come back unchanged.
void ExpectRoundTrip(const Bytes& file) {
  // Boards are compared here, not bytes: a loadable file may hold header integers or trailing
  // bytes that do not belong to the board. The text is parsed again, so what FormatSource writes
  // must itself be a valid source.
  const LoadedBoard loaded = LoadBoard(file, "in.map");
  const std::string text = levels::FormatSource(levels::SourceFromBoard(loaded, "in.map"));
  const levels::LevelSource source = levels::ParseSource(text, "shown.lvl");
  ExpectSameBoard(levels::LoadSource(source), loaded);
}

// Four integers of four bytes each: two that loading ignores, then the column and row counts at
// offsets 8 and 12.
Bytes Header(std::int32_t columns, std::int32_t rows) {
  Bytes bytes;
  for (std::int32_t value : {0, 0, columns, rows}) AppendInt(bytes, value);
  return bytes;
}

TEST(LevelFile, BuildWritesMarkVersionCountsAndCellsColumnByColumn) {
  const Bytes built = levels::MapFileBytes(levels_test::Source(kEveryCell));
  Bytes expected;
  AppendInt(expected, levels::kMapMagic);
  AppendInt(expected, levels::kMapFormatVersion);
  const Bytes pictured = test_support::LevelFile(kEveryCell);
  // The pictured file's first 8 bytes are its own two leading integers; they are skipped because
  // the mark and version already stand in their place. Counts and cells follow unchanged.
  expected.insert(expected.end(), pictured.begin() + 8, pictured.end());
  EXPECT_EQ(built, expected);
  EXPECT_EQ(std::string(built.begin(), built.begin() + 4), "PLMS");
}

TEST(LevelFile, SourceToFileToSourceKeepsEveryCharacter) {
  const levels::LevelSource source = levels_test::Source(kEveryCell);
  const LoadedBoard board = levels::LoadSource(source);
  EXPECT_EQ(levels::SourceFromBoard(board, "x").rows, kEveryCell);
}

TEST(LevelFile, TheLargestBoardRoundTrips) {
  std::vector<std::string> rows(256, std::string(256, '.'));
  // The start cell sits in the very last cell, so a loop or index that stops short of 255 loses
  // it.
  rows[255][255] = '@';
  rows[0][0] = '>';
  const levels::LevelSource source = levels_test::Source(rows);
  // The counts are stored as they are: 256, not their low byte 0, which the game also reads
  // as 256.
  const Bytes built = levels::MapFileBytes(source);
  // Offset 8 is just behind the mark and the version.
  EXPECT_EQ(platform::DecodeInt(&built[8]), 256);
  EXPECT_EQ(platform::DecodeInt(&built[12]), 256);
  const LoadedBoard board = levels::LoadSource(source);
  EXPECT_EQ(board.map.Width, 255);
  EXPECT_EQ(board.map.Height, 255);
  EXPECT_EQ(levels::SourceFromBoard(board, "x").rows, rows);
}

struct LoadableFile {
  const char* what;
  Bytes bytes;
};

class LoadableFiles : public testing::TestWithParam<LoadableFile> {};

TEST_P(LoadableFiles, ShowThenBuildGivesTheSameBoard) { ExpectRoundTrip(GetParam().bytes); }

// Takes the header by value and appends to that copy, each cell as a full integer.
Bytes WithCells(Bytes bytes, const std::vector<std::int32_t>& cells) {
  for (std::int32_t cell : cells) AppendInt(bytes, cell);
  return bytes;
}

// The number of cells is given separately because it need not be columns times rows: a column
// count of 0 stands for 256, so 0 by 1 needs 256 cells.
Bytes AllCells(std::int32_t columns, std::int32_t rows, int count, std::int32_t value) {
  return WithCells(Header(columns, rows), std::vector<std::int32_t>(static_cast<std::size_t>(count), value));
}

// Counts work by their low byte: 258 gives 2 and -255 gives 1, so that file needs just two cells.
// Cells run down each column in turn, which decides which of several start cells is the last.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadableFiles,
    testing::Values(
        LoadableFile{"values without a character of their own", WithCells(Header(3, 2), {6, 12, 16, 200, 255, 8})},
        LoadableFile{"negative and large integers", WithCells(Header(3, 1), {-1, 264, 256 + 14})},
        LoadableFile{"several start cells, the last wins", WithCells(Header(2, 2), {8, 0, 8, 8})},
        LoadableFile{"no start cell", WithCells(Header(2, 1), {3, 14})},
        LoadableFile{"strange ignored header integers", WithCells(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0, 1, 0, 0, 0}, {8})},
        LoadableFile{"counts as large integers", WithCells(Header(257 + 1, -255), {8, 14})},
        LoadableFile{"column count 0 means 256", AllCells(0, 1, 256, 3)},
        LoadableFile{"bytes behind the last cell", WithCells(Header(1, 1), {8, 99, 99})}));

// A 3 by 2 board needs six cells, so four are too few. Each case pins part of the message, so a
// refusal for another reason fails too.
TEST(LevelFile, FilesTheGameWouldNotLoadAreRefusedWithTheReason) {
  const struct {
    const char* what;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"data ends before a cell", WithCells(Header(3, 2), {3, 3, 3, 3}), "ends before its last cell"},
      {"header only", Header(3, 2), "ends before its last cell"},
      {"data ends inside a cell", [] {
         // One whole cell, then a single byte of the second cell's four.
         Bytes bytes = WithCells(Header(1, 2), {3});
         bytes.push_back(3);
         return bytes;
       }(),
       "ends inside an integer"},
      {"shorter than the header", Bytes(10, 0), "Error reading from stream"},
      {"empty", Bytes{}, "ends inside an integer"},
  };
  for (const auto& bad : cases) {
    try {
      // Only LevelFileError is caught; an exception of another type leaves the loop and fails the
      // test.
      LoadBoard(bad.bytes, "bad.map");
      ADD_FAILURE() << bad.what << ": loaded";
    } catch (const LevelFileError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos) << bad.what << ": " << error.what();
    }
  }
}

TEST(LevelFile, ShownSourceOfAFileOnDiskBuildsBackIntoTheSameBytes) {
  test_support::LevelFolder folder;
  const levels::LevelSource source = levels_test::Source(kEveryCell);
  const std::string path = folder.MapPath(1).string();
  // Success is an empty optional. The test stops here otherwise, as the load below needs the file.
  ASSERT_EQ(levels::WriteMapFile(path, levels::MapFileBytes(source)), std::nullopt);
  const levels::LevelSource shown = levels::SourceFromBoard(levels::LoadMapFile(path), "1.map");
  // Bytes can be compared here because build wrote both sides, mark and version included.
  EXPECT_EQ(levels::MapFileBytes(shown), levels::MapFileBytes(source));
  // Level 2 was never written to this folder, so loading it must throw.
  EXPECT_THROW(levels::LoadMapFile(folder.MapPath(2).string()), LevelFileError);
}

}  // namespace
