// Formatting of the difficulty measures: plain lines, an aligned table, and JSON.
#include "difficulty_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace levels {
namespace {

constexpr double kPercent = 100.0;

// The format must take exactly one double. snprintf cuts anything past 31 characters instead of
// overrunning the buffer.
std::string Printed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Takes a share from 0 to 1, so 0.125 prints as "12.5%"; the doubled percent sign in the format
// yields the one printed.
std::string Percent(double share) { return Printed("%.1f%%", kPercent * share); }

// A capped count is only known to be past the cap, so the cap is printed as "> 1000" and the
// stored number is not.
std::string Solutions(const Difficulty& difficulty) {
  return difficulty.solutions_capped ? "> " + std::to_string(kSolutionCountCap) : std::to_string(difficulty.solutions);
}

// The width a text takes on a terminal: one column per character, not per byte of UTF-8.
std::size_t Columns(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the bit form 10xxxxxx and are left out, so a two-byte "é"
    // counts once, by its lead byte.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The columns are matched by position alone: kHeadings, the indices in Cells, and the keys and
// values in DifficultyJson must keep one order, and a new measure has to be added to all of them.
constexpr std::size_t kMeasureColumns = 11;
constexpr std::array<const char*, kMeasureColumns> kHeadings = {
    "par", "slid", "states", "traps", "exposure", "1st trap", "detours", "colours", "solutions", "good", "rating"};

std::array<std::string, kMeasureColumns> Cells(const LevelReport& level) {
  std::array<std::string, kMeasureColumns> cells;
  // A cell that nothing below overwrites keeps the dash, such as the first trap of a level without
  // one.
  cells.fill("-");
  // Par, states and traps come from the report itself, so they can show for a level that has no
  // difficulty.
  if (level.par) cells[0] = std::to_string(*level.par);
  cells[2] = std::to_string(level.states);
  // The test for zero states avoids dividing 0 by 0, which would print as a NaN. With 3 traps in
  // 12 states the cell reads "25.0%".
  cells[3] = level.traps_known ? Percent(level.states == 0 ? 0.0 : static_cast<double>(level.traps) / static_cast<double>(level.states))
                               : "unknown";
  if (const std::optional<Difficulty>& measured = level.difficulty) {
    cells[1] = std::to_string(measured->slid);
    cells[4] = Percent(measured->trap_exposure);
    if (measured->first_trap) cells[5] = std::to_string(*measured->first_trap);
    cells[6] = std::to_string(measured->detours);
    cells[7] = std::to_string(measured->colour_changes);
    cells[8] = Solutions(*measured);
    cells[9] = std::to_string(measured->first_good);
    cells[10] = Printed("%.1f", measured->rating);
  }
  return cells;
}

// The curve's column holds a bar of up to 10 points.
constexpr const char* kCurveHeading = "curve";
constexpr std::size_t kCurveWidth = 10;

void Pad(std::ostream& out, const std::string& text, std::size_t width, bool right) {
  // The widths are unsigned, so the comparison comes first: subtracting from a smaller width would
  // wrap to a huge fill. A text wider than its column is written whole.
  const std::string fill(width > Columns(text) ? width - Columns(text) : 0, ' ');
  out << (right ? fill + text : text + fill);
}

// The rating as a bar of whole points, or "-" for a level not measured.
std::string CurveBar(const LevelReport& level) {
  if (!level.difficulty) return "-";
  // lround takes halves away from zero, so 6.5 draws seven marks. A rating within 1 to 10 never
  // outgrows kCurveWidth.
  return std::string(static_cast<std::size_t>(std::lround(level.difficulty->rating)), '#');
}

}  // namespace

void PrintDifficultyLines(const Difficulty& difficulty, std::ostream& out) {
  out << "slid: " << difficulty.slid << " cells\n";
  out << "trap exposure: " << Percent(difficulty.trap_exposure) << ", first trap: "
      << (difficulty.first_trap ? "after " + std::to_string(*difficulty.first_trap) + " moves" : std::string("none"))
      << "\n";
  out << "detours: " << difficulty.detours << ", colour changes: " << difficulty.colour_changes << "\n";
  out << "shortest solutions: " << Solutions(difficulty) << ", good first moves: " << difficulty.first_good << "\n";
  out << "rating: " << Printed("%.1f", difficulty.rating) << " of 10\n";
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, bytes of UTF-8 from 0x80 up would be negative and pass the test for
    // control characters below; as unsigned they reach the last branch and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string DifficultyJson(const std::optional<Difficulty>& difficulty) {
  constexpr std::array<const char*, kMeasureColumns> kKeys = {"par", "slid", "states", "traps", "trap_exposure",
                                                              "first_trap", "detours", "colour_changes", "solutions",
                                                              "first_good", "rating"};
  std::array<std::string, kMeasureColumns> values;
  // The values are finished JSON text, joined below without quoting. Without a difficulty all of
  // them stay null, par and states too, unlike in the table.
  values.fill("null");
  if (const Difficulty* d = difficulty ? &*difficulty : nullptr) {
    // Listed in the order of kKeys. Shares stay fractions here, so a third prints as 0.333333, and
    // only a capped solution count becomes a quoted string.
    values = {std::to_string(d->par),
              std::to_string(d->slid),
              std::to_string(d->states),
              Printed("%.6g", d->traps),
              Printed("%.6g", d->trap_exposure),
              d->first_trap ? std::to_string(*d->first_trap) : "null",
              std::to_string(d->detours),
              std::to_string(d->colour_changes),
              d->solutions_capped ? JsonString(Solutions(*d)) : std::to_string(d->solutions),
              std::to_string(d->first_good),
              Printed("%.2f", d->rating)};
  }
  std::string object = "{";
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (i > 0) object.append(", ");
    object.append(JsonString(kKeys[i])).append(": ").append(values[i]);
  }
  return object.append("}");
}

