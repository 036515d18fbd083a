// The manual pages say what the programs do: plimsaw-levels(1) names the commands and options
// that the tool's --help names, and plimsaw(6) the keys of the guide's table.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "docs_test_paths.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string HelpText() {
  const std::string command = std::string("'") + docs_test::kLevelTool + "' --help";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  pclose(pipe);
  return text;
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A manual page's line as it reads: "\-" is a minus, "\e" a backslash, quotes and fonts go.
std::string Plain(std::string line) {
  for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) line = ReplacedAll(line, font, "");
  line = ReplacedAll(line, "\\-", "-");
  line = ReplacedAll(line, "\\e", "\\");
  std::erase(line, '"');
  return line;
}

// "--", or a dash or two and a name of small letters and dashes.
bool IsOption(const std::string& word) {
  if (word == "--") return true;
  const size_t name = word.starts_with("--") ? 2 : word.starts_with("-") ? 1 : 0;
  if (name == 0 || name == word.size() || !std::islower(static_cast<unsigned char>(word[name]))) return false;
  return std::all_of(word.begin() + name, word.end(),
                     [](char c) { return c == '-' || std::islower(static_cast<unsigned char>(c)); });
}

// The options a line names: words that start with "-" (and "--" alone), commas dropped.
Names OptionsOf(const std::string& line) {
  Names options;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (!word.empty() && word.back() == ',') word.pop_back();
    if (IsOption(word)) options.insert(word);
  }
  return options;
}

// The first word after prefix, when line starts with it.
std::optional<std::string> WordAfter(const std::string& line, const std::string& prefix) {
  if (!line.starts_with(prefix)) return std::nullopt;
  std::istringstream in(line.substr(prefix.size()));
  std::string word;
  if (!(in >> word)) return std::nullopt;
  return word;
}

struct Named {
  Names commands;
  Names options;
};

// The tool's --help: "  plimsaw-levels COMMAND ..." lines name the commands (and --help and
// --version), the lines of its option lists start with the options they explain.
Named FromHelp(const std::string& help) {
  Named named;
  for (const std::string& line : Lines(help)) {
    if (const std::optional<std::string> word = WordAfter(line, "  plimsaw-levels ")) {
      (word->starts_with("-") ? named.options : named.commands).insert(*word);
    } else if (line.starts_with("  -")) {
      // The options stand before their explanation, which three blanks set off.
      named.options.merge(OptionsOf(line.substr(2, line.find("   ", 2) - 2)));
    }
  }
  return named;
}

// The section of a manual page from its .SH line to the next.
std::vector<std::string> Section(const std::string& page, const std::string& name) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : Lines(page)) {
    if (line.starts_with(".SH ")) inside = Plain(line.substr(4)) == name;
    else if (inside) section.push_back(line);
  }
  return section;
}

// The tags of a section's .TP paragraphs, as they read.
std::vector<std::string> Tags(const std::vector<std::string>& section) {
  std::vector<std::string> tags;
  for (size_t i = 0; i + 1 < section.size(); ++i) {
    if (section[i] == ".TP") tags.push_back(Plain(section[i + 1].substr(section[i + 1].find(' ') + 1)));
  }
  return tags;
}

TEST(LevelToolManualPage, NamesTheCommandsAndOptionsOfTheToolsHelp) {
  const Named help = FromHelp(HelpText());
  ASSERT_FALSE(help.commands.empty()) << "the tool printed no usage lines";
  const std::string page = Read(fs::path(docs_test::kSourceRoot) / "packaging" / "plimsaw-levels.1");

  Named synopsis;
  for (const std::string& line : Section(page, "SYNOPSIS")) {
    const std::string plain = Plain(line);
    if (const std::optional<std::string> word = WordAfter(plain, ".B plimsaw-levels ")) {
      (word->starts_with("-") ? synopsis.options : synopsis.commands).insert(*word);
    } else if (plain.starts_with(".B ")) {
      synopsis.options.merge(OptionsOf(plain.substr(3)));
    }
  }
  Names described;
  for (const std::string& tag : Tags(Section(page, "COMMANDS"))) described.insert(tag);
  Names options;
  for (const std::string& tag : Tags(Section(page, "OPTIONS"))) options.merge(OptionsOf(tag));

  EXPECT_EQ(synopsis.commands, help.commands) << "the commands of the synopsis";
  EXPECT_EQ(described, help.commands) << "the commands the page describes";
  Names help_only = {"--help", "--version"};
  Names options_with_help = options;
  options_with_help.merge(help_only);
  EXPECT_EQ(options_with_help, help.options) << "the options the page describes, and --help and --version";
  EXPECT_TRUE(synopsis.options.contains("--help") && synopsis.options.contains("--version"));
}

TEST(GameManualPage, NamesTheKeysOfThePlayersGuide) {
  const std::string page = Read(fs::path(docs_test::kSourceRoot) / "packaging" / "plimsaw.6");
  Names page_keys;
  for (const std::string& tag : Tags(Section(page, "KEYS"))) page_keys.insert(tag);

  // The guide's key table: the rows after "| Key | What it does |", each key up to a comma.
  Names guide_keys;
  bool in_table = false;
  for (const std::string& line : Lines(Read(fs::path(docs_test::kSourceRoot) / "docs" / "playing.md"))) {
    if (line.starts_with("| Key |")) in_table = true;
    else if (in_table && !line.starts_with("|")) break;
    else if (in_table && !line.starts_with("|---")) {
      std::string key = line.substr(2, line.find_first_of(",|", 2) - 2);
      while (key.ends_with(' ')) key.pop_back();
      guide_keys.insert(key);
    }
  }
  EXPECT_FALSE(page_keys.empty());
  EXPECT_EQ(page_keys, guide_keys);
}

}  // namespace
