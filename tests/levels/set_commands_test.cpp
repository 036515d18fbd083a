// The level tool's commands on sets: pack and unpack round the shipped levels byte for byte,
// check and build of a set, the addresses link prints inflated back, and the par ranges of
// a rising generate.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/set_address.h"
#include "commands/tool_cli.h"
#include "format/level_set.h"
#include "generate/generator.h"
#include "measure/checker.h"
#include "levels_test_paths.h"
#include "source_text.h"
#include "support/level_picture.h"

namespace {

namespace fs = std::filesystem;

using levels::kExitGood;
using levels::kExitLevelFails;
using levels::kExitUsage;

const std::string kPot = levels_test::Text({"title: Pot", "par: 2", "solution: LD", "#######", "#.r.R@#", "#>#####", "#######"});
const std::string kRun = levels_test::Text({"title: Run", "par: 1", "solution: R", "#####", "#@.>#", "#####"});

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes of a base64url text without padding, as the page decodes it.
std::string FromBase64Url(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::size_t value = alphabet.find(c);
    if (value == std::string::npos) throw std::runtime_error("not base64url: " + std::string(1, c));
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

// Raw deflate undone with zlib, as the browser's "deflate-raw" does.
std::string InflateRaw(const std::string& bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflateInit2");
  std::string text;
  char block[1 << 14];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof block;
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(block, sizeof block - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("the deflated text is damaged");
  return text;
}

class SetCommands : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return levels::RunLevelTool(args, out_, err_);
  }
  std::string Path(const std::string& name) const { return (folder_.Root() / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Said() const { return err_.str() + out_.str(); }

  test_support::LevelFolder folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// The shipped fifty packed in their numbered order, unpacked and packed again: every source
// comes back as its file holds it, and the set as it was written.
TEST_F(SetCommands, PackAndUnpackRoundTheShippedLevelsByteForByte) {
  ASSERT_EQ(Run({"pack", levels_test::kShippedSources, "-o", Path("shipped.set"), "--name", "Plimsaw"}), kExitGood)
      << Said();
  ASSERT_EQ(Run({"unpack", Path("shipped.set"), Path("unpacked")}), kExitGood) << Said();
  const std::vector<std::string> names = Names(Path("unpacked"));
  ASSERT_EQ(names.size(), 51u);
  EXPECT_EQ(names.back(), "set.txt");
  EXPECT_EQ(Contents(Path("unpacked/set.txt")), "set: Plimsaw\n");
  for (int number = 1; number <= 50; ++number) {
    std::string name = std::to_string(number) + ".lvl";
    if (number < 10) name.insert(0, 1, '0');
    EXPECT_EQ(Contents(Path("unpacked/" + name)), Contents(fs::path(levels_test::kShippedSources) / name)) << name;
  }
  ASSERT_EQ(Run({"pack", Path("unpacked"), "--out", Path("again.set")}), kExitGood) << Said();
  EXPECT_EQ(Contents(Path("again.set")), Contents(Path("shipped.set")));
  // Unpacking over sources would mix two sets; it is refused and writes nothing.
  EXPECT_EQ(Run({"unpack", Path("shipped.set"), Path("unpacked")}), kExitLevelFails);
  EXPECT_NE(Said().find("already holds "), std::string::npos) << Said();
  EXPECT_EQ(Names(Path("unpacked")).size(), 51u);
}

// unpack names the levels so that they sort as they play: 01.lvl to 99.lvl for a set of 99,
// 001.lvl to 100.lvl for one of 100. A set without a name gets no set.txt, and its folder
// packs back to the same bytes.
TEST_F(SetCommands, UnpackNamesTheLevelsInPlayOrderAndASetTxtOnlyForAName) {
  for (const std::size_t count : {99u, 100u}) {
    Write("many.set", levels::JoinSet("", std::vector<levels::NamedSource>(count, {"run.lvl", kRun})));
    const std::string folder = Path("many" + std::to_string(count));
    ASSERT_EQ(Run({"unpack", Path("many.set"), folder}), kExitGood) << Said();
    const std::vector<std::string> names = Names(folder);
    ASSERT_EQ(names.size(), count);
    EXPECT_EQ(names.front(), count == 99 ? "01.lvl" : "001.lvl");
    EXPECT_EQ(names.back(), count == 99 ? "99.lvl" : "100.lvl");
  }
  Write("plain.set", kPot + "---\n" + kRun);
  ASSERT_EQ(Run({"unpack", Path("plain.set"), Path("plain")}), kExitGood) << Said();
  EXPECT_EQ(Names(Path("plain")), (std::vector<std::string>{"01.lvl", "02.lvl"}));
  ASSERT_EQ(Run({"pack", Path("plain"), "-o", Path("again.set")}), kExitGood) << Said();
  EXPECT_EQ(Contents(Path("again.set")), kPot + "---\n" + kRun);
}

TEST_F(SetCommands, PackJoinsSourcesInTheOrderGivenAndRefusesWhatCannotComeBack) {
  Write("b.lvl", kRun);
  Write("a.lvl", kPot);
  ASSERT_EQ(Run({"pack", Path("b.lvl"), Path("a.lvl"), "-o", Path("two.set")}), kExitGood) << Said();
  EXPECT_EQ(Contents(Path("two.set")), kRun + "---\n" + kPot);
  // --name names the set in place of the folder's set.txt.
  fs::create_directory(Path("old"));
  Write("old/01.lvl", kPot);
  Write("old/set.txt", "set: Old\n");
  ASSERT_EQ(Run({"pack", Path("old"), "--name", "New", "-o", Path("new.set")}), kExitGood) << Said();
  EXPECT_EQ(Contents(Path("new.set")), "set: New\n" + kPot);
  Write("open.lvl", "title: Open\n#@>#");
  Write("broken.lvl", "title: Broken\n#@x#\n");
  fs::create_directory(Path("named"));
  Write("named/01.lvl", kPot);
  Write("named/set.txt", "set: Name\ntitle: x\n");
  fs::create_directory(Path("gap"));
  Write("gap/01.lvl", kPot);
  Write("gap/03.lvl", kRun);
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"pack", Path("open.lvl"), Path("a.lvl"), "-o", Path("x.set")}, "open.lvl:2:5: no line break ends the last line"},
      {{"pack", Path("broken.lvl"), "-o", Path("x.set")}, "broken.lvl:2:3: unknown cell 'x'"},
      {{"pack", Path("gap"), "-o", Path("x.set")}, "level 2 is missing"},
      {{"pack", Path("named"), "-o", Path("x.set")}, "set.txt:1:1: holds the set's name as one line"},
      {{"pack", Path("a.lvl"), "-o", Path("x.set"), "--name", ""}, "--name:1:6: the set's name is empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitLevelFails) << c.message;
    EXPECT_NE(Said().find(c.message), std::string::npos) << Said();
  }
  EXPECT_FALSE(fs::exists(Path("x.set")));
}

// pack never writes its set over a file it reads: a source named by -o, through another
// path or a hard link, or a folder's source or set.txt. The file is left as it was.
TEST_F(SetCommands, PackRefusesToWriteOverAFileItReads) {
  Write("a.lvl", kPot);
  Write("b.lvl", kRun);
  fs::create_directory(Path("sub"));
  fs::create_hard_link(Path("b.lvl"), Path("sub/linked.lvl"));
  fs::create_directory(Path("folder"));
  Write("folder/01.lvl", kPot);
  Write("folder/set.txt", "set: Folder\n");
  const struct {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {{"pack", Path("a.lvl"), Path("b.lvl"), "-o", Path("a.lvl")}, Path("a.lvl")},
      {{"pack", Path("a.lvl"), Path("b.lvl"), "-o", Path("sub/../b.lvl")}, Path("b.lvl")},
      {{"pack", Path("a.lvl"), Path("b.lvl"), "-o", Path("sub/linked.lvl")}, Path("b.lvl")},
      {{"pack", Path("folder"), "-o", Path("folder/01.lvl")}, Path("folder/01.lvl")},
      {{"pack", Path("folder"), "-o", Path("folder/set.txt")}, Path("folder/set.txt")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitLevelFails) << c.args.back();
    EXPECT_NE(Said().find("-o " + c.args.back() + " would write over " + c.file + ", which pack reads"),
              std::string::npos) << Said();
  }
  EXPECT_EQ(Contents(Path("a.lvl")), kPot);
  EXPECT_EQ(Contents(Path("b.lvl")), kRun);
  EXPECT_EQ(Contents(Path("folder/01.lvl")), kPot);
  EXPECT_EQ(Contents(Path("folder/set.txt")), "set: Folder\n");
}

// check takes a set as it takes a folder: each level checked, a broken one named by its
// number and title at its line and column in the set, and the rest still checked.
TEST_F(SetCommands, CheckOfASetNamesTheBrokenLevelAndItsLine) {
  Write("my.set", "set: Mine\n" + kPot + "---\ntitle: Broken\npar: 1\n#@x>#\n---\n" + kRun);
  EXPECT_EQ(Run({"check", Path("my.set")}), kExitLevelFails);
  const std::string said = Said();
  EXPECT_NE(said.find(Path("my.set") + ":12:3: level 2 \"Broken\": unknown cell 'x'"), std::string::npos) << said;
  for (const char* row : {" #1  \"Pot\"", " #2  \"Broken\"", " #3  \"Run\""}) {
    EXPECT_NE(said.find(Path("my.set") + row), std::string::npos) << row << "\n" << said;
  }
  EXPECT_NE(said.find("3 levels, 1 failing"), std::string::npos) << said;
  // A level that parses but fails is placed in the set too.
  Write("par.set", kPot + "---\n" + levels_test::Text({"title: Slow", "par: 3", "solution: R", "#####", "#@.>#", "#####"}));
  EXPECT_EQ(Run({"check", Path("par.set")}), kExitLevelFails);
  EXPECT_NE(Said().find(Path("par.set") + ": level 2 \"Slow\": par is 3, but the fewest moves are 1"), std::string::npos)
      << Said();
  // So is a problem at a cell: the slide off the board's edge.
  Write("open.set", kPot + "---\n" + levels_test::Text({"title: Open", "par: 1", "solution: R", "#####", ".@.>#", "#####"}));
  EXPECT_EQ(Run({"check", Path("open.set")}), kExitLevelFails);
  EXPECT_NE(Said().find(Path("open.set") + ":13:1: level 2 \"Open\": the level is not closed"), std::string::npos)
      << Said();
  // The rating column drawn as bars is the set's curve: Pot rates 1.6, Run 1.0.
  Write("good.set", kPot + "---\n" + kRun);
  EXPECT_EQ(Run({"check", Path("good.set")}), kExitGood) << Said();
  EXPECT_NE(out_.str().find("  rating  curve\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("  1.6  ##          ok\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("  1.0  #           ok\n"), std::string::npos) << out_.str();
  Write("split.set", kPot + "---\n");
  EXPECT_EQ(Run({"check", Path("split.set")}), kExitLevelFails);
  EXPECT_NE(Said().find(Path("split.set") + ":8:1: no level follows this '---'"), std::string::npos) << Said();
}

// build of a set writes 1.map to N.map, each the bytes build writes for its level alone, and
// nothing else; a level file the game would play after the set stops it before it writes.
TEST_F(SetCommands, BuildOfASetWritesItsLevelFilesAndNothingElse) {
  Write("pot.lvl", kPot);
  Write("run.lvl", kRun);
  ASSERT_EQ(Run({"build", Path("pot.lvl"), Path("pot.map")}), kExitGood);
  ASSERT_EQ(Run({"build", Path("run.lvl"), Path("run.map")}), kExitGood);
  Write("two.set", "set: Two\n" + kPot + "---\n" + kRun);
  ASSERT_EQ(Run({"build", Path("two.set"), Path("out")}), kExitGood) << Said();
  EXPECT_EQ(Names(Path("out")), (std::vector<std::string>{"1.map", "2.map"}));
  EXPECT_EQ(Contents(Path("out/1.map")), Contents(Path("pot.map")));
  EXPECT_EQ(Contents(Path("out/2.map")), Contents(Path("run.map")));

  fs::create_directory(Path("stale"));
  Write("stale/3.map", "old");
  EXPECT_EQ(Run({"build", Path("two.set"), Path("stale")}), kExitLevelFails);
  EXPECT_NE(Said().find("3.map is there, and the game would play it after the set's last level"), std::string::npos)
      << Said();
  EXPECT_EQ(Names(Path("stale")), (std::vector<std::string>{"3.map"}));

  Write("broken.set", kPot + "---\ntitle: B\n#@?#\n");
  EXPECT_EQ(Run({"build", Path("broken.set"), Path("none")}), kExitLevelFails);
  EXPECT_NE(Said().find(Path("broken.set") + ":10:3: level 2 \"B\": unknown cell '?'"), std::string::npos) << Said();
  EXPECT_FALSE(fs::exists(Path("none")));
}

// link prints the player's address and the editor's, each carrying the set's text deflated
// raw in base64url; inflated, it is the set byte for byte, and one source is a set of one.
TEST_F(SetCommands, LinkCarriesTheSetTextThatInflatesBackExactly) {
  const std::string set = "set: Zwei Stufen\n" + kPot + "---\n" + kRun;
  Write("two.set", set);
  Write("pot.lvl", kPot);
  fs::create_directory(Path("folder"));
  Write("folder/01.lvl", kPot);
  Write("folder/02.lvl", kRun);
  const struct {
    std::vector<std::string> args;
    std::string base;
    std::string text;
  } cases[] = {
      {{"link", Path("two.set")}, "http://127.0.0.1:8000/", set},
      {{"link", Path("pot.lvl"), "--base", "https://example.org/plimsaw/"}, "https://example.org/plimsaw/", kPot},
      {{"link", Path("folder"), "--base", "https://example.org"}, "https://example.org/", kPot + "---\n" + kRun},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.args), kExitGood) << Said();
    std::istringstream lines(out_.str());
    std::string player;
    std::string editor;
    std::getline(lines, player);
    std::getline(lines, editor);
    const std::string player_start = c.base + "index.html#set=";
    const std::string editor_start = c.base + "editor.html#set=";
    ASSERT_EQ(player.rfind(player_start, 0), 0u) << player;
    ASSERT_EQ(editor.rfind(editor_start, 0), 0u) << editor;
    const std::string fragment = player.substr(player_start.size());
    EXPECT_EQ(editor.substr(editor_start.size()), fragment);
    EXPECT_EQ(fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(InflateRaw(FromBase64Url(fragment)), c.text);
  }
  Write("broken.set", kPot + "---\ntitle: B\n#@?#\n");
  EXPECT_EQ(Run({"link", Path("broken.set")}), kExitLevelFails);
  EXPECT_NE(Said().find(":10:3: level 2 \"B\": unknown cell '?'"), std::string::npos) << Said();
}

// A browser opens an address of at most 2,097,152 characters: link prints an editor's address
// of exactly that length, and refuses one a character longer, printing neither address.
TEST_F(SetCommands, LinkRefusesAnAddressLongerThanABrowserOpens) {
  Write("pot.lvl", kPot);
  ASSERT_EQ(Run({"link", Path("pot.lvl"), "--base", "b"}), kExitGood) << Said();
  const std::size_t editor = out_.str().size() - out_.str().find('\n') - 2;  // the second line, without its break
  const std::string base(levels::kLongestAddress - editor + 1, 'b');  // the base "b", longer by what is left
  ASSERT_EQ(Run({"link", Path("pot.lvl"), "--base", base}), kExitGood) << Said();
  EXPECT_EQ(out_.str().size() - out_.str().find('\n') - 2, levels::kLongestAddress);
  EXPECT_EQ(Run({"link", Path("pot.lvl"), "--base", base + "b"}), kExitLevelFails);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(),
            "plimsaw-levels: the set's address would be 2,097,153 characters long, and a browser opens none longer "
            "than 2,097,152 (2 MB); share the set as its .set file (pack writes one) or as the zip for the game that "
            "the designer's page downloads\n");
}

// The shipped fifty travel as one address that a browser and a chat take: under 16 KB.
TEST_F(SetCommands, TheShippedLevelsAddressStaysUnderSixteenKilobytes) {
  ASSERT_EQ(Run({"link", levels_test::kShippedSources}), kExitGood) << Said();
  const std::string player = out_.str().substr(0, out_.str().find('\n'));
  EXPECT_LT(player.size(), std::size_t{16} << 10) << player.size();
  EXPECT_EQ(InflateRaw(FromBase64Url(player.substr(player.find("#set=") + 5))),
            levels::JoinSet("", [] {
              std::vector<levels::NamedSource> sources;
              for (const std::string& path : levels::ListFolderLevels(levels_test::kShippedSources).paths) {
                sources.push_back({path, Contents(path)});
              }
              return sources;
            }()));
}

// A set far longer than 255 of the largest levels is refused before a byte is read.
TEST_F(SetCommands, SetsPastTheBoundAreRefusedUnread) {
  std::ofstream(Path("huge.set")).close();
  fs::resize_file(Path("huge.set"), std::uintmax_t{1} << 40);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"check", Path("huge.set")}, {"solve", Path("huge.set")}, {"play", Path("huge.set")},
           {"build", Path("huge.set"), Path("out")}, {"unpack", Path("huge.set"), Path("out")},
           {"link", Path("huge.set")}}) {
    EXPECT_EQ(Run(args), kExitLevelFails) << args[0];
    EXPECT_NE(Said().find("huge.set: holds more than 63 MB, far more than a set of 255 levels"), std::string::npos)
        << args[0] << ": " << Said();
  }
}

