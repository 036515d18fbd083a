// PLACEHOLDER until the SDL backend lands.
#include "../system_backend.h"
#include "../errors.h"
namespace platform {
std::unique_ptr<Backend> CreateSystemBackend() { throw StartupError("no backend yet"); }
}  // namespace platform
