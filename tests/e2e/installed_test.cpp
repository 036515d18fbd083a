// The game as a player installed it, from the Debian package or the Windows zip: started
// where it was installed, from another folder, it plays level 1 from its own level files
// exactly as the headless game does, and Escape ends it with status 0.
#include <filesystem>

#include "platform/input/keys.h"
#include "programs_under_test.h"
#include "window_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

using Installed = WindowTest;

TEST_F(Installed, PlaysLevelOneFromItsOwnLevelFilesAndEndsWithEscape) {
  const fs::path& game = Programs().installed_game;
  if (game.empty()) GTEST_SKIP() << "no installed game given in " << kInstalledGameVariable;
  // The levels beside the file the command really is, as the game finds them.
  const fs::path maps = fs::canonical(game).parent_path() / "maps";
  AddLevelFile(1, maps / "1.map");
  AddLevelFile(2, maps / "2.map");
  const std::vector<Action> solution = ShippedSolution(1);
  const std::vector<Expected> pictures = Expect(solution);
  StartInPlace(Programs().CommandLine(game, {}), {});
  AwaitGameWindow();
  Play(solution, pictures);
  ExpectEndAfter(Key(platform::keys::kEscape), 0);
}

}  // namespace
}  // namespace e2e
