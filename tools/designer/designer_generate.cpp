// The generator for the page: one thread of searches in the worker that asked, its progress
// and best level so far handed to the worker's script as it goes. Its budget is evaluations,
// as the tool's --evaluations, so that the page and the tool find the same level; seconds
// only end a search that takes too long.
#include <emscripten/emscripten.h>

#include <atomic>
#include <cmath>
#include <string>

#include "designer_api.h"
#include "generate/generator.h"
#include "json_text.h"
#include "module_calls.h"

// Hands a progress report to the worker's script, which posts it to the page: the page
// cannot reach into a search running here, so it keeps the latest best level itself.
EM_JS(void, designer_report_progress, (const char* json), {
  if (Module.onGenerateProgress) Module.onGenerateProgress(UTF8ToString(json));
});

namespace designer {
namespace {

constexpr double kMostSeconds = 3600;
constexpr double kMostEvaluations = 1e9;

std::string answer;

// What is wrong with the options asked for, in the page's words; empty when nothing is.
std::string Problem(const levels::GeneratorOptions& options, double evaluations, int number) {
  const levels::LayoutShape& shape = options.shape;
  const auto outside = [](int value, int low, int high) { return value < low || value > high; };
  using levels::kLargestInteriorHeight, levels::kLargestInteriorWidth, levels::kSmallestInteriorSide;
  if (outside(shape.width, kSmallestInteriorSide, kLargestInteriorWidth) ||
      outside(shape.height, kSmallestInteriorSide, kLargestInteriorHeight)) {
    return "die Größe geht von 3 x 3 bis " + std::to_string(kLargestInteriorWidth) + " x " +
           std::to_string(kLargestInteriorHeight);
  }
  if (outside(shape.colours, 1, 4)) return "Farben gehen von 1 bis 4";
  if (shape.targets < shape.colours) return "jede Farbe braucht ein Ziel: mindestens so viele Ziele wie Farben";
  if (shape.deflectors < 0) return "Spiegel können nicht weniger als keine sein";
  const int pieces = 2 + shape.colours + shape.targets + shape.deflectors;
  if (2 * pieces > shape.width * shape.height) {
    return "Start, Ausgang, Farben, Ziele und Spiegel brauchen mindestens " + std::to_string(2 * pieces) +
           " Zellen; die Größe gibt " + std::to_string(shape.width * shape.height);
  }
  if (outside(options.par_min, 1, levels::kMaxPar) || outside(options.par_max, options.par_min, levels::kMaxPar)) {
    return "par geht von 1 bis " + std::to_string(levels::kMaxPar) + ", die kleinere Zahl zuerst";
  }
  if (!(evaluations >= 1 && evaluations <= kMostEvaluations && evaluations == std::floor(evaluations))) {
    return "Kandidaten sind eine ganze Zahl von 1 bis 1000000000";
  }
  if (!(*options.seconds > 0 && *options.seconds <= kMostSeconds)) return "Sekunden gehen von über 0 bis 3600";
  if (number < 1) return "die Nr. des Levels geht von 1 an";
  return {};
}

void PutProgress(const levels::SearchProgress& progress) {
  JsonText json;
  json.Raw("{").Key("evaluations").Integer(static_cast<long long>(progress.evaluations));
  json.Key("seconds").Number(progress.seconds).Key("seconds_left").Number(progress.seconds_left);
  json.Key("best_source").String(progress.best_source).Raw("}");
  designer_report_progress(json.Text().c_str());
}

}  // namespace
}  // namespace designer

extern "C" const char* designer_generate(int width, int height, int colours, int targets, int deflectors, int par_min,
                                         int par_max, int traps_allowed, double seed, int number, double evaluations,
                                         double seconds) {
  return designer::Answer(designer::answer, [&] {
    levels::GeneratorOptions options;
    options.shape = {width, height, colours, targets, deflectors};
    options.par_min = par_min;
    options.par_max = par_max;
    options.traps_allowed = traps_allowed != 0;
    options.seed = seed >= 1 && seed < 9.0e15 ? static_cast<std::uint64_t>(seed) : 1;
    options.seconds = seconds;
    options.jobs = 1;
    designer::JsonText json;
    json.Raw("{");
    if (std::string problem = designer::Problem(options, evaluations, number); !problem.empty()) {
      json.Key("ok").Bool(false).Key("message").String(problem);
    } else {
      options.evaluations = static_cast<std::uint64_t>(evaluations);
      const std::atomic<bool> never{false};
      const std::optional<levels::GeneratedLevel> level =
          levels::GenerateLevel(options, number, never, designer::PutProgress);
      json.Key("ok").Bool(true).Key("found").Bool(level.has_value());
      if (level) {
        json.Key("source").String(levels::GeneratedSourceText(*level)).Key("par").Integer(level->difficulty.par);
        json.Key("rating").Number(level->difficulty.rating);
        json.Key("evaluations").Integer(static_cast<long long>(level->evaluations));
      }
    }
    json.Raw("}");
    return json.Text();
  });
}
