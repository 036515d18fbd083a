#include "runtime.h"

namespace platform {
namespace {
// Heap-held so that a fresh start (tests, tools) is a plain replacement.
std::unique_ptr<Runtime>& Slot() {
  static std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  return runtime;
}
}  // namespace

Runtime& CurrentRuntime() { return *Slot(); }

void ResetRuntime(std::unique_ptr<Backend> backend) {
  auto fresh = std::make_unique<Runtime>();
  fresh->backend = std::move(backend);
  Slot() = std::move(fresh);
}

}  // namespace platform
