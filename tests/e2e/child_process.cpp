// Starting programs with posix_spawn, waiting on a pidfd with a time limit, reading tools' output.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Starts programs and learns how they ended without waiting past a time limit. ChildProcess keeps
// a program running: its constructor spawns it and opens a pidfd, WaitForEnd polls that
// descriptor, and Stop and the destructor kill and reap what is left. RunTool instead runs a
// program to its end and returns what it wrote to two pipes. Once ending_ is set the child has
// been reaped and its pid may belong to another process, so nothing may signal or wait for it
// after that.
extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadChunk = 1 << 16;
constexpr mode_t kFileMode = 0644;

// For error messages only: the arguments are joined by blanks inside one pair of quotes, not
// escaped for a shell.
std::string Quoted(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& arg : argv) text += (text.empty() ? "" : " ") + arg;
  return "'" + text + "'";
}

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Our environment with the given entries put over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  // An inherited entry is left out when an override has the same name, so A=1 and B=2 with the
  // override B=3 give A=1, B=3.
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = NameOf(*entry);
    bool overridden = false;
    for (const std::string& o : overrides) overridden = overridden || NameOf(o) == name;
    if (!overridden) merged.emplace_back(*entry);
  }
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The pointers lead into the caller's strings, which must outlive the spawn call and not change
// before it. The closing null marks the end of the list for the new program.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's file actions, freed on every way out.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& environment, FileActions& actions) {
  if (argv.empty()) throw std::runtime_error("no program to start");
  std::vector<std::string> env = MergedEnvironment(environment);
  std::vector<char*> arg_pointers = Pointers(argv);
  std::vector<char*> env_pointers = Pointers(env);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno.
  const int error = posix_spawnp(&pid, arg_pointers[0], actions.Get(), nullptr, arg_pointers.data(),
                                 env_pointers.data());
  if (error != 0) throw std::runtime_error("cannot start " + Quoted(argv) + ": " + std::strerror(error));
  return pid;
}

// The descriptor becomes readable when the process ends, which lets poll wait for that with a time
// limit.
int OpenPidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// An exit with status 3 gives {3, 0}, an end by SIGKILL gives {0, 9}.
Ending EndingOf(int wait_status) {
  if (WIFSIGNALED(wait_status)) return Ending{0, WTERMSIG(wait_status)};
  return Ending{WEXITSTATUS(wait_status), 0};
}

int MillisLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  // Never negative, because poll takes a negative timeout as waiting without limit.
  return left < 0 ? 0 : static_cast<int>(left);
}

// Reads both pipes to their ends; false when the deadline came first.
bool Drain(int out_fd, int err_fd, std::string& out, std::string& err, Clock::time_point deadline) {
  // Both pipes are watched together: a tool that fills one while we wait on the other would block,
  // and neither would reach its end.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[kReadChunk];
  while (open > 0) {
    const int ready = poll(fds, 2, MillisLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: when the writer has closed, poll may report only a
      // hang-up, and the read then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished pipe no longer wakes the loop. An
        // interrupted read leaves the pipe open for the next round.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
  FileActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string output = launch.output.empty() ? "/dev/null" : launch.output.string();
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   kFileMode);
  if (launch.errors.empty()) {
    // Sharing one open file gives both streams a common offset, so neither overwrites the other.
    // Actions run in the order they were added, so this must follow the opening of standard
    // output.
    posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, launch.errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, kFileMode);
  }
  const std::string directory = launch.directory.string();
  // Added after the opens, so relative output paths are resolved from our own folder and not from
  // the child's.
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.Get(), directory.c_str());
  pid_ = Spawn(launch.argv, launch.environment, actions);
  pid_fd_ = OpenPidFd(pid_);
  // A constructor that throws gets no destructor call, so the child has to be killed and reaped
  // here.
  if (pid_fd_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("cannot watch " + Quoted(launch.argv) + ": " + std::strerror(errno));
  }
}

ChildProcess::~ChildProcess() {
  if (!ending_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  close(pid_fd_);
}

std::optional<Ending> ChildProcess::WaitForEnd(Millis timeout) {
  if (ending_) return ending_;
  pollfd fd{pid_fd_, POLLIN, 0};
  const auto deadline = Clock::now() + timeout;
  int ready = 0;
  do {
    // The time left is worked out anew on each turn, so repeated signals do not stretch the limit.
    ready = poll(&fd, 1, MillisLeft(deadline));
  } while (ready < 0 && errno == EINTR);
  // On a timeout the child runs on and ending_ stays empty, so the caller may wait again.
  if (ready <= 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
  ending_ = EndingOf(status);
  return ending_;
}

Ending ChildProcess::Stop(Millis timeout) {
  // Asks with SIGTERM first, which a program can handle to end in order. After the time limit
  // SIGKILL follows, which cannot be caught, so the last wait needs no limit.
  if (!ending_) kill(pid_, SIGTERM);
  if (auto ending = WaitForEnd(timeout)) return *ending;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  ending_ = EndingOf(status);
  return *ending_;
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   Millis timeout) {
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the original pipe ends out of started programs; the tool has only the
  // copies made by dup2, which do not carry the flag.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + Quoted(argv));
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    throw std::runtime_error("no pipe for " + Quoted(argv));
  }
  pid_t pid = -1;
  try {
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.Get(), out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.Get(), err_pipe[1], STDERR_FILENO);
    pid = Spawn(argv, environment, actions);
  } catch (...) {
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    throw;
  }
  // Our write ends must be closed before reading: while they are open the pipes never report their
  // end, and Drain would wait until the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);
  ToolResult result;
  const auto deadline = Clock::now() + timeout;
  const bool drained = Drain(out_pipe[0], err_pipe[0], result.output, result.errors, deadline);
  close(out_pipe[0]);
  close(err_pipe[0]);
  // A tool that closed its streams ends at once; one that did not is past its time.
  if (!drained) kill(pid, SIGKILL);
  int status = 0;
  // Reaps the tool before a timeout is reported, so no zombie stays behind.
  waitpid(pid, &status, 0);
  if (!drained) throw std::runtime_error(Quoted(argv) + " did not end within its time limit");
  result.ending = EndingOf(status);
  return result;
}

std::optional<std::filesystem::path> FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string folders = path;
  std::size_t begin = 0;
  // The comparison includes the size so that an empty last field is visited too: "/bin:" gives
  // "/bin", then an empty folder, which means the current one. After the last field begin is size
  // + 1 and the loop ends.
  while (begin <= folders.size()) {
    std::size_t end = folders.find(':', begin);
    if (end == std::string::npos) end = folders.size();
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(begin, end - begin)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return std::nullopt;
}

void Pause(Millis duration) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(duration - seconds);
  timespec length{static_cast<time_t>(seconds.count()), static_cast<long>(nanos.count())};
  // nanosleep writes the time still left back into length, so after a signal only the rest is
  // slept. 1500 ms start as 1 s and 500,000,000 ns, since the nanoseconds must stay below one
  // second.
  while (nanosleep(&length, &length) != 0 && errno == EINTR) {
  }
}

}  // namespace e2e
