// Which build of the game the window tests run: this machine's own, or the Windows build
// under Wine when PLIMSAW_E2E_WINDOWS_BUILD names the folder that holds it; and, for the
// tests of the packages, the game and level tool as a player installed them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Names the Windows build's folder; the Wine prefix is the one WINEPREFIX names.
inline constexpr const char* kWindowsBuildVariable = "PLIMSAW_E2E_WINDOWS_BUILD";
// The installed game's command, as a player starts it; the tests of installed games skip
// without it.
inline constexpr const char* kInstalledGameVariable = "PLIMSAW_E2E_INSTALLED_GAME";
// The level tool whose play command is tested; the build's own without it.
inline constexpr const char* kLevelToolVariable = "PLIMSAW_E2E_LEVEL_TOOL";

struct ProgramsUnderTest {
  std::filesystem::path game;
  std::filesystem::path fault_probe;  // empty when the build has none
  std::filesystem::path frame_probe;
  std::filesystem::path floor;  // the window shown once and then only waiting, for measuring
  bool under_wine = false;
  std::filesystem::path installed_game;  // empty when no installed game is given
  std::filesystem::path level_tool;

  // The command line that runs executable (one of the above, or a copy of it) with the
  // arguments.
  std::vector<std::string> CommandLine(const std::filesystem::path& executable,
                                       const std::vector<std::string>& arguments) const;
  // What the programs need in their environment besides the X server's.
  std::vector<std::string> Environment() const;
  // The exit status of a program that a processor fault ended: the signal's on this
  // machine, the low byte of the exception code under Wine.
  int FaultStatus(int signal, unsigned exception_code) const;
  // Ends every Wine process of the prefix, after a test under Wine. Nothing otherwise.
  void EndWine() const;
};

// Chosen once from the environment. Called by the window tests' fixture and the
// measurement.
const ProgramsUnderTest& Programs();

}  // namespace e2e
