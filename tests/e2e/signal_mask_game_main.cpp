// A stand-in for the game that the play command starts, for its tests: it writes to the file
// REPORT names the folder it runs from and the signals it was started with blocked, then ends
// with status 3. A program of its own, since a shell unblocks signals itself when it starts.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

int main() {
  sigset_t blocked;
  sigprocmask(SIG_SETMASK, nullptr, &blocked);
  const char* report = std::getenv("REPORT");
  if (report == nullptr) return 2;
  std::ofstream out(report);
  out << std::filesystem::read_symlink("/proc/self/exe").parent_path().string() << "\n";
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&blocked, signal) == 1) out << signal << " ";
  }
  out << "\n";
  return 3;
}
