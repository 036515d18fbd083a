// The game as the executable runs it, except that it writes when each frame's present
// began and returned, in microseconds of the monotonic clock, a frame a line, to
// present_times.txt beside itself when it ends. The window measurements start it.
#include <fstream>

#include "platform/system/process.h"
#include "platform/system/system_backend.h"
#include "present_recorder.h"
#include "shell/game.h"

int main(int /*argc*/, char** argv) {
  auto times = std::make_shared<std::vector<e2e::PresentTimes>>();
  const auto make_backend = [times]() -> std::unique_ptr<platform::Backend> {
    return std::make_unique<e2e::PresentRecorder>(platform::CreateSystemBackend(), times);
  };
  const int status = platform::RunProgram(argv[0], make_backend, &RunGame);
  // The start-up made the executable's folder the current directory.
  std::ofstream out("present_times.txt", std::ios::trunc);
  for (const e2e::PresentTimes& time : *times) out << time.begun << ' ' << time.done << '\n';
  return status;
}
