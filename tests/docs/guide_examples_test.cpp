// Every example of the README and the guides is run: each plimsaw-levels command they show
// runs on the shipped levels in a fresh folder, and prints what the guide shows it printing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "docs_test_paths.h"
#include "guide_examples.h"

// Checks Markdown guides against the tool they describe, by running their examples and comparing
// output and exit status. Two tests on fixed text first pin down the matcher and the reader that
// the third one relies on. That third test runs once for each guide: it reads the examples, builds
// one temporary folder, and runs the commands there in guide order through the shell. The examples
// of a guide share that folder, so a file written by one command is there for the next.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using guide_examples::Guide;
using guide_examples::Matches;
using guide_examples::ReadGuide;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ends each line with a newline, the last one too, so the expected text in a failure message has
// the same form as printed output. An empty list gives empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ShownOutput, MatchesWhatWasPrintedWithItsWildcards) {
  struct Case {
    std::vector<std::string> shown;
    std::string printed;
    bool matches;
  };
  // A wildcard alone on a line may stand for no line at all, so first, wildcard, last matches
  // "first\nlast\n". The text around a wildcard still has to match exactly: "0.01 ms" fails
  // against a pattern ending in a blank and "s", because an "m" stands before the "s".
  const Case cases[] = {
      {{"fewest moves: 8"}, "fewest moves: 8\n", true},
      {{"fewest moves: 8"}, "fewest moves: 9\n", false},
      {{"fewest moves: 8"}, "fewest moves: 8\nsolution: R\n", false},
      {{"fewest moves: 8", "solution: R"}, "fewest moves: 8\n", false},
      {{}, "", true},
      {{}, "something\n", false},
      {{"table   ok"}, "table   ok   \n", true},
      {{"3 levels; checked in … s"}, "3 levels; checked in 0.01 s\n", true},
      {{"3 levels; checked in … s"}, "3 levels; checked in 0.01 ms\n", false},
      {{"3 levels; checked in … s"}, "4 levels; checked in 0.01 s\n", false},
      {{"… in … s"}, "done in 2 s\n", true},
      {{"…"}, "", true},
      {{"first", "…", "last"}, "first\nlast\n", true},
      {{"first", "…", "last"}, "first\na\nb\nlast\n", true},
      {{"first", "…", "last"}, "first\na\nb\n", false},
      {{"…", "3 levels, 0 failing"}, "a\nb\n3 levels, 1 failing\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Matches(c.shown, c.printed), c.matches) << "shown:\n" << Joined(c.shown) << "printed:\n" << c.printed;
  }
}

TEST(GuideReading, FindsTheCommandsTheOutputsAndTheExamplesThatWouldNotRun) {
  const Guide guide = ReadGuide(
      "Run `plimsaw-levels check maps`, not `plimsaw-levels build` alone; `plimsaw-levels --version`.\n"
      "```console\n"
      "$ plimsaw-levels solve maps/01.lvl\n"
      "fewest moves: 2\n"
      "$ plimsaw-levels pack maps/01.lvl\n"
      "(exit status 2)\n"
      "```\n"
      "```sh\n"
      "scripts/play.sh   # not the tool: shown only\n"
      "plimsaw-levels unpack my.set folder   # a comment\n"
      "```\n"
      "- in a list:\n"
      "  ```console\n"
      "  $ plimsaw-levels check maps/01.lvl\n"
      "    indented\n"
      "  ```\n"
      "```\n"
      "plimsaw-levels show MAP\n"
      "$ plimsaw-levels show maps/1.map\n"
      "```\n");
  // Stops the test here on a wrong count, because the checks below index up to 5. The six are two
  // code spans, two commands of the first console block, one sh line and one command in the list;
  // the build span has no argument and is left out.
  ASSERT_EQ(guide.examples.size(), 6u);
  EXPECT_EQ(guide.examples[0].command, "plimsaw-levels check maps");
  EXPECT_EQ(guide.examples[1].command, "plimsaw-levels --version");
  EXPECT_FALSE(guide.examples[1].shown);
  EXPECT_EQ(guide.examples[2].line, 3);
  EXPECT_EQ(guide.examples[2].shown, std::vector<std::string>{"fewest moves: 2"});
  EXPECT_EQ(guide.examples[2].status, 0);
  // The exit status line is taken out of the shown output and leaves an empty list. That differs
  // from no list: an empty list demands that nothing is printed, no list leaves the output
  // unchecked.
  EXPECT_EQ(guide.examples[3].shown, std::vector<std::string>{});
  EXPECT_EQ(guide.examples[3].status, 2);
  EXPECT_EQ(guide.examples[4].command, "plimsaw-levels unpack my.set folder   # a comment");
  // The fence's own indentation of two blanks is taken off the lines inside it, so four blanks in
  // the guide become two.
  EXPECT_EQ(guide.examples[5].shown, std::vector<std::string>{"  indented"});
  EXPECT_EQ(guide.not_run, (std::vector<std::string>{"18: plimsaw-levels show MAP", "19: $ plimsaw-levels show maps/1.map"}));
}

