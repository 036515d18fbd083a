// Level files as the loader reads them: little-endian integers, Eof against the length at
// open, the short-read error, backslashes as separators.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/faults/errors.h"
#include "platform/platform.h"
#include "support/level_picture.h"

namespace {

using test_support::Bytes;
using test_support::LevelFolder;

TEST(Stream, ReadsLittleEndianSignedIntegers) {
  LevelFolder folder;
  folder.WriteRaw(1, Bytes{0x08, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80});
  auto stream = platform::OpenForReading("maps\\1.map");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->ReadInt(), 264);
  EXPECT_EQ(stream->ReadInt(), -1);
  EXPECT_EQ(stream->Eof(), 0);
  EXPECT_EQ(stream->ReadInt(), INT32_MIN);
  EXPECT_EQ(stream->Eof(), 1);
  stream->Close();
}

TEST(Stream, ShortReadsRaiseTheStreamErrorAndEofStaysOffWhileBytesRemain) {
  for (std::size_t stray = 1; stray <= 3; ++stray) {
    LevelFolder folder;
    Bytes bytes(4 + stray, 0xAB);  // the integer 1, then stray bytes
    bytes[0] = 1;
    bytes[1] = bytes[2] = bytes[3] = 0;
    folder.WriteRaw(1, bytes);
    auto stream = platform::OpenForReading("maps/1.map");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadInt(), 1);
    EXPECT_EQ(stream->Eof(), 0) << stray << " bytes left";
    try {
      stream->ReadInt();
      ADD_FAILURE() << "no error with " << stray << " bytes left";
    } catch (const platform::StreamReadError& error) {
      EXPECT_STREQ(error.what(), "Error reading from stream");
    }
  }
}

TEST(Stream, EmptyFileIsAtEndAndReadingFails) {
  LevelFolder folder;
  folder.WriteRaw(1, Bytes{});
  auto stream = platform::OpenForReading("maps\\1.map");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Eof(), 1);
  EXPECT_THROW(stream->ReadInt(), platform::StreamReadError);
}

TEST(Stream, FilesThatCannotBeOpenedGiveNone) {
  LevelFolder folder;
  EXPECT_EQ(platform::OpenForReading("maps\\7.map"), nullptr);
  EXPECT_EQ(platform::OpenForReading("maps"), nullptr);  // a folder is no level
  EXPECT_EQ(platform::OpenForReading(""), nullptr);
}

// A pipe without a writer would block an ordinary open, and a device would never end:
// neither is a level file, and both are refused at once.
TEST(Stream, OnlyRegularFilesAreOpened) {
  LevelFolder folder;
  ASSERT_EQ(mkfifo(folder.MapPath(1).c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.MapPath(2));
  std::filesystem::create_symlink("/dev/urandom", folder.MapPath(3));
  std::filesystem::create_symlink(folder.MapPath(4), folder.MapPath(4));  // a loop
  std::filesystem::create_directory(folder.MapPath(5));
  folder.WriteRaw(6, Bytes{1, 0, 0, 0});
  std::filesystem::create_symlink(folder.MapPath(6), folder.MapPath(7));  // a link to a file is fine
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(platform::OpenForReading("maps\\" + std::to_string(level) + ".map"), nullptr) << level;
  }
  auto linked = platform::OpenForReading("maps\\7.map");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->ReadInt(), 1);
  EXPECT_EQ(linked->Eof(), 1);
}

TEST(Stream, ReadingAfterCloseFailsCleanly) {
  LevelFolder folder;
  folder.WriteRaw(1, Bytes{1, 0, 0, 0});
  auto stream = platform::OpenForReading("maps\\1.map");
  ASSERT_TRUE(stream);
  stream->Close();
  stream->Close();
  EXPECT_THROW(stream->ReadInt(), platform::StreamReadError);
}

}  // namespace
