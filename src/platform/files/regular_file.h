// Opening a file for reading only when it is a regular file, and never blocking on the way:
// a named pipe without a writer, a device such as /dev/zero, or a folder is refused before a
// byte is read. The game's level stream and the level tool's source reader open through here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// Why a file was not opened.
enum class FileRefusal {
  kNone,        // opened
  kCannotOpen,  // missing, no access, a link loop, an empty name
  kFolder,      // a folder
  kNotRegular,  // a pipe, a socket or a device: reading it could block or never end
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct OpenedFile {
  FileHandle file;          // none when refused
  std::uint64_t length = 0;  // the file's length when it was opened
  FileRefusal refusal = FileRefusal::kCannotOpen;
};

// Opens path (native separators) for binary reading when it names a regular file.
OpenedFile OpenRegularFile(const std::string& path);

// The refusal in a few words for messages: "cannot open the file", "is a folder", ...
const char* RefusalText(FileRefusal refusal);

}  // namespace platform
