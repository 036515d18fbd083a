// The backend of the machine the executable runs on; each window system's backend
// library defines it.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateSystemBackend();

}  // namespace platform
