// The fixture of every window test: a fresh folder holding a copy of the game beside the
// level files the test needs, an X server of its own, the game started from another folder,
// and the checks of its window against the same game run headlessly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "headless_replay.h"
#include "shipped_solution.h"
#include "support/level_picture.h"
#include "x_session.h"

namespace e2e {

class WindowTest : public testing::Test {
 protected:
  static constexpr const char* kTitle = "Plimsaw by Orrimek";

  WindowTest();
  // Skips the test when there is no Xvfb; starts the X server.
  void SetUp() override;
  // Ends the game and the X server; keeps the folder, pictures and logs of a failed test.
  void TearDown() override;

  // ---- Level files beside the game ----
  void AddShippedLevel(int level) const;
  void AddLevelFile(int level, const std::filesystem::path& file) const;
  void AddLevel(int level, const test_support::Picture& rows) const;
  void AddLevelBytes(int level, const test_support::Bytes& bytes) const;
  // Where the game looks for the level: maps/<level>.map beside its executable.
  std::filesystem::path MapPath(int level) const;

  // The pictures the game shows after each action, from the same game run headlessly over
  // the same level files.
  std::vector<Expected> Expect(const std::vector<Action>& actions) const;

  // ---- The real game ----
  // Copies the executable beside the levels and starts it from another folder, under Wine
  // when the tests run the Windows build.
  void StartProgram(const std::filesystem::path& executable, const std::vector<std::string>& arguments);
  // Starts a command line as it is from another folder, on this test's X server, with
  // the environment's entries added.
  void StartInPlace(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  // The visible window with exactly this title, once it shows; throws when the program
  // ends or no such window shows in time.
  std::string AwaitWindow(const std::string& title) const;
  // Starts the built game and waits for its window, which it focuses and puts the pointer
  // over.
  void StartGame();
  // Waits for the game's window, focuses it and puts the pointer over it.
  void AwaitGameWindow();
  // Sends the action through the X server as a keyboard or mouse would.
  void Perform(const Action& action) const;
  // Waits until the window shows the picture; a failure, with the pictures written into
  // the kept folder, when it does not within the time limit.
  bool Shows(const Expected& expected, const std::string& what) const;
  // Checks pictures[0], then performs each action and checks the picture after it, the
  // way a player waits for the square to stop before the next key.
  void Play(const std::vector<Action>& actions, const std::vector<Expected>& pictures) const;
  // Performs the action and expects the game to end with the status.
  void ExpectEndAfter(const Action& action, int status);
  // Expects the game to be running still after giving it time to react.
  void ExpectStillRunning(const std::string& after);
  // What the game wrote on each stream.
  std::string GameOutput() const;
  std::string GameErrors() const;

  const std::string& Window() const { return window_; }
  // Everything of this test, removed after it unless it failed.
  const std::filesystem::path& Root() const { return root_; }
  XSession& X() const { return *x_; }
  std::unique_ptr<ChildProcess>& Game() { return game_; }

 private:
  bool Awaits(const Expected& after, const std::string& what, const Action* key, const Expected* before) const;
  void KeepFailurePictures(const Image& actual, const Expected& expected, const std::string& what) const;

  std::filesystem::path root_;       // everything of this test
  std::filesystem::path game_dir_;   // the executable and its maps folder
  std::filesystem::path elsewhere_;  // where the game is started from
  std::unique_ptr<XSession> x_;
  std::unique_ptr<ChildProcess> game_;
  std::string window_;
};

}  // namespace e2e
