// Level files are read through this: whole little-endian integers, with the length taken
// once at open so Eof says exactly when the last byte has been read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "errors.h"
#include "file_fetch.h"
#include "little_endian.h"
#include "platform.h"

namespace platform {
namespace {

class FileStream final : public Stream {
 public:
  FileStream(std::FILE* file, long length) : file_(file), length_(length) {}
  ~FileStream() override { Close(); }

  std::int32_t ReadInt() override {
    std::uint8_t bytes[kIntBytes];
    const std::size_t got = file_ ? std::fread(bytes, 1, sizeof bytes, file_) : 0;
    read_ += static_cast<long>(got);
    if (got < sizeof bytes) throw StreamReadError();
    return DecodeInt(bytes);
  }

  int Eof() const override { return read_ >= length_ ? 1 : 0; }

  void Close() override {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
  long length_;
  long read_ = 0;
};

}  // namespace

std::unique_ptr<Stream> OpenForReading(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  FetchFile(native);
  std::error_code error;
  if (std::filesystem::is_directory(native, error)) return nullptr;
  std::FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) return nullptr;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {  // a pipe or a device
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<FileStream>(file, length);
}

}  // namespace platform
