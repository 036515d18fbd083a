#include "runtime.h"

namespace platform {
namespace {
// Owns the runtime; a fresh start (tests, tools) is a plain replacement.
std::unique_ptr<Runtime> owned_runtime = std::make_unique<Runtime>();
}  // namespace

Runtime* detail::current_runtime = owned_runtime.get();

void ResetRuntime(std::unique_ptr<Backend> backend) {
  auto fresh = std::make_unique<Runtime>();
  fresh->backend = std::move(backend);
  owned_runtime = std::move(fresh);
  detail::current_runtime = owned_runtime.get();
}

}  // namespace platform