TEST_F(SetCommands, SolveOfASetSolvesEveryLevelUnderItsName) {
  Write("two.set", kPot + "---\n" + kRun);
  ASSERT_EQ(Run({"solve", Path("two.set")}), kExitGood) << Said();
  EXPECT_NE(out_.str().find(Path("two.set") + " #1 \"Pot\"\nfewest moves: 2\nsolution: LD\n"), std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find(Path("two.set") + " #2 \"Run\"\nfewest moves: 1\nsolution: R\n"), std::string::npos)
      << out_.str();
  ASSERT_EQ(Run({"solve", "--json", Path("two.set")}), kExitGood) << Said();
  EXPECT_EQ(out_.str().rfind("{\n  \"" + Path("two.set") + " #1\": {\"par\": 2", 0), 0u) << out_.str();
  EXPECT_NE(out_.str().find(",\n  \"" + Path("two.set") + " #2\": {\"par\": 1"), std::string::npos) << out_.str();
}

// solve of a set goes on past a level that cannot be finished and one that does not read,
// as check does, and its status is the worst of all its levels, not the last one's.
TEST_F(SetCommands, SolveOfASetGoesOnPastAFailingLevelAndFailsForIt) {
  const std::string walled = levels_test::Text({"title: Walled", "#####", "#@#>#", "#####"});
  Write("first.set", walled + "---\n" + kRun);
  EXPECT_EQ(Run({"solve", Path("first.set")}), kExitLevelFails);
  EXPECT_NE(err_.str().find(Path("first.set") + " #1: cannot be finished"), std::string::npos) << Said();
  EXPECT_NE(out_.str().find(Path("first.set") + " #2 \"Run\"\nfewest moves: 1\n"), std::string::npos) << Said();

  Write("broken.set", kPot + "---\ntitle: Broken\n#@x>#\n---\n" + kRun);
  EXPECT_EQ(Run({"solve", Path("broken.set")}), kExitLevelFails);
  EXPECT_NE(out_.str().find(Path("broken.set") + " #2 \"Broken\"\n\n" + Path("broken.set") + " #3 \"Run\"\nfewest moves: 1\n"),
            std::string::npos) << out_.str();
  EXPECT_EQ(err_.str(), Path("broken.set") + ":10:3: level 2 \"Broken\": unknown cell 'x'; the cells are # . @ > / \\ r b g y R B G Y\n");
  EXPECT_EQ(Run({"solve", "--json", Path("broken.set")}), kExitLevelFails);
  const std::string set = Path("broken.set");
  EXPECT_NE(out_.str().find('"' + set + " #2\": {\"par\": null"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find('"' + set + " #3\": {\"par\": 1"), std::string::npos) << out_.str();
}

TEST_F(SetCommands, UsageMistakes) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"pack", "a.lvl"}, "pack needs -o SET"},
      {{"pack", "-o", "x.set"}, "pack needs a folder or level sources"},
      {{"pack", "a.lvl", "-o"}, "-o needs a value"},
      {{"unpack", "a.set"}, "unpack takes 2 file names, not 1"},
      {{"link"}, "link takes 1 file name, not 0"},
      {{"generate", "--rising", "--par", "2..9"}, "--rising steps the par over --count levels"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitUsage) << c.message;
    EXPECT_NE(Said().find(c.message), std::string::npos) << Said();
  }
}

// The par ranges of a rising set cut the asked range into stretches, in order, as even as
// whole moves allow; a range of fewer moves than levels lets neighbours share.
TEST(RisingParRange, StepsTheRangeEvenlyFromTheLowestToTheHighest) {
  const struct {
    int low, high, count;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {
      {15, 25, 3, {{15, 17}, {18, 21}, {22, 25}}},
      {10, 19, 5, {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}}},
      {5, 6, 3, {{5, 5}, {5, 5}, {6, 6}}},
      {1, 65535, 2, {{1, 32767}, {32768, 65535}}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(levels::RisingParRange(c.low, c.high, c.count, i), c.ranges[static_cast<std::size_t>(i)])
          << c.low << ".." << c.high << " level " << i;
    }
  }
}

}  // namespace
