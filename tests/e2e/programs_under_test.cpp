// The builds the window tests can run, and how each is started and ends.
#include "programs_under_test.h"

#include <stdlib.h>

#include "child_process.h"
#include "e2e_paths.h"
#include "platform/faults/fault_handler_posix.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Wine's own messages would mix with what the game writes on its error stream.
constexpr const char* kQuietWine = "WINEDEBUG=-all";
// Wine passes only the low byte of a Windows exit code on.
constexpr unsigned kLowByte = 0xFF;
constexpr Millis kWineEndTime{30'000};

// The variable's value; empty when it is not set.
std::string Variable(const char* name) {
  const char* value = getenv(name);
  return value == nullptr ? "" : value;
}

ProgramsUnderTest Choose() {
  ProgramsUnderTest programs{paths::kGame, paths::kFaultProbe, paths::kFrameProbe, paths::kFloor, false, {},
                             paths::kLevelTool};
  if (const fs::path windows_build = Variable(kWindowsBuildVariable); !windows_build.empty()) {
    programs.game = windows_build / "plimsaw.exe";
    programs.fault_probe = windows_build / "plimsaw_fault_probe.exe";
    programs.frame_probe = windows_build / "plimsaw_frame_probe.exe";
    programs.floor = windows_build / "plimsaw_floor.exe";
    programs.under_wine = true;
  }
  programs.installed_game = Variable(kInstalledGameVariable);
  if (const std::string tool = Variable(kLevelToolVariable); !tool.empty()) programs.level_tool = tool;
  return programs;
}

}  // namespace

std::vector<std::string> ProgramsUnderTest::CommandLine(const fs::path& executable,
                                                        const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv;
  if (under_wine) argv.push_back("wine");
  argv.push_back(executable.string());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

std::vector<std::string> ProgramsUnderTest::Environment() const {
  if (!under_wine) return {};
  return {kQuietWine};
}

int ProgramsUnderTest::FaultStatus(int signal, unsigned exception_code) const {
  return under_wine ? static_cast<int>(exception_code & kLowByte) : platform::kFaultStatusBase + signal;
}

void ProgramsUnderTest::EndWine() const {
  if (under_wine) RunTool({"wineserver", "-k"}, Environment(), kWineEndTime);
}

const ProgramsUnderTest& Programs() {
  static const ProgramsUnderTest programs = Choose();
  return programs;
}

}  // namespace e2e