// Works in two passes, since a column's width is known only after the cells of all levels are
// formatted: the first builds the rows and widths, the second prints.
void PrintCheckTable(const std::vector<LevelReport>& levels, std::ostream& out, bool curve) {
  std::size_t file_width = Columns("file");
  std::size_t title_width = Columns("title");
  std::array<std::size_t, kMeasureColumns> widths{};
  for (std::size_t i = 0; i < kMeasureColumns; ++i) widths[i] = Columns(kHeadings[i]);
  std::vector<std::array<std::string, kMeasureColumns>> rows;
  for (const LevelReport& level : levels) {
    file_width = std::max(file_width, Columns(level.file));
    // The 2 is for the quotes put around the title when its row is printed.
    title_width = std::max(title_width, Columns(level.title) + 2);
    // One row is pushed per level, in order, so the printing loop can use the same index for both.
    rows.push_back(Cells(level));
    for (std::size_t i = 0; i < kMeasureColumns; ++i) widths[i] = std::max(widths[i], Columns(rows.back()[i]));
  }
  Pad(out, "file", file_width, false);
  out << "  ";
  Pad(out, "title", title_width, false);
  for (std::size_t i = 0; i < kMeasureColumns; ++i) {
    out << "  ";
    Pad(out, kHeadings[i], widths[i], true);
  }
  if (curve) out << "  " << kCurveHeading;
  out << "\n";
  for (std::size_t row = 0; row < levels.size(); ++row) {
    const LevelReport& level = levels[row];
    Pad(out, level.file, file_width, false);
    out << "  ";
    Pad(out, "\"" + level.title + "\"", title_width, false);
    for (std::size_t i = 0; i < kMeasureColumns; ++i) {
      out << "  ";
      Pad(out, rows[row][i], widths[i], true);
    }
    if (curve) {
      out << "  ";
      // Padded to the full ten columns, so that the verdict after it lines up whatever the bar's
      // length.
      Pad(out, CurveBar(level), kCurveWidth, false);
    }
    out << "  " << (level.Good() ? "ok" : "FAILS") << "\n";
    for (const std::string& problem : level.problems) out << "  " << problem << "\n";
    for (const std::string& note : level.notes) out << "  note: " << note << "\n";
  }
}

}  // namespace levels
