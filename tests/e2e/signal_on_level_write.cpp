// Loaded into the level tool by the play command's tests: a signal that comes just as the tool
// opens the game's level file to write it. The tool is sent SIGTERM there, then the file is
// opened as asked.
#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <string_view>

extern "C" FILE* fopen64(const char* path, const char* mode) {
  using Open = FILE* (*)(const char*, const char*);
  static const Open next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen64"));
  if (std::string_view(path).ends_with("/maps/1.map") && mode[0] == 'w') raise(SIGTERM);
  return next(path, mode);
}
