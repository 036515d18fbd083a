// The examples of a guide: the commands its code blocks and code spans show, what each is
// shown to print, and whether what a command printed is what the guide shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace guide_examples {

// The shown output's wildcard: within a line it stands for any text; a line holding only it
// stands for any number of lines.
inline constexpr const char* kAnything = "…";

struct Example {
  int line = 0;         // where the command stands in the guide, from 1
  std::string command;  // as the shell is given it
  // What the guide shows it printing (standard output, then standard error), line by line;
  // none where the guide shows no output (a sh block, a code span).
  std::optional<std::vector<std::string>> shown;
  int status = 0;  // the exit status the guide shows, "(exit status N)", else 0
};

struct Guide {
  std::vector<Example> examples;  // in the order they stand
  // Lines that start with the level tool's name in a block that is not run, as "line: text".
  std::vector<std::string> not_run;
};

// Reads a guide written in Markdown. Run are: in a ```console block every line that starts
// with "$ " (the lines after it, up to the next such line, are what it prints); in a ```sh
// block every line that starts with "plimsaw-levels"; and every code span outside blocks
// that names the level tool with an argument after its command.
Guide ReadGuide(const std::string& markdown);

// Whether printed is what shown shows, kAnything as above; trailing blanks on a line do not
// count.
bool Matches(const std::vector<std::string>& shown, const std::string& printed);

}  // namespace guide_examples
