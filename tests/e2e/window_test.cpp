// The window tests' fixture: folders, the game's start, input and polling the screen.
#include "window_test.h"

#include <stdlib.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "e2e_paths.h"
#include "platform/input/keys.h"
#include "programs_under_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using Clock = std::chrono::steady_clock;

// Limits that only a broken game reaches; a sanitizer build on a loaded machine is slow, and
// Wine's first window with every processor busy many times over took more than 20 s.
constexpr Millis kWindowTime{60'000};
constexpr Millis kPictureTime{10'000};
constexpr Millis kEndTime{10'000};
// A key collected in the middle of a frame's update is thrown away by that frame's flush,
// as the game's rules say; a key that changed nothing in this long is sent once more.
constexpr Millis kResendAfter{1'000};
// On a busy machine that can happen more than once in a row.
constexpr int kMostResends = 3;
// Set when every key must be taken the first time, as in the run on a loaded machine.
constexpr const char* kKeysSentOnceVariable = "PLIMSAW_E2E_KEYS_SENT_ONCE";
// Wine and the window manager pass the focus to and fro for a while after a window shows,
// and the game forgets the keys pressed so far at every change of focus.
constexpr Millis kWineFocusSettles{2'000};
// The last frame of a slide and the resting frame after it look the same, and an arrow
// that arrives in between is thrown away; this lets the game pass a few frames.
constexpr Millis kSettle{60};
// Time for a key the game should ignore to have had its chance.
constexpr Millis kIgnoreTime{300};
constexpr Millis kFindInterval{20};
// A frame and a little more: the earliest an action can show, so the first screenshot
// after it is not wasted on the picture before.
constexpr Millis kFrameAndABit{20};

constexpr int kLetterCount = 26;
constexpr int kWheelAwayButton = 4;
constexpr int kWheelTowardButton = 5;

// X key names of the keys the tests press.
std::string XKeyName(int code) {
  switch (code) {
    case keys::kLeft: return "Left";
    case keys::kUp: return "Up";
    case keys::kRight: return "Right";
    case keys::kDown: return "Down";
    case keys::kEscape: return "Escape";
    case keys::kEnter: return "Return";
  }
  if (code >= keys::kLetterA && code < keys::kLetterA + kLetterCount) {
    return std::string(1, static_cast<char>('a' + code - keys::kLetterA));
  }
  throw std::invalid_argument("no X key name for key " + std::to_string(code));
}

int MostResends() { return getenv(kKeysSentOnceVariable) != nullptr ? 0 : kMostResends; }

fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "plimsaw-window-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test's name, fit for a file name.
std::string FileStem(const std::string& what) {
  std::string stem;
  for (char c : what) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return stem;
}

// Changes the current directory for a scope: the headless game reads maps\ from there.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

}  // namespace

WindowTest::WindowTest() : root_(MakeRoot()), game_dir_(root_ / "game"), elsewhere_(root_ / "elsewhere") {
  fs::create_directories(game_dir_ / "maps");
  fs::create_directories(elsewhere_);
}

void WindowTest::SetUp() {
  if (!XSession::ServerAvailable()) GTEST_SKIP() << "Xvfb is not installed, so no window can be tested";
  x_ = std::make_unique<XSession>(root_);
  // Without a window manager Wine is slow to close its windows.
  if (Programs().under_wine) x_->StartWindowManager();
}

void WindowTest::TearDown() {
  game_.reset();
  Programs().EndWine();
  x_.reset();
  if (HasFailure()) {
    std::cout << "The game, its levels, logs and pictures are kept in " << root_ << '\n';
  } else {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

fs::path WindowTest::MapPath(int level) const { return game_dir_ / "maps" / (std::to_string(level) + ".map"); }

void WindowTest::AddShippedLevel(int level) const {
  AddLevelFile(level, fs::path(paths::kShippedMaps) / (std::to_string(level) + ".map"));
}

void WindowTest::AddLevelFile(int level, const fs::path& file) const { fs::copy_file(file, MapPath(level)); }

void WindowTest::AddLevel(int level, const test_support::Picture& rows) const {
  test_support::WriteBytes(MapPath(level), test_support::LevelFile(rows));
}

void WindowTest::AddLevelBytes(int level, const test_support::Bytes& bytes) const {
  test_support::WriteBytes(MapPath(level), bytes);
}

std::vector<Expected> WindowTest::Expect(const std::vector<Action>& actions) const {
  InFolder in(game_dir_);
  return Replay(actions);
}

void WindowTest::StartProgram(const fs::path& executable, const std::vector<std::string>& arguments) {
  const fs::path copy = game_dir_ / executable.filename();
  fs::copy_file(executable, copy, fs::copy_options::overwrite_existing);
  StartInPlace(Programs().CommandLine(copy, arguments), {});
}

void WindowTest::StartInPlace(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  std::vector<std::string> all = x_->Environment();
  const std::vector<std::string> programs = Programs().Environment();
  all.insert(all.end(), programs.begin(), programs.end());
  all.insert(all.end(), environment.begin(), environment.end());
  all.push_back(std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + paths::kLeakSuppressions);
  game_ = std::make_unique<ChildProcess>(
      Launch{argv, all, elsewhere_, root_ / "game-output.txt", root_ / "game-errors.txt"});
}

std::string WindowTest::AwaitWindow(const std::string& title) const {
  const auto deadline = Clock::now() + kWindowTime;
  for (;;) {
    const std::vector<std::string> windows = x_->FindWindows(title);
    if (!windows.empty()) return windows.front();
    if (auto ending = game_->WaitForEnd(kFindInterval)) {
      throw std::runtime_error("the program ended with status " + std::to_string(ending->status) +
                               " before a window titled '" + title + "' showed (" + x_->State() +
                               "); it wrote: " + GameErrors());
    }
    if (Clock::now() > deadline) throw std::runtime_error("no window titled '" + title + "' showed");
  }
}

void WindowTest::StartGame() {
  StartProgram(Programs().game, {});
  AwaitGameWindow();
}

void WindowTest::AwaitGameWindow() {
  window_ = AwaitWindow(kTitle);
  x_->Focus(window_);
  if (Programs().under_wine) Pause(kWineFocusSettles);
}

void WindowTest::Perform(const Action& action) const {
  switch (action.kind) {
    case Action::Kind::kKey:
      x_->Key(XKeyName(action.code));
      break;
    case Action::Kind::kLetter:
      x_->Key(std::string(1, static_cast<char>(action.code)));
      break;
    case Action::Kind::kWheel:
      x_->Click(action.code > 0 ? kWheelAwayButton : kWheelTowardButton);
      break;
    case Action::Kind::kClose:
      // The window manager's close shortcut, which sends the window WM_DELETE_WINDOW.
      if (!x_->HasWindowManager()) throw std::logic_error("a close request needs the window manager");
      x_->Key("alt+F4");
      break;
  }
}

bool WindowTest::Shows(const Expected& expected, const std::string& what) const {
  return Awaits(expected, what, nullptr, nullptr);
}

// Polls screenshots until the picture shows. A key that left the picture before it as it
// was is sent again, a few times at most.
bool WindowTest::Awaits(const Expected& after, const std::string& what, const Action* key,
                        const Expected* before) const {
  const auto start = Clock::now();
  auto last_sent = start;
  int resends_left = key != nullptr && before != nullptr &&
                             !Compare(after.picture, before->picture, before->flickering).None()
                         ? MostResends()
                         : 0;
  Image shot;
  for (;;) {
    if (auto ending = game_->WaitForEnd(Millis{0})) {
      ADD_FAILURE() << what << ": the game ended with status " << ending->status << " instead (" << x_->State()
                    << "); it wrote: " << GameErrors();
      return false;
    }
    shot = x_->Screenshot(window_);
    if (Compare(shot, after.picture, after.flickering).None()) return true;
    const auto now = Clock::now();
    if (resends_left > 0 && now - last_sent > kResendAfter &&
        Compare(shot, before->picture, before->flickering).None()) {
      std::cout << what << ": " << key->Name() << " changed nothing, sent once more\n";
      Perform(*key);
      last_sent = Clock::now();
      --resends_left;
    }
    if (now - start > kPictureTime) break;
  }
  KeepFailurePictures(shot, after, what);
  return false;
}

void WindowTest::KeepFailurePictures(const Image& actual, const Expected& expected, const std::string& what) const {
  const fs::path stem = root_ / FileStem(what);
  WritePpm(stem.string() + "-actual.ppm", actual);
  WritePpm(stem.string() + "-expected.ppm", expected.picture);
  WritePpm(stem.string() + "-diff.ppm", DiffPicture(actual, expected.picture, expected.flickering));
  ADD_FAILURE() << what << ": the window did not show the expected picture within " << kPictureTime.count()
                << " ms; " << Compare(actual, expected.picture, expected.flickering).Describe() << ". See "
                << stem.string() << "-{actual,expected,diff}.ppm";
}

void WindowTest::Play(const std::vector<Action>& actions, const std::vector<Expected>& pictures) const {
  ASSERT_EQ(pictures.size(), actions.size() + 1) << "the headless game ended early";
  if (!Shows(pictures[0], "before the first action")) return;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string what = "after action " + std::to_string(i + 1) + " (" + actions[i].Name() + ")";
    Perform(actions[i]);
    Pause(kFrameAndABit);
    const bool key = actions[i].kind == Action::Kind::kKey;
    if (!Awaits(pictures[i + 1], what, key ? &actions[i] : nullptr, &pictures[i])) return;
    // Only a visible zoom step proves that the game took the action in; after anything
    // else give it a few frames before the next.
    const bool seen_taken = actions[i].kind == Action::Kind::kWheel &&
                            !Compare(pictures[i + 1].picture, pictures[i].picture, pictures[i].flickering).None();
    if (!seen_taken) Pause(kSettle);
  }
}

void WindowTest::ExpectEndAfter(const Action& action, int status) {
  Perform(action);
  std::optional<Ending> ending = game_->WaitForEnd(kResendAfter);
  for (int resends = 0; !ending && action.kind == Action::Kind::kKey && resends < MostResends(); ++resends) {
    std::cout << action.Name() << " did not end the game, sent once more\n";
    Perform(action);
    ending = game_->WaitForEnd(kResendAfter);
  }
  if (!ending) ending = game_->WaitForEnd(kEndTime);
  ASSERT_TRUE(ending.has_value()) << action.Name() << " did not end the game";
  EXPECT_TRUE(ending->Exited()) << "ended by signal " << ending->signal << "; it wrote: " << GameErrors();
  EXPECT_EQ(ending->status, status) << "it wrote: " << GameErrors();
}

void WindowTest::ExpectStillRunning(const std::string& after) {
  const std::optional<Ending> ending = game_->WaitForEnd(kIgnoreTime);
  EXPECT_FALSE(ending.has_value()) << "the game ended after " << after << " with status " << ending->status;
}

std::string WindowTest::GameOutput() const { return ReadWhole(root_ / "game-output.txt"); }
std::string WindowTest::GameErrors() const { return ReadWhole(root_ / "game-errors.txt"); }

}  // namespace e2e
