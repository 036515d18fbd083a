// Level files are read through this: whole little-endian integers, with the length taken
// once at open so Eof says exactly when the last byte has been read. Only regular files are
// opened, so a pipe or a device in the maps folder can neither block the game nor feed it
// for ever.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/faults/errors.h"
#include "file_fetch.h"
#include "little_endian.h"
#include "platform/platform.h"
#include "regular_file.h"

namespace platform {
namespace {

class FileStream final : public Stream {
 public:
  FileStream(FileHandle file, std::uint64_t length) : file_(std::move(file)), length_(length) {}

  std::int32_t ReadInt() override {
    std::uint8_t bytes[kIntBytes];
    const std::size_t got = file_ ? std::fread(bytes, 1, sizeof bytes, file_.get()) : 0;
    read_ += got;
    if (got < sizeof bytes) throw StreamReadError();
    return DecodeInt(bytes);
  }

  int Eof() const override { return read_ >= length_ ? 1 : 0; }

  void Close() override { file_.reset(); }

 private:
  FileHandle file_;
  std::uint64_t length_;
  std::uint64_t read_ = 0;
};

}  // namespace

std::unique_ptr<Stream> OpenForReading(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  FetchFile(native);
  OpenedFile opened = OpenRegularFile(native);
  if (!opened.file) return nullptr;
  return std::make_unique<FileStream>(std::move(opened.file), opened.length);
}

}  // namespace platform
