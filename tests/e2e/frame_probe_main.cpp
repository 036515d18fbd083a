// The game as the executable runs it, except that it writes the moment of every presented
// frame, in microseconds of the monotonic clock, one a line, to present_times.txt beside
// itself when it ends. The window measurements start it.
#include <fstream>

#include "platform/process.h"
#include "platform/system_backend.h"
#include "present_recorder.h"
#include "shell/game.h"

int main(int /*argc*/, char** argv) {
  auto times = std::make_shared<std::vector<std::int64_t>>();
  auto backend = std::make_unique<e2e::PresentRecorder>(platform::CreateSystemBackend(), times);
  const int status = platform::RunProgram(argv[0], std::move(backend), &RunGame);
  // The start-up made the executable's folder the current directory.
  std::ofstream out("present_times.txt", std::ios::trunc);
  for (const std::int64_t time : *times) out << time << '\n';
  return status;
}
