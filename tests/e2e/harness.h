// Drives the real host under an X server: a private run directory, the
// process, its window, its error box, screenshots, keys and mouse motion.
// Every wait is bounded; the X side goes through xdotool, xwininfo, xprop and
// ImageMagick's import, as a person at the screen would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// Where the build put the pieces a run is assembled from.
std::filesystem::path HostExecutable();
std::filesystem::path DevHostExecutable();
std::filesystem::path GameModule();
std::filesystem::path FixtureModule(const std::string& name);
std::filesystem::path RepoAssets();
// Screenshots are kept here for a person to look at after a run.
std::filesystem::path ShotsDir();

struct CommandResult {
    // -1 when the command had to be killed after its timeout or could not start.
    int exit_code = -1;
    std::string out;
};
// Runs a program found on PATH, standard output captured, standard error dropped.
CommandResult RunCommand(const std::vector<std::string>& argv, Millis timeout = 10s);

// An RGB image, 3 bytes a pixel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    double Luma(int x, int y) const;
};

// The pixels with x0 <= x < x1 and y0 <= y < y1.
struct Rect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Luminance (0..255) statistics of a region, and its mean colour.
struct RegionStats {
    double mean = 0;
    double stddev = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
};
RegionStats Region(const Image& image, Rect rect);
// Mean absolute difference over all channels of a region, 0 (same) .. 1.
// Images of different sizes differ completely (1).
double MeanAbsoluteError(const Image& a, const Image& b, Rect rect);
std::optional<Image> LoadPng(const std::filesystem::path& file);

// Mean luminance of each column (or row) of a region: a one-dimensional
// signature of the picture along that axis.
std::vector<double> ColumnProfile(const Image& image, Rect rect);
std::vector<double> RowProfile(const Image& image, Rect rect);
// The shift s, |s| <= max_shift, for which to[i] best matches from[i + s]
// (least mean absolute difference over the overlap). Content that moved
// towards lower indices from `from` to `to` gives a positive s.
int BestShift(const std::vector<double>& from, const std::vector<double>& to, int max_shift);

struct Geometry {
    int width = 0;
    int height = 0;
};
std::optional<Geometry> WindowGeometry(unsigned long window);
// Captures what the window shows into `png` and decodes it.
std::optional<Image> Screenshot(unsigned long window, const std::filesystem::path& png);

void SendKey(unsigned long window, const std::string& key);
// Presses or releases keys (space-separated names) and leaves them so.
void SendKeyDown(unsigned long window, const std::string& keys);
void SendKeyUp(unsigned long window, const std::string& keys);
// Asks the window to close as a window manager's close button does (the
// WM_DELETE_WINDOW protocol message).
bool RequestClose(unsigned long window);
void MouseMove(int x, int y);
// Presses and releases a mouse button (1 left, 2 middle, 3 right) on the
// window, as a quick click.
void Click(unsigned long window, int button);
void MouseMoveRelative(int dx, int dy);

// Polls `condition` until it holds; false when `timeout` passes first.
bool WaitUntil(const std::function<bool()>& condition, Millis timeout, Millis period = 20ms);

// The number when `text` is exactly one line holding one unsigned decimal
// number and its line break; nullopt for anything else.
std::optional<unsigned long> OnlyNumber(const std::string& text);

// Lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

// Which `assets` directory a run gets beside its executable.
enum class Assets {
    None,      // none anywhere the host looks
    RepoLink,  // a link to the repository's assets
    Own,       // an empty directory of its own, for the test to fill
};

// Which program a run starts.
enum class Program {
    Host,     // vostrel
    DevHost,  // vostrel-dev, the host for module developers
};

// A game a player unpacked: its program, run where it lies, and the title
// its window has.
struct Unpacked {
    std::filesystem::path program;
    std::string title;
};

// One run of the host in a private directory tree. The executable is copied
// to <base>/a/b/c/vostrel (or vostrel-dev) so that the host's search for `assets` (up to three
// levels above the executable) stays inside the tree; the working directory
// is the executable's directory. The destructor kills the process if it is
// still running and removes the tree, unless the test has failed, in which
// case the tree is kept and its path printed.
class HostRun {
public:
    // `module` is copied in as libgame.so; an empty path leaves it out.
    HostRun(const std::filesystem::path& module, Assets assets, Program program = Program::Host);
    // Runs an unpacked game's program in place: nothing is copied, and the
    // private tree holds only the run's output.
    explicit HostRun(const Unpacked& game);
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    const std::filesystem::path& ExeDir() const { return exe_dir_; }
    // Where the host ends up working: the assets directory when there is one.
    std::filesystem::path WorkDir() const;
    std::filesystem::path AssetsDir() const { return exe_dir_ / "assets"; }

    // The top of the run's private tree.
    const std::filesystem::path& Base() const { return base_; }

    // Sets or removes an environment variable for the run (before Start).
    void SetEnv(const std::string& name, const std::string& value);
    void UnsetEnv(const std::string& name);

    // Spawns the program with `args`, working in `cwd` (default: the
    // executable's directory); false when it could not be started.
    bool Start(const std::vector<std::string>& args = {}, const std::filesystem::path& cwd = {});
    bool Running();
    // The running program's process id (for /proc), -1 before Start.
    pid_t Pid() const { return pid_; }
    // Sends `signal` to the program (not to what it started); false when it
    // has ended or could not be signalled.
    bool Signal(int signal);
    // Whether any process still runs this run's copy of the executable: the
    // program itself, or a process it forked (its error box).
    bool AnyProcessLeft() const;

    // The host's main window, by its title ("Vostrel v0.0.0", or the
    // unpacked game's) and process id.
    std::optional<unsigned long> FindWindow(Millis timeout = 20s);
    // The "womp womp" error box, found in the window tree.
    std::optional<unsigned long> FindMessageBox(Millis timeout = 20s);
    // Finds the box and presses Return on it until the process ends. True
    // when the process ended within the timeout.
    bool DismissMessageBox(Millis timeout = 20s);

    // Waits for the process to end. Its exit code, 128 + the signal number
    // when a signal ended it, or -1 when it had to be killed after `timeout`.
    int WaitExit(Millis timeout = 15s);

    std::string Stdout() const;
    std::string Stderr() const;
    // Whether the host has reported a fatal error (its box may still be up).
    bool Crashed() const;
    // A file in the host's working directory ("" when it does not exist).
    std::string ReadWorkFile(const std::string& name) const;
    // Polls until the working-directory file has at least `count` lines;
    // gives up early when the host ends or crashes.
    bool WaitForLines(const std::string& name, std::size_t count, Millis timeout = 15s);

private:
    std::filesystem::path base_;
    std::filesystem::path exe_dir_;
    std::filesystem::path exe_;
    Assets assets_;
    std::string title_ = "Vostrel v0.0.0";
    std::vector<std::pair<std::string, std::optional<std::string>>> env_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Base of every end-to-end test: skips when there is no X server to use,
// fails instead where the run requires one (screen_policy.h).
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
};

}  // namespace e2e
