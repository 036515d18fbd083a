// The executable: the platform's start-up on the machine's own window system, then the game.
#include "platform/system/process.h"
#include "platform/system/system_backend.h"
#include "game.h"

int main(int /*argc*/, char** argv) {
  return platform::RunProgram(argv[0], &platform::CreateSystemBackend, &RunGame);
}
