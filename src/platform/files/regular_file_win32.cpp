// The regular-file opener on Windows: the path is checked before it is opened; Windows keeps
// pipes and devices out of the folders a relative path can reach.
#include <filesystem>
#include <system_error>

#include "regular_file.h"

namespace platform {

OpenedFile OpenRegularFile(const std::string& path) {
  OpenedFile opened;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return opened;
  if (std::filesystem::is_directory(status)) {
    opened.refusal = FileRefusal::kFolder;
    return opened;
  }
  if (!std::filesystem::is_regular_file(status)) {
    opened.refusal = FileRefusal::kNotRegular;
    return opened;
  }
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (error) return opened;
  opened.file.reset(std::fopen(path.c_str(), "rb"));
  if (!opened.file) return opened;
  opened.length = length;
  opened.refusal = FileRefusal::kNone;
  return opened;
}

}  // namespace platform
