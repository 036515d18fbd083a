// The regular-file opener on POSIX systems: opened without blocking, then checked on the
// open descriptor, so nothing can swap the file between the check and the read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "regular_file.h"

namespace platform {

OpenedFile OpenRegularFile(const std::string& path) {
  OpenedFile opened;
  // Opening a named pipe for reading waits for a writer unless O_NONBLOCK is given.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return opened;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    opened.refusal = S_ISDIR(status.st_mode) ? FileRefusal::kFolder : FileRefusal::kNotRegular;
    ::close(descriptor);
    return opened;
  }
  // Reads of a regular file never wait; the flag goes so the stream behaves as any other.
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  opened.file.reset(::fdopen(descriptor, "rb"));
  if (!opened.file) {
    ::close(descriptor);
    return opened;
  }
  opened.length = static_cast<std::uint64_t>(status.st_size);
  opened.refusal = FileRefusal::kNone;
  return opened;
}

}  // namespace platform
