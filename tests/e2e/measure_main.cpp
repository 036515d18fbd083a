// Measures the real window under Xvfb, for the record: the share of one processor core that
// the game and its X server use together at rest on a level whose exit is shut, with its
// exit flickering and while it slides without pause, side by side in one run with the
// floor (the same window shown once, then only waiting; once more given the slide's keys),
// as ratios to the floor; and the intervals between presented frames and the cost of one
// present. Run by hand, or by
// scripts/measure-floor.sh:
//   plimsaw_window_measure [seconds] [frame probe] [rounds]
// A frame probe built elsewhere (an older version of the game, say) is measured in its place.
// The Windows build under Wine: tests/e2e/run_under_wine.sh build-windows plimsaw_window_measure
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "e2e_paths.h"
#include "programs_under_test.h"
#include "present_recorder.h"
#include "support/level_picture.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::Millis;

constexpr int kDefaultSeconds = 6;
constexpr int kDefaultRounds = 3;
constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr double kMicrosPerMilli = 1'000.0;
constexpr long kNanosPerMicro = 1'000;
constexpr double kPercent = 100.0;
constexpr double kP99 = 0.99;
constexpr Millis kWarmUp{1'000};
constexpr Millis kWindowTime{20'000};
constexpr Millis kEndTime{10'000};
constexpr int kEscapeTries = 4;
constexpr Millis kPollInterval{20};
// Both arrows in one go, this often: at either end of the corridor one of them starts the
// next slide as soon as the last one stopped; the other is refused or thrown away.
constexpr Millis kKeyInterval{50};
constexpr double kNanosPerSecond = 1e9;

// A corridor as long as the window shows at 24 pixels a cell: a slide of 31 cells.
const test_support::Picture kCorridor = {
    "#################################",
    "#@..............................#",
    "#################################",
};

std::int64_t NowMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / kNanosPerMicro;
}

// The processor time the process's threads have used, in seconds, as the scheduler counts
// it to the nanosecond: the clock ticks of /proc/<pid>/stat charge a process that runs in
// short bursts by chance, and at rest a window uses only a few of them a second.
double CpuSeconds(pid_t pid) {
  std::uint64_t nanos = 0;
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    std::uint64_t on_cpu = 0;
    if (in >> on_cpu) nanos += on_cpu;
  }
  return static_cast<double>(nanos) / kNanosPerSecond;
}

// How often the process's threads have gone to sleep and been woken since they started:
// their voluntary context switches. A program that waits on a timer wakes once a tick.
std::uint64_t WakeUps(pid_t pid) {
  std::uint64_t wake_ups = 0;
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);) {
      constexpr std::string_view kField = "voluntary_ctxt_switches:";
      if (line.starts_with(kField)) wake_ups += std::stoull(line.substr(kField.size()));
    }
  }
  return wake_ups;
}

struct Phase {
  std::string name;
  std::int64_t begin_us = 0;
  std::int64_t end_us = 0;
  double cpu = 0;  // processor seconds used within
  std::uint64_t wake_ups = 0;  // the program's own, not the X server's
};

// What one run measured: the share of a core of the program and the X server, and the
// program's wake-ups a second.
struct Measured {
  double share = 0;
  double wake_ups = 0;
};

// Median, 99th percentile and largest of some durations in milliseconds.
std::string Spread(std::vector<double> millis) {
  if (millis.empty()) return "none";
  std::sort(millis.begin(), millis.end());
  const auto at = [&millis](double share) {
    return millis[std::min(millis.size() - 1, static_cast<std::size_t>(share * millis.size()))];
  };
  char text[128];
  std::snprintf(text, sizeof text, "median %.3f ms, p99 %.3f ms, max %.3f ms", at(0.5), at(kP99), millis.back());
  return text;
}

double InMillis(std::int64_t micros) { return static_cast<double>(micros) / kMicrosPerMilli; }

void Report(const Phase& phase, const std::vector<e2e::PresentTimes>& presents) {
  std::vector<double> shown, handed, cost;
  for (std::size_t i = 1; i < presents.size(); ++i) {
    if (presents[i - 1].begun < phase.begin_us || presents[i].done > phase.end_us) continue;
    shown.push_back(InMillis(presents[i].done - presents[i - 1].done));
    handed.push_back(InMillis(presents[i].begun - presents[i - 1].begun));
    cost.push_back(InMillis(presents[i].done - presents[i].begun));
  }
  const double seconds = static_cast<double>(phase.end_us - phase.begin_us) / kMicrosPerSecond;
  std::printf("%s: %.1f s, %zu frames, processor with the X server %.2f %% of a core, %.1f wake-ups a second\n",
              phase.name.c_str(), seconds, shown.size(), kPercent * phase.cpu / seconds,
              static_cast<double>(phase.wake_ups) / seconds);
  if (presents.empty()) return;
  std::printf("  between presents returning: %s\n", Spread(shown).c_str());
  std::printf("  between presents beginning: %s\n", Spread(handed).c_str());
  std::printf("  one present:                %s\n", Spread(cost).c_str());
}

std::vector<e2e::PresentTimes> ReadTimes(const fs::path& path) {
  std::ifstream in(path);
  std::vector<e2e::PresentTimes> times;
  for (e2e::PresentTimes t{}; in >> t.begun >> t.done;) times.push_back(t);
  return times;
}

