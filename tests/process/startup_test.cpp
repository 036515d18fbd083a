// The executable's start-up order: the backend, with whatever timers it starts, is made only
// once the start-up stands in the executable's folder, and the entry then runs on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/system/process.h"
#include "platform/system/runtime.h"

namespace {

constexpr int kEntryStatus = 7;

int EntryThatReturnsItsStatus() { return kEntryStatus; }

TEST(Startup, MakesTheBackendInTheExecutablesFolderThenRunsTheEntryOnIt) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::path backend_made_in;
  platform::Backend* made = nullptr;
  const auto make_backend = [&]() -> std::unique_ptr<platform::Backend> {
    backend_made_in = std::filesystem::current_path();
    auto backend = std::make_unique<platform::headless::HeadlessBackend>();
    made = backend.get();
    return backend;
  };
  const int status = platform::RunProgram("unused", make_backend, &EntryThatReturnsItsStatus);
  EXPECT_EQ(status, kEntryStatus);
  EXPECT_EQ(backend_made_in, std::filesystem::read_symlink("/proc/self/exe").parent_path());
  EXPECT_EQ(platform::CurrentRuntime().backend.get(), made);
  std::filesystem::current_path(started_in);
}

}  // namespace
