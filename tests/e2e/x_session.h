// An X server of the test's own (Xvfb on a free display), a window manager when a test
// needs one, and the X tools that find windows, send real input and take screenshots.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "image.h"

namespace e2e {

// Where a window's client area lies on the screen.
struct Geometry {
  int x = 0;  // absolute position of the top-left pixel
  int y = 0;
  int width = 0;
  int height = 0;
};

class XSession {
 public:
  // The screen every session gets.
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  // True when Xvfb can be started; tests skip without it.
  static bool ServerAvailable();

  // Starts Xvfb and waits until it takes connections; its log goes into folder. Throws
  // std::runtime_error when it does not come up.
  explicit XSession(const std::filesystem::path& folder);
  // Stops the window manager and the server by their process ids.
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts openbox, unless it runs already, and waits until it manages windows. Called by
  // tests that send close requests through the window manager, and for every program run
  // under Wine.
  void StartWindowManager();
  bool HasWindowManager() const { return window_manager_ != nullptr; }
  // Whether the server runs and takes connections, for messages about a failure.
  std::string State() const;

  // The server's process, whose processor time the measurements count with the game's.
  pid_t ServerPid() const { return server_->Pid(); }
  // What a program needs in its environment to use this server.
  std::vector<std::string> Environment() const { return {"DISPLAY=:" + std::to_string(display_)}; }

  // ---- Windows, each named by its id as xwininfo prints it ----
  // The visible windows whose title is exactly this one.
  std::vector<std::string> FindWindows(const std::string& title) const;
  Geometry GeometryOf(const std::string& window) const;
  // The window's client area as it is on the screen.
  Image Screenshot(const std::string& window) const;

  // ---- Real input, through the X server's test extension as a keyboard and mouse would ----
  // Gives the window the keyboard focus (through the window manager when there is one) and
  // puts the pointer over its middle, where wheel turns reach it.
  void Focus(const std::string& window) const;
  // Presses and releases keys one after the other, or chords such as "alt+F4", by X key
  // names separated by spaces.
  void Key(const std::string& keys) const;
  // Presses and releases a mouse button: 4 is the wheel turned away from the user, 5 toward.
  void Click(int button) const;

 private:
  bool TakesConnections() const;
  ToolResult Tool(const std::vector<std::string>& argv) const;
  bool WindowManagerAnnounced() const;
  void ThrowIfWindowManagerFailed(std::chrono::steady_clock::time_point deadline) const;
  void AwaitManagedTrialWindow(std::chrono::steady_clock::time_point deadline) const;
  bool TrialWindowManaged() const;
  std::string RootProperty(const std::string& name) const;

  std::filesystem::path folder_;
  int display_ = -1;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> window_manager_;
};

}  // namespace e2e
