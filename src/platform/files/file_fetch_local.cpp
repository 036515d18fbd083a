// On a desktop the level files lie in the folder itself, so there is nothing to fetch.
#include "file_fetch.h"

namespace platform {

void FetchFile(const std::string& /*path*/) {}

}  // namespace platform
