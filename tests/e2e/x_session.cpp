// Xvfb, openbox and the X tools, each run as a process of the test with a time limit.
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "xwd_reader.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Generous limits: they only matter when something is broken, and a loaded machine (or a
// sanitizer build) is slow to start a server.
constexpr Millis kStartTime{15'000};
constexpr Millis kToolTime{10'000};
constexpr Millis kStopTime{5'000};
constexpr Millis kPollInterval{20};
// A managed window shows within a few polls even on a loaded machine.
constexpr Millis kTrialTime{2'000};

const std::string kServer = "Xvfb";
const std::string kWindowManager = "openbox";
const std::string kTrialTitle = "plimsaw-window-manager-trial";

std::string ScreenArgument() {
  return std::to_string(XSession::kScreenWidth) + "x" + std::to_string(XSession::kScreenHeight) + "x24";
}

std::string Text(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& arg : argv) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// Xvfb writes the display number it chose, then a line break, once it takes connections.
int ReadDisplayNumber(int fd, ChildProcess& server, const std::filesystem::path& log) {
  std::string digits;
  const auto deadline = Clock::now() + kStartTime;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const int left = static_cast<int>(std::chrono::duration_cast<Millis>(deadline - Clock::now()).count());
    if (poll(&ready, 1, left > 0 ? left : 0) <= 0) continue;
    char c = 0;
    const ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (c == '\n') return std::stoi(digits);
    digits += c;
  }
  server.Stop(kStopTime);
  throw std::runtime_error("Xvfb did not come up; see " + log.string());
}

// The value after "label:" on its line of xwininfo's report.
int ReportValue(const std::string& report, const std::string& label) {
  const std::size_t at = report.find(label + ":");
  if (at == std::string::npos) throw std::runtime_error("xwininfo reported no '" + label + "'");
  return std::stoi(report.substr(at + label.size() + 1));
}

}  // namespace

bool XSession::ServerAvailable() { return FindInPath(kServer).has_value(); }

XSession::XSession(const std::filesystem::path& folder) : folder_(folder) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb's display number");
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::filesystem::path log = folder_ / "xvfb.log";
  try {
    server_ = std::make_unique<ChildProcess>(Launch{
        // An X server resets itself whenever its last client leaves, and refuses
        // connections meanwhile; the tools come and go before the game connects.
        {kServer, "-displayfd", std::to_string(fds[1]), "-screen", "0", ScreenArgument(), "-nolisten", "tcp",
         "-noreset"},
        {},
        {},
        log,
        {}});
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  try {
    display_ = ReadDisplayNumber(fds[0], *server_, log);
  } catch (...) {
    close(fds[0]);
    throw;
  }
  close(fds[0]);
  if (!TakesConnections()) throw std::runtime_error(State());
}

bool XSession::TakesConnections() const {
  return RunTool({"xwininfo", "-root"}, Environment(), kToolTime).Succeeded();
}

std::string XSession::State() const {
  std::string state = "Xvfb on :" + std::to_string(display_);
  if (auto ending = server_->WaitForEnd(Millis{0})) {
    return state + " ended with status " + std::to_string(ending->status) + ", signal " +
           std::to_string(ending->signal);
  }
  return state + (TakesConnections() ? " takes connections" : " runs but takes no connections");
}

XSession::~XSession() {
  if (window_manager_) window_manager_->Stop(kStopTime);
  server_->Stop(kStopTime);
}

void XSession::StartWindowManager() {
  if (window_manager_) return;
  window_manager_ = std::make_unique<ChildProcess>(
      Launch{{kWindowManager, "--sm-disable"}, Environment(), {}, folder_ / "openbox.log", {}});
  const auto deadline = Clock::now() + kStartTime;
  while (!WindowManagerAnnounced()) {
    ThrowIfWindowManagerFailed(deadline);
    Pause(kPollInterval);
  }
  AwaitManagedTrialWindow(deadline);
}

// A window manager announces itself on the root window as it takes over the screen.
bool XSession::WindowManagerAnnounced() const {
  return RootProperty("_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
}

void XSession::ThrowIfWindowManagerFailed(Clock::time_point deadline) const {
  if (window_manager_->WaitForEnd(Millis{0})) {
    throw std::runtime_error("openbox ended at start (" + State() + "); see " + (folder_ / "openbox.log").string());
  }
  if (Clock::now() > deadline) {
    throw std::runtime_error("openbox did not take over the screen and manage a window in time");
  }
}

// openbox announces itself before it reads its first event, and on a busy machine a
// window mapped in between is now and then never managed: it stays unmapped, and a
// program that waits for its window to show waits for ever. So a trial window has to be
// managed first, and is then closed; one that is not managed soon gives way to another.
void XSession::AwaitManagedTrialWindow(Clock::time_point deadline) const {
  while (!TrialWindowManaged()) ThrowIfWindowManagerFailed(deadline);
  while (RootProperty("_NET_CLIENT_LIST").find("0x") != std::string::npos) {
    ThrowIfWindowManagerFailed(deadline);
    Pause(kPollInterval);
  }
}

// Ending the trial program closes its window, managed or not.
bool XSession::TrialWindowManaged() const {
  ChildProcess trial(
      Launch{{"xmessage", "-title", kTrialTitle, "trial"}, Environment(), {}, folder_ / "trial.log", {}});
  for (const auto retry = Clock::now() + kTrialTime; Clock::now() < retry; Pause(kPollInterval)) {
    if (!FindWindows(kTrialTitle).empty()) return true;
  }
  return false;
}

// What xprop prints of a property of the root window; empty when it could not be read.
std::string XSession::RootProperty(const std::string& name) const {
  ToolResult result = RunTool({"xprop", "-root", name}, Environment(), kToolTime);
  return result.Succeeded() ? std::move(result.output) : std::string();
}

ToolResult XSession::Tool(const std::vector<std::string>& argv) const {
  ToolResult result = RunTool(argv, Environment(), kToolTime);
  if (!result.Succeeded()) {
    throw std::runtime_error("'" + Text(argv) + "' failed with status " + std::to_string(result.ending.status) +
                             ": " + result.errors);
  }
  return result;
}

std::vector<std::string> XSession::FindWindows(const std::string& title) const {
  // xwininfo lists every window as its id and its quoted name; xdotool's search misses
  // names stored as UTF-8 text, as the message box's is. Windows come and go while the
  // tree is read (Wine makes and drops helper windows as it starts); a tree or window that
  // could not be read is taken as not showing yet, since the callers ask again.
  const ToolResult tree = RunTool({"xwininfo", "-root", "-tree"}, Environment(), kToolTime);
  if (!tree.Succeeded()) return {};
  const std::string named = " \"" + title + "\":";
  std::vector<std::string> windows;
  std::istringstream lines(tree.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t id = line.find_first_not_of(' ');
    if (id == std::string::npos || line.compare(id, 2, "0x") != 0) continue;
    const std::size_t end = line.find(' ', id);
    if (end == std::string::npos || line.compare(end, named.size(), named) != 0) continue;
    const std::string window = line.substr(id, end - id);
    const ToolResult state = RunTool({"xwininfo", "-id", window}, Environment(), kToolTime);
    if (state.Succeeded() && state.output.find("Map State: IsViewable") != std::string::npos) {
      windows.push_back(window);
    }
  }
  return windows;
}

Geometry XSession::GeometryOf(const std::string& window) const {
  const std::string report = Tool({"xwininfo", "-id", window}).output;
  return {ReportValue(report, "Absolute upper-left X"), ReportValue(report, "Absolute upper-left Y"),
          ReportValue(report, "Width"), ReportValue(report, "Height")};
}

Image XSession::Screenshot(const std::string& window) const {
  return ReadXwd(Tool({"xwd", "-id", window, "-silent"}).output);
}

void XSession::Focus(const std::string& window) const {
  Tool({"xdotool", HasWindowManager() ? "windowactivate" : "windowfocus", "--sync", window});
  const Geometry client = GeometryOf(window);
  Tool({"xdotool", "mousemove", std::to_string(client.x + client.width / 2),
        std::to_string(client.y + client.height / 2)});
}

void XSession::Key(const std::string& keys) const {
  std::vector<std::string> argv = {"xdotool", "key"};
  std::istringstream names(keys);
  for (std::string name; names >> name;) argv.push_back(name);
  Tool(argv);
}

// xdotool's own click holds the button down for a tenth of a second.
void XSession::Click(int button) const {
  const std::string name = std::to_string(button);
  Tool({"xdotool", "mousedown", name, "mouseup", name});
}

}  // namespace e2e