// One run of the probe on one level: warm up, measure for the given time while act runs,
// quit with Escape, and report. Returns the share of a core the probe and the X server used,
// and the probe's wake-ups a second.
template <typename Act>
Measured Measure(const std::string& name, const fs::path& probe_file, const fs::path& level_file, Millis length,
             Act act) {
  char pattern[] = "/tmp/plimsaw-measure-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  fs::create_directories(root / "game" / "maps");
  fs::copy_file(level_file, root / "game" / "maps" / "1.map");
  const e2e::ProgramsUnderTest& programs = e2e::Programs();
  const fs::path probe = root / "game" / probe_file.filename();
  fs::copy_file(probe_file, probe);
  Measured measured;
  {
    e2e::XSession x(root);
    if (programs.under_wine) x.StartWindowManager();
    std::vector<std::string> environment = x.Environment();
    const std::vector<std::string> wine = programs.Environment();
    environment.insert(environment.end(), wine.begin(), wine.end());
    e2e::ChildProcess game(
        e2e::Launch{programs.CommandLine(probe, {}), environment, root, root / "probe-output.txt", {}});
    std::vector<std::string> windows;
    for (Millis waited{0}; windows.empty() && waited < kWindowTime; waited += kPollInterval) {
      windows = x.FindWindows("Plimsaw by Orrimek");
      e2e::Pause(kPollInterval);
    }
    if (windows.empty()) throw std::runtime_error("the game's window did not show");
    x.Focus(windows.front());
    e2e::Pause(kWarmUp);
    Phase phase{name, NowMicros(), 0, 0};
    const double cpu_before = CpuSeconds(game.Pid()) + CpuSeconds(x.ServerPid());
    const std::uint64_t wake_ups_before = WakeUps(game.Pid());
    act(x, phase.begin_us + std::chrono::duration_cast<std::chrono::microseconds>(length).count());
    phase.end_us = NowMicros();
    phase.cpu = CpuSeconds(game.Pid()) + CpuSeconds(x.ServerPid()) - cpu_before;
    phase.wake_ups = WakeUps(game.Pid()) - wake_ups_before;
    // Under Wine the game now and then misses a key; Escape goes again until it ends.
    bool ended = false;
    for (int tries = 0; !ended && tries < kEscapeTries; ++tries) {
      x.Key("Escape");
      ended = game.WaitForEnd(kEndTime / kEscapeTries).has_value();
    }
    if (!ended) throw std::runtime_error("the game did not end on Escape");
    programs.EndWine();
    Report(phase, ReadTimes(root / "game" / "present_times.txt"));
    const double seconds = static_cast<double>(phase.end_us - phase.begin_us) / kMicrosPerSecond;
    measured = {kPercent * phase.cpu / seconds, static_cast<double>(phase.wake_ups) / seconds};
  }
  fs::remove_all(root);
  return measured;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::stoi(argv[1]) : kDefaultSeconds;
  const Millis length = std::chrono::seconds(seconds);
  const fs::path probe = argc > 2 && argv[2][0] != '\0' ? fs::path(argv[2]) : e2e::Programs().frame_probe;
  const int rounds = argc > 3 ? std::stoi(argv[3]) : kDefaultRounds;
  const fs::path shipped = e2e::paths::kShippedMaps;
  const auto rest = [](e2e::XSession&, std::int64_t end_us) {
    while (NowMicros() < end_us) e2e::Pause(kPollInterval);
  };
  const auto slide = [](e2e::XSession& x, std::int64_t end_us) {
    while (NowMicros() < end_us) {
      x.Key("Left Right");
      e2e::Pause(kKeyInterval);
    }
  };
  const fs::path corridor = fs::temp_directory_path() / "plimsaw-measure-corridor.map";
  test_support::WriteBytes(corridor, test_support::LevelFile(kCorridor));
  struct Case {
    std::string name;
    fs::path program;
    fs::path level;
    bool sliding;
    std::vector<double> shares;
    std::vector<double> wake_ups;
  };
  std::vector<Case> cases = {
      {"the floor: the window shown once, then only waiting", e2e::Programs().floor, shipped / "5.map", false, {}, {}},
      // The keys of the slide cost the X server too, whatever the window does with them.
      {"the floor, given the keys of the slide", e2e::Programs().floor, shipped / "5.map", true, {}, {}},
      {"at rest on shipped level 5, its exit shut", probe, shipped / "5.map", false, {}, {}},
      {"at rest on shipped level 1, its exit flickering", probe, shipped / "1.map", false, {}, {}},
      {"sliding along a corridor", probe, corridor, true, {}, {}},
  };
  try {
    // Round after round, so that whatever else the machine does falls on every case alike.
    for (int round = 0; round < rounds; ++round) {
      for (Case& c : cases) {
        const Measured measured = c.sliding ? Measure(c.name, c.program, c.level, length, slide)
                                            : Measure(c.name, c.program, c.level, length, rest);
        c.shares.push_back(measured.share);
        c.wake_ups.push_back(measured.wake_ups);
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "measuring failed: " << error.what() << '\n';
    return 1;
  }
  fs::remove(corridor);
  const double floor = Median(cases.front().shares);
  std::printf("\n== Medians of %d rounds: the program and the X server, %% of a core; ratio to the floor;"
              " the program's wake-ups a second\n", rounds);
  for (const Case& c : cases) {
    std::printf("%-55s %6.2f %%  %5.2f x  %6.1f /s\n", c.name.c_str(), Median(c.shares), Median(c.shares) / floor,
                Median(c.wake_ups));
  }
  return 0;
}
