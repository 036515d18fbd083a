// The level source format: what a designer writes, and where and how the parser says that
// something is wrong.
#include <gtest/gtest.h>

#include "format/level_source.h"
#include "source_text.h"
#include "format/source_writer.h"

namespace {

using levels::LevelSource;
using levels::ParseSource;
using levels::SourceError;
using levels_test::Text;

// Line numbers count every line of the source from 1, comments and blank lines included, while
// rows holds the board alone. The doubled backslash is one character once compiled, so that row
// has five cells like the others.
TEST(SourceFormat, ReadsHeadersCommentsAndTheBoard) {
  const LevelSource source = ParseSource(Text({
                                             "; the first steps",
                                             "title:   Two ways round  ",
                                             "",
                                             "par: 12",
                                             "solution: RRD LUU",
                                             "#####",
                                             "#@/r#",
                                             "; a comment between rows is fine",
                                             "#\\>B#",
                                             "#####",
                                             "",
                                         }),
                                         "maps/07.lvl");
  // Blanks are cut from both ends of the title and kept inside it; in the solution the blank
  // between the groups is dropped, so RRD LUU becomes one run of six moves.
  EXPECT_EQ(source.title, "Two ways round");
  EXPECT_EQ(source.par, 12);
  EXPECT_EQ(source.solution, "RRDLUU");
  EXPECT_EQ(source.solution_line, 5);
  EXPECT_EQ(source.rows, (std::vector<std::string>{"#####", "#@/r#", "#\\>B#", "#####"}));
  EXPECT_EQ(source.row_lines, (std::vector<int>{6, 7, 9, 10}));
  EXPECT_EQ(source.Columns(), 5);
  EXPECT_EQ(source.Rows(), 4);
  EXPECT_EQ(source.Where(2, 2), "maps/07.lvl:9:3");
}

TEST(SourceFormat, TakesWindowsLineEndsAndAMissingLastLineEnd) {
  // The last row ends with the text, without any line break, and must still count. A carriage
  // return left on a line would spoil the par and add a cell to the first two rows.
  const LevelSource source = ParseSource("title: t\r\npar: 1\r\n###\r\n#@#\r\n###", "a.lvl");
  EXPECT_EQ(source.rows, (std::vector<std::string>{"###", "#@#", "###"}));
  EXPECT_EQ(source.par, 1);
}

TEST(SourceFormat, SkipsAByteOrderMarkAsCompilersDo) {
  const LevelSource source = ParseSource("\xEF\xBB\xBFtitle: t\n#@>#\n", "a.lvl");
  EXPECT_EQ(source.title, "t");
  EXPECT_EQ(source.rows, (std::vector<std::string>{"#@>#"}));
}

TEST(SourceFormat, TakesUtf8InATitle) {
  EXPECT_EQ(ParseSource("title: Gr\xC3\xBC\xC3\x9F \xE2\x86\x92 \xF0\x9F\x8E\xA8\n#@>#\n", "a.lvl").title,
            "Gr\xC3\xBC\xC3\x9F \xE2\x86\x92 \xF0\x9F\x8E\xA8");
}

TEST(SourceFormat, TakesTheLargestPar) {
  // This is the largest number 16 bits hold; the table below refuses 65536, so the two pin the
  // bound from both sides.
  EXPECT_EQ(ParseSource(Text({"title: t", "par: 65535", "#@>#"}), "a.lvl").par, 65535);
}

TEST(SourceFormat, ParAndSolutionAreOptionalForBuilding) {
  // Source puts a title line before the rows and here nothing else, so both optional fields must
  // come back without a value, not as zero or an empty string.
  const LevelSource source = levels_test::Source({"#@>#"});
  EXPECT_FALSE(source.par.has_value());
  EXPECT_FALSE(source.solution.has_value());
}

// One faulty source and the error it must give. The text is a std::string, not a C string, because
// some cases hold a NUL byte.
struct BadSource {
  const char* what;
  std::string text;
  const char* place;    // file:line:column
  const char* message;  // a part of the message
};

class SourceErrors : public testing::TestWithParam<BadSource> {};

TEST_P(SourceErrors, NameFileLineColumnAndTheMistake) {
  const BadSource& bad = GetParam();
  try {
    ParseSource(bad.text, "bad.lvl");
    // Reached only when no error was thrown; the case's name tells which row of the table it was.
    FAIL() << bad.what << ": parsed without error";
  } catch (const SourceError& error) {
    const std::string text = error.what();
    // rfind from position 0 matches at the very start or not at all. The added colon and blank
    // close the column number, so a place ending in 1 cannot match an error at column 13.
    EXPECT_EQ(text.rfind(std::string(bad.place) + ": ", 0), 0u) << bad.what << ": " << text;
    EXPECT_NE(text.find(bad.message), std::string::npos) << bad.what << ": " << text;
  }
}

std::string Wide(int columns) { return std::string(static_cast<std::size_t>(columns), '#'); }

std::string Tall(int rows) {
  std::string text = "title: t\n";
  for (int i = 0; i < rows; ++i) text += "#\n";
  return text;
}

// Columns count bytes from 1, and something missing is placed just past the end of what is there:
// "title:" and three blanks fill nine columns, so the empty title is reported at column 10. A
// missing board is reported on the line after the last. The two texts with a NUL give their
// length, since a C string would end at that byte; the count of 15 leaves out the final line break
// in the title case and takes in the whole text in the board case.
INSTANTIATE_TEST_SUITE_P(
    Table, SourceErrors,
    testing::Values(
        BadSource{"ragged row", Text({"title: t", "####", "#@.>#", "####"}), "bad.lvl:3:5", "this row has 5 cells, the first row has 4"},
        BadSource{"short row", Text({"title: t", "####", "#@", "####"}), "bad.lvl:3:3", "this row has 2 cells"},
        BadSource{"unknown cell", Text({"title: t", "#####", "#@x>#"}), "bad.lvl:3:3", "unknown cell 'x'"},
        BadSource{"byte outside ASCII", "title: t\n#@\xE9>#\n", "bad.lvl:2:3", "unknown cell 0xE9"},
        BadSource{"blank in a row", Text({"title: t", "#@ >#"}), "bad.lvl:2:3", "a blank is no cell; floor is '.'"},
        BadSource{"trailing blank", Text({"title: t", "#@>#  "}), "bad.lvl:2:5", "a blank is no cell"},
        BadSource{"missing title", Text({"par: 3", "#@>#"}), "bad.lvl:1:1", "missing header 'title:'"},
        BadSource{"empty title", Text({"title:   ", "#@>#"}), "bad.lvl:1:10", "the title is empty"},
        BadSource{"par not a number", Text({"title: t", "par: 1x", "#@>#"}), "bad.lvl:2:7", "par must be a whole number"},
        BadSource{"par zero", Text({"title: t", "par: 0", "#@>#"}), "bad.lvl:2:6", "not 0"},
        BadSource{"par too big", Text({"title: t", "par: 65536", "#@>#"}), "bad.lvl:2:6", "from 1 to 65535"},
        BadSource{"par empty", Text({"title: t", "par:", "#@>#"}), "bad.lvl:2:5", "but it is empty"},
        BadSource{"bad move", Text({"title: t", "solution: RDx", "#@>#"}), "bad.lvl:2:13", "'x' is no move"},
        BadSource{"empty solution", Text({"title: t", "solution: ", "#@>#"}), "bad.lvl:2:11", "the solution is empty"},
        BadSource{"unknown header", Text({"title: t", "author: me", "#@>#"}), "bad.lvl:2:1", "unknown header 'author:'"},
        BadSource{"header twice", Text({"title: t", "par: 2", "par: 3", "#@>#"}), "bad.lvl:3:1", "a second 'par:' header"},
        BadSource{"header after the board", Text({"title: t", "#@>#", "par: 1"}), "bad.lvl:3:1", "header after the board"},
        BadSource{"board split by a blank line", Text({"title: t", "#@>#", "", "####"}), "bad.lvl:4:1", "after the blank line 3"},
        BadSource{"second start", Text({"title: t", "#@.#", "#.@#"}), "bad.lvl:3:3", "first is at line 2, column 2"},
        BadSource{"no board", Text({"title: t", "; nothing else"}), "bad.lvl:3:1", "no board"},
        BadSource{"257 columns", "title: t\n" + Wide(257) + "\n", "bad.lvl:2:257", "more than 256 columns"},
        BadSource{"257 rows", Tall(257), "bad.lvl:258:1", "more than 256 rows"},
        BadSource{"carriage returns alone", "title: t\r#@>#\r", "bad.lvl:1:9", "not with a carriage return alone"},
        BadSource{"a stray carriage return", "title: t\n#@\r>#\r\n", "bad.lvl:2:3", "a carriage return inside a line"},
        BadSource{"NUL in the title", std::string("title: a\0b\n#@>#\n", 15), "bad.lvl:1:9", "control character 0x00"},
        BadSource{"escape in the title", "title: a\x1B[2Jb\n#@>#\n", "bad.lvl:1:9", "control character 0x1B"},
        BadSource{"Latin-1 in the title", "title: Gr\xFC\xDF\n#@>#\n", "bad.lvl:1:10", "0xFC, which is not UTF-8"},
        BadSource{"a cut UTF-8 sequence", "title: a\xE2\x86\n#@>#\n", "bad.lvl:1:9", "0xE2, which is not UTF-8"},
        BadSource{"an overlong slash", "title: a\xC0\xAF\n#@>#\n", "bad.lvl:1:9", "0xC0, which is not UTF-8"},
        BadSource{"a surrogate", "title: a\xED\xA0\x80\n#@>#\n", "bad.lvl:1:9", "0xED, which is not UTF-8"},
        BadSource{"NUL in the board", std::string("title: t\n#@\0>#\n", 15), "bad.lvl:2:3", "unknown cell 0x00"}));

// The accepted side of the bound that the 257-column and 257-row cases cross: 256 rows of 256
// cells must parse without an error.
TEST(SourceFormat, TakesTheLargestBoardALevelFileHolds) {
  std::string text = "title: t\n";
  for (int i = 0; i < 256; ++i) text += Wide(256) + "\n";
  EXPECT_EQ(ParseSource(text, "big.lvl").Columns(), 256);
}

TEST(SourceWriter, WritesWhatTheParserReadsBack) {
  const LevelSource source = ParseSource(Text({"title: Loops", "par: 4", "solution: L R U D", "; gone", "#####",
                                               "#@/r#", "#\\>B#", "#####"}),
                                         "w.lvl");
  const std::string written = levels::FormatSource(source);
  // The writer works from the parsed fields, so the comment is gone and the moves stand without
  // blanks.
  EXPECT_EQ(written, Text({"title: Loops", "par: 4", "solution: LRUD", "#####", "#@/r#", "#\\>B#", "#####"}));
  const LevelSource again = ParseSource(written, "w.lvl");
  EXPECT_EQ(again.title, source.title);
  EXPECT_EQ(again.par, source.par);
  EXPECT_EQ(again.solution, source.solution);
  EXPECT_EQ(again.rows, source.rows);
}

}  // namespace