// What a command printed and how it ended.
struct Printed {
  std::string text;  // standard output, then standard error
  int status = -1;   // the exit status, or -1 when a signal ended it
};

// A fresh folder with the shipped sources as maps/ and the level tool on the PATH, beside a
// stand-in game that play starts: it ends at once, well when it was given a level 1.
class GuideFolder {
 public:
  GuideFolder() {
    // mkdtemp writes the chosen name over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/plimsaw-guide-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    fs::create_directories(Work() / "maps");
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "tmp");
    for (const fs::directory_entry& entry : fs::directory_iterator(docs_test::kShippedSources)) {
      if (entry.path().extension() == ".lvl") fs::copy_file(entry.path(), Work() / "maps" / entry.path().filename());
    }
    fs::copy_file(docs_test::kLevelTool, root_ / "bin" / "plimsaw-levels");
    // The result of test -s becomes the script's exit status: 0 only when maps/1.map beside the
    // script exists and is not empty. The unnamed stream closes at the end of this statement, so
    // the script is complete before anything starts it.
    std::ofstream(root_ / "bin" / "plimsaw") << "#!/bin/sh\ntest -s \"$(dirname \"$0\")/maps/1.map\"\n";
    fs::permissions(root_ / "bin" / "plimsaw", fs::perms::owner_all, fs::perm_options::add);
  }
  ~GuideFolder() { fs::remove_all(root_); }
  // A copy would remove the same folder a second time, while the first object may still be using
  // it.
  GuideFolder(const GuideFolder&) = delete;
  GuideFolder& operator=(const GuideFolder&) = delete;

  fs::path Work() const { return root_ / "work"; }

  // This process's environment (a sanitizer's options, say) with the folder's tool first on
  // the PATH and its own temporary folder.
  std::vector<std::string> Environment() const {
    const char* path = getenv("PATH");
    std::vector<std::string> environment = {"PATH=" + (root_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"),
                                            "TMPDIR=" + (root_ / "tmp").string(), "LC_ALL=C.UTF-8"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      // Inherited values of the three names set above are dropped; a name listed twice would leave
      // it to each program which value it sees.
      const std::string_view name(*entry, std::string_view(*entry).find('='));
      if (name != "PATH" && name != "TMPDIR" && name != "LC_ALL") environment.emplace_back(*entry);
    }
    return environment;
  }

  // Runs command with the shell in the work folder.
  Printed Run(const std::string& command) const {
    // Both files lie beside the work folder, not in it, so a command that lists its folder does
    // not see them. Two files let the text be joined as output, then errors, however the command
    // mixed them.
    const fs::path out = root_ / "out";
    const fs::path err = root_ / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string work = Work().string();
    // The folder and the command reach the script as $1 and $2, so quotes or blanks in them cannot
    // break it. eval then parses the command as shell text, which lets a trailing "# a comment" be
    // ignored. If cd fails, the command is not run.
    std::vector<std::string> arguments = {"sh", "-c", "cd \"$1\" && eval \"$2\"", "sh", work, command};
    std::vector<char*> argv;
    // argv holds pointers into these strings, so the vector must stay unchanged until the spawn
    // call has returned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start /bin/sh");
    int wait_status = 0;
    // A signal to this process can interrupt the wait, which is then simply repeated. The output
    // files are read only after the shell has ended.
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    return {Read(out) + Read(err), WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1};
  }

 private:
  fs::path root_;
};

class GuideExamples : public testing::TestWithParam<std::string> {};

TEST_P(GuideExamples, EachRunsAndPrintsWhatTheGuideShows) {
  const fs::path path = fs::path(docs_test::kSourceRoot) / GetParam();
  // Read gives empty text for a file it cannot open, and a guide without examples would pass, so a
  // missing guide has to stop the test here.
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
  const Guide guide = ReadGuide(Read(path));
  EXPECT_EQ(guide.not_run, std::vector<std::string>{})
      << GetParam() << " shows these commands in a block that is not run; put them in a console or sh block";
  const GuideFolder folder;
  for (const guide_examples::Example& example : guide.examples) {
    const Printed printed = folder.Run(example.command);
    const std::string where = GetParam() + ":" + std::to_string(example.line) + ": " + example.command;
    EXPECT_EQ(printed.status, example.status) << where << "\nprinted:\n" << printed.text;
    // Without shown output only the exit status is compared.
    if (example.shown) {
      EXPECT_TRUE(Matches(*example.shown, printed.text))
          << where << "\nthe guide shows:\n" << Joined(*example.shown) << "it printed:\n" << printed.text;
    }
  }
}

// The README and every guide in docs/, as paths from the top folder.
std::vector<std::string> Guides() {
  std::vector<std::string> guides = {"README.md"};
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(docs_test::kSourceRoot) / "docs")) {
    if (entry.path().extension() == ".md") guides.push_back("docs/" + entry.path().filename().string());
  }
  return guides;
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideExamples, testing::ValuesIn(Guides()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so dashes go: how-to.md would become howto. Two guides must
                           // not end up with the same name.
                           std::string name = fs::path(info.param).stem().string();
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
