// Writes the pictures the game's page must show, from the same game run headlessly over
// the level files of the current folder: the first picture, then one after each action.
// The browser suite runs it before it plays the same actions in the page.
//   plimsaw_web_frames <output folder> [--colour-marks] [action ...]
// --colour-marks plays as a player who asked for the colour marks. Actions: left, right, up,
// down, r, wheel-away, wheel-toward, solution:<level> (the level's recorded solution), and
// page-wheel-away, page-wheel-toward: a notch the page turns itself, as a touch screen's page
// does to fit the board, which the suite does not perform. Writes <n>.ppm for each picture
// and pictures.json, which lists each picture's file, the action played before it (with
// "byPage": true for the page's own) and the boxes the flickering exit leaves out of the
// comparison.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "headless_replay.h"
#include "platform/input/keys.h"
#include "shipped_solution.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using e2e::Action;

// The actions to play, and for each whether the page makes it itself.
struct Script {
  std::vector<Action> actions;
  std::vector<bool> by_page;
};

void Append(Script& script, const std::string& word) {
  std::vector<Action>& actions = script.actions;
  const std::string solution_prefix = "solution:";
  if (word == "page-wheel-away" || word == "page-wheel-toward") {
    actions.push_back(word == "page-wheel-away" ? e2e::WheelAway() : e2e::WheelToward());
    script.by_page.resize(actions.size(), false);
    script.by_page.back() = true;
    return;
  }
  if (word.rfind(solution_prefix, 0) == 0) {
    const std::vector<Action> solution = e2e::ShippedSolution(std::stoi(word.substr(solution_prefix.size())));
    actions.insert(actions.end(), solution.begin(), solution.end());
  } else if (word == "left") {
    actions.push_back(e2e::Key(keys::kLeft));
  } else if (word == "right") {
    actions.push_back(e2e::Key(keys::kRight));
  } else if (word == "up") {
    actions.push_back(e2e::Key(keys::kUp));
  } else if (word == "down") {
    actions.push_back(e2e::Key(keys::kDown));
  } else if (word == "r") {
    actions.push_back(e2e::Letter('r'));
  } else if (word == "wheel-away") {
    actions.push_back(e2e::WheelAway());
  } else if (word == "wheel-toward") {
    actions.push_back(e2e::WheelToward());
  } else {
    throw std::invalid_argument("no such action: " + word);
  }
  script.by_page.resize(actions.size(), false);
}

std::string Kind(const Action& action) {
  switch (action.kind) {
    case Action::Kind::kKey: return "key";
    case Action::Kind::kLetter: return "letter";
    case Action::Kind::kWheel: return "wheel";
    case Action::Kind::kClose: return "close";
  }
  return "none";
}

// The action as the page's test performs it, or sees the page make it.
std::string Json(const Action& action, bool by_page) {
  const int code = action.kind == Action::Kind::kClose ? 0 : action.code;
  return "{\"kind\": \"" + Kind(action) + "\", \"code\": " + std::to_string(code) + (by_page ? ", \"byPage\": true}" : "}");
}

std::string Json(const e2e::Box& box) {
  std::ostringstream text;
  text << '[' << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << ']';
  return text.str();
}

void Write(const fs::path& folder, const Script& script, const std::vector<e2e::Expected>& pictures) {
  fs::create_directories(folder);
  std::ofstream list(folder / "pictures.json", std::ios::trunc);
  list << "[\n";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string file = std::to_string(i) + ".ppm";
    e2e::WritePpm(folder / file, pictures[i].picture);
    std::string ignored;
    for (const e2e::Box& box : pictures[i].flickering) ignored += (ignored.empty() ? "" : ", ") + Json(box);
    list << "  {\"file\": \"" << file << "\", \"after\": " << (i == 0 ? "null" : Json(script.actions[i - 1], script.by_page[i - 1]))
         << ", \"ignore\": [" << ignored << "]}" << (i + 1 < pictures.size() ? ",\n" : "\n");
  }
  list << "]\n";
  if (!list) throw std::runtime_error("cannot write " + (folder / "pictures.json").string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: plimsaw_web_frames <output folder> [--colour-marks] [action ...]\n";
    return 2;
  }
  try {
    Script script;
    int first_action = 2;
    const bool colour_marks = argc > 2 && std::string(argv[2]) == "--colour-marks";
    if (colour_marks) ++first_action;
    for (int i = first_action; i < argc; ++i) Append(script, argv[i]);
    Write(argv[1], script, e2e::Replay(script.actions, colour_marks));
  } catch (const std::exception& error) {
    std::cerr << "plimsaw_web_frames: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
