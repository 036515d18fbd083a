// The solver's verdict on the level being drawn, as the page's worker shows it.
#include <string>

#include "designer_api.h"
#include "measure/diagnosis.h"
#include "json_text.h"
#include "format/level_source.h"
#include "format/map_loader.h"
#include "measure/exploration.h"
#include "module_calls.h"

namespace designer {
namespace {

std::string answer;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// status added later. A value that matches no case falls through to the last return.
const char* StatusName(levels::SolveStatus status) {
  switch (status) {
    case levels::SolveStatus::kSolved:
      return "solved";
    case levels::SolveStatus::kUnsolvable:
      return "unsolvable";
    case levels::SolveStatus::kNoStart:
      return "no-start";
    case levels::SolveStatus::kStateLimit:
      return "state-limit";
    case levels::SolveStatus::kTimeLimit:
      return "time-limit";
  }
  return "unsolvable";
}

// One letter per press outcome, in the order of levels::PressOutcome.
constexpr const char* kPressLetters = "-gfteo";

// The key is written before the test, so a missing fault appears as null and the key is present
// either way.
void PutFault(JsonText& json, const char* key, const std::optional<levels::SlideFault>& fault) {
  json.Key(key);
  if (!fault) {
    json.Raw("null");
    return;
  }
  json.Raw("{").Key("moves").String(fault->moves).Key("x").Integer(fault->x).Key("y").Integer(fault->y).Raw("}");
}

// Each cell is an array read by position: x, y, states, traps, then the string of press letters. A
// change of order here has to be matched by whoever reads the answer.
void PutRestCells(JsonText& json, const levels::Exploration& found) {
  json.Key("rest").Raw("[");
  for (const levels::RestCell& cell : found.rest_cells) {
    std::string presses;
    // The enumerator's value is the index, so 0 gives '-' and 2 gives 'f'. The string has six
    // letters for the values 0 to 5; a new outcome needs its letter at the same position.
    for (const levels::PressOutcome press : cell.presses) presses += kPressLetters[static_cast<int>(press)];
    json.Next().Raw("[").Integer(cell.x).Raw(",").Integer(cell.y).Raw(",").Integer(cell.states).Raw(",");
    json.Integer(cell.traps).Raw(",").String(presses).Raw("]");
  }
  json.Raw("]");
}

// Two levels can be null: the whole difficulty when there is none, and first_trap inside a
// difficulty that is present.
void PutDifficulty(JsonText& json, const std::optional<levels::Difficulty>& difficulty) {
  json.Key("difficulty");
  if (!difficulty) {
    json.Raw("null");
    return;
  }
  const levels::Difficulty& d = *difficulty;
  json.Raw("{").Key("rating").Number(d.rating).Key("slid").Integer(d.slid).Key("trap_exposure").Number(d.trap_exposure);
  json.Key("first_trap");
  if (d.first_trap) {
    json.Integer(*d.first_trap);
  } else {
    json.Raw("null");
  }
  json.Key("detours").Integer(d.detours).Key("colour_changes").Integer(d.colour_changes);
  json.Key("solutions").Integer(static_cast<long long>(d.solutions)).Key("solutions_capped").Bool(d.solutions_capped);
  json.Key("first_good").Integer(d.first_good).Raw("}");
}

// A cell as the page names it: the line and column of its character in the source, in the
// page's words (the level being drawn is no file).
std::string PlaceInSource(const levels::LevelSource& source, int x, int y) {
  const int line = (y >= 0 && y < static_cast<int>(source.row_lines.size())) ? source.row_lines[static_cast<std::size_t>(y)] : 0;
  return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(x + 1);
}

// Writes its keys into an object the caller has opened and leaves it open; the caller adds the
// closing brace.
void PutExploration(JsonText& json, const levels::LevelSource& source, const levels::LoadedBoard& board,
                    const levels::SolverLimits& limits) {
  // One exploration supplies everything below, so status, faults, rest cells and difficulty all
  // describe the same run under the same limits.
  const levels::Exploration found = levels::Explore(board, limits);
  json.Key("status").String(StatusName(found.status)).Key("par").Integer(found.optimum);
  json.Key("solution").String(found.solution).Key("states").Integer(static_cast<long long>(found.states));
  json.Key("traps").Integer(static_cast<long long>(found.traps)).Key("traps_known").Bool(found.traps_known);
  json.Key("seconds").Number(found.seconds).Key("bytes").Integer(static_cast<long long>(found.bytes));
  PutFault(json, "leak", found.leak);
  PutFault(json, "endless", found.endless);
  json.Key("cause");
  if (found.status == levels::SolveStatus::kUnsolvable) {
    // Asked for just when the status is unsolvable; a search stopped by a limit gets null, as does
    // a solved one. The lambda turns board cells into source positions and holds the source by
    // reference, which outlives this call.
    json.String(levels::UnsolvableCause(board, found, [&source](int x, int y) { return PlaceInSource(source, x, y); }));
  } else {
    json.Raw("null");
  }
  PutRestCells(json, found);
  PutDifficulty(json, found.difficulty);
}

}  // namespace
}  // namespace designer

extern "C" const char* designer_verdict(const char* text, int length, int max_states, double max_seconds) {
  return designer::Answer(designer::answer, [&] {
    designer::JsonText json;
    json.Raw("{");
    try {
      const levels::LevelSource source = levels::ParseSource(designer::TextOf(text, length), "level.lvl");
      const levels::LoadedBoard board = levels::LoadSource(source);
      // Written after both the parse and the load have succeeded, since either can throw into the
      // catches below. The limits are repeated in the answer, so a state-limit or time-limit
      // status can be read together with the bound it ran under.
      json.Key("ok").Bool(true).Key("max_states").Integer(max_states).Key("max_seconds").Number(max_seconds);
      levels::SolverLimits limits;
      limits.max_states = static_cast<std::size_t>(max_states);
      limits.max_seconds = max_seconds;
      designer::PutExploration(json, source, board, limits);
    } catch (const levels::SourceError& error) {
      json.Key("ok").Bool(false).Key("message").String(error.what()).Key("text").String(error.Text());
      json.Key("line").Integer(error.Line()).Key("column").Integer(error.Column());
    } catch (const levels::LevelFileError& error) {
      // A LevelFileError is answered with its message alone, so "text", "line" and "column" are
      // present just for a SourceError.
      json.Key("ok").Bool(false).Key("message").String(error.what());
    }
    json.Raw("}");
    return json.Text();
  });
}
