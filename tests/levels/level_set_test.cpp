// Sets of levels as text: joined and split again byte for byte, every mistake placed in the
// set's text with the level it belongs to, and what cannot go into a set refused where it is.
#include <gtest/gtest.h>

#include "format/level_set.h"
#include "source_text.h"

namespace {

using levels::JoinSet;
using levels::NamedSource;
using levels::SplitSet;

const std::string kOne = levels_test::Text({"; the first", "title: One", "#@>#"});
const std::string kTwo = levels_test::Text({"title: Two", "par: 1", "solution: R", "", "#@.>#"});

// The message of the SourceError that call throws, or a note that it threw none.
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const levels::SourceError& error) {
    return error.what();
  }
  return "(no error)";
}

// Whatever the sources' line ends, the last one's line break and a name line hold, joining
// them and splitting the set gives the name line and every source back, byte for byte.
TEST(LevelSet, JoinedSourcesSplitBackByteForByte) {
  const struct {
    const char* what;
    std::string head;
    std::vector<std::string> texts;
  } cases[] = {
      {"one level, no name", "", {kOne}},
      {"a name", "set: First steps\n", {kOne, kTwo}},
      {"a name with Windows line end", "set:  Schöne Grüße \r\n", {kOne, kTwo}},
      {"Windows line ends", "", {"title: A\r\n#@>#\r\n", "title: B\r\n#@>#\r\n", kOne}},
      {"the last without a line break", "", {kOne, "title: Last\n#@>#"}},
      {"a byte order mark first", "", {"\xEF\xBB\xBFtitle: Marked\n#@>#\n", kTwo}},
      {"blank lines and comments at the ends", "", {"\n; lead\ntitle: C\n#@>#\n\n; tail\n\n", kTwo}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<NamedSource> sources;
    for (std::size_t i = 0; i < c.texts.size(); ++i) sources.push_back({std::to_string(i) + ".lvl", c.texts[i]});
    const std::string text = JoinSet(c.head, sources);
    const levels::SplitLevelSet set = SplitSet(text, "s.set");
    EXPECT_EQ(set.head, c.head);
    ASSERT_EQ(set.levels.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(set.levels[i].text, c.texts[i]) << i;
    std::vector<NamedSource> again;
    for (const levels::SetLevelText& level : set.levels) again.push_back({"again.lvl", level.text});
    EXPECT_EQ(JoinSet(set.head, again), text);
  }
}

// The line after a level is "---" with that level's own line end, so a set made on Windows
// stays in Windows line ends.
TEST(LevelSet, TheSeparatorTakesTheLineEndOfTheLevelBeforeIt) {
  const std::string windows = "title: A\r\n#@>#\r\n";
  EXPECT_EQ(JoinSet("", {{"a.lvl", windows}, {"b.lvl", kOne}, {"c.lvl", kTwo}}),
            windows + "---\r\n" + kOne + "---\n" + kTwo);
}

// A byte order mark that an editor puts before the name's line hides neither the name nor
// where the first level begins.
TEST(LevelSet, AByteOrderMarkBeforeTheNameKeepsTheName) {
  const levels::SplitLevelSet set = SplitSet("\xEF\xBB\xBFset: Marked\n" + kOne, "s.set");
  EXPECT_EQ(set.name, "Marked");
  EXPECT_EQ(set.head, "\xEF\xBB\xBFset: Marked\n");
  ASSERT_EQ(set.levels.size(), 1u);
  EXPECT_EQ(set.levels[0].text, kOne);
  EXPECT_EQ(set.levels[0].first_line, 2);
}

// A level of exactly the largest size a source may have goes into a set and out again, in
// the middle of it; a byte more is refused, joining and splitting alike.
TEST(LevelSet, ALevelOfExactlyTheLargestSourceSizeFitsInASet) {
  std::string largest = kOne + std::string(levels::kMaxSourceBytes - kOne.size(), '\n');
  const levels::SplitLevelSet set = SplitSet(JoinSet("", {{"a.lvl", kTwo}, {"big.lvl", largest}, {"c.lvl", kOne}}), "s.set");
  ASSERT_EQ(set.levels.size(), 3u);
  EXPECT_EQ(set.levels[1].text, largest);
  largest += '\n';
  EXPECT_NE(ErrorOf([&largest] { JoinSet("", {{"a.lvl", kTwo}, {"big.lvl", largest}}); })
                .find("big.lvl: holds more than 16 MB"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&largest] { SplitSet(kTwo + "---\n" + largest + "---\n" + kOne, "s.set"); })
                .find("s.set:7:1: level 2 holds more than 16 MB"),
            std::string::npos);
}

TEST(LevelSet, TheNameAndTheLevelsReadAsSourcesOnTheSetsLines) {
  const std::string text = "set:  First steps \n" + kOne + "---\n" + kTwo;
  const levels::LevelSet set = levels::ParseSet(text, "s.set");
  EXPECT_EQ(set.name, "First steps");
  ASSERT_EQ(set.levels.size(), 2u);
  EXPECT_EQ(set.levels[1].title, "Two");
  EXPECT_EQ(set.levels[1].set_level, 2);
  // Level two starts on line 6; its row stands on line 10, its solution on line 8.
  EXPECT_EQ(set.levels[1].Where(1, 0), "s.set:10:2");
  EXPECT_EQ(set.levels[1].solution_line, 8);
  EXPECT_EQ(set.levels[0].Where(1, 0), "s.set:4:2");
}

// Each mistake of a set's text is placed at its line and column in the set and names the
// level by its number and, where the level has one, its title.
TEST(LevelSet, MistakesNameTheLevelAndThePlaceInTheSet) {
  std::string many;
  for (int i = 0; i < levels::kMaxSetLevels; ++i) many += kOne + "---\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"set: S\n" + kOne + "---\ntitle: Two\n#@x>#\n", "s.set:7:3: level 2 \"Two\": unknown cell 'x'"},
      {kOne + "---\n#@>#\n", "s.set:5:1: level 2: missing header 'title:'"},
      {kOne + "---\n; only a comment\n", "s.set:6:1: level 2: no board"},
      {kOne + "---\r\ntitle: T\r\n#@>#\r\n#@>#\r\n", "s.set:7:2: level 2 \"T\": a second start cell"},
      {kOne + "---\n", "s.set:4:1: no level follows this '---'"},
      {kOne + "---\n---\n" + kTwo, "s.set:4:1: no level follows this '---'"},
      {"---\n" + kOne, "s.set:1:1: level 1 is empty"},
      {"", "s.set:1:1: level 1 is empty"},
      {"set: Alone", "s.set:1:1: level 1 is empty"},
      {"set:   \n" + kOne, "s.set:1:8: the set's name is empty"},
      {"set: a\x01z\n" + kOne, "s.set:1:7: the set's name holds the control character 0x01"},
      {"set: \xFC\n" + kOne, "s.set:1:6: the set's name holds 0xFC, which is not UTF-8 text"},
      {many + kOne, "s.set:1021:1: a level past the 255th; a set holds at most 255 levels"},
      {kOne + "---\n" + std::string(levels::kMaxSourceBytes + 1, '\n'), "s.set:5:1: level 2 holds more than 16 MB"},
  };
  for (const auto& c : cases) {
    const std::string said = ErrorOf([&c] { levels::ParseSet(c.text, "s.set"); });
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

// What cannot come back from a set the same is refused at its own place, before anything
// is written.
TEST(LevelSet, SourcesThatCannotComeBackAreRefusedWhereTheyAre) {
  const std::vector<NamedSource> too_many(levels::kMaxSetLevels + 1, NamedSource{"a.lvl", kOne});
  const struct {
    std::string head;
    std::vector<NamedSource> sources;
    const char* message;
  } cases[] = {
      {"", {{"a.lvl", kOne}, {"b.lvl", "title: B\n#@>#\n---\n#@>#\n"}}, "b.lvl:3:1: a line holding only '---'"},
      {"", {{"a.lvl", "title: A\r\n---\r\n"}}, "a.lvl:2:1: a line holding only '---'"},
      {"", {{"a.lvl", "title: A\n#@>#"}, {"b.lvl", kTwo}}, "a.lvl:2:5: no line break ends the last line"},
      {"", {{"a.lvl", ""}}, "a.lvl:1:1: the source is empty"},
      {"", {{"a.lvl", "set: x\ntitle: A\n#@>#\n"}}, "a.lvl:1:1: a first line 'set:' would be read as the set's name"},
      {"set: no line break", {{"a.lvl", kOne}}, "the head of a set is one line"},
      {"", {}, "a set holds 1 to 255 levels, not 0"},
      {"", too_many, "a set holds 1 to 255 levels, not 256"},
  };
  for (const auto& c : cases) {
    const std::string said = ErrorOf([&c] { JoinSet(c.head, c.sources); });
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
  EXPECT_EQ(ErrorOf([] { levels::SetHead("two\nlines", "--name"); }),
            "--name: the set's name must stay on one line");
}

}  // namespace
