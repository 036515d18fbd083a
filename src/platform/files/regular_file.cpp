// The words for a refused file, shared by every system's opener.
#include "regular_file.h"

namespace platform {

const char* RefusalText(FileRefusal refusal) {
  switch (refusal) {
    case FileRefusal::kNone: return "opened";
    case FileRefusal::kCannotOpen: return "cannot open the file";
    case FileRefusal::kFolder: return "is a folder, not a file";
    case FileRefusal::kNotRegular: return "is not a regular file (a pipe, a socket or a device)";
  }
  return "cannot open the file";
}

}  // namespace platform
