/*
 * Runs the host program in a scratch directory under /tmp and watches it from outside, as a user
 * at an X display would. HostRun owns one such run: its constructor lays out the files, Start
 * spawns the process, and Running and WaitExit collect its exit status once and keep it. Windows,
 * keys and screenshots go through command-line X tools started by RunCommand, which shares Spawn
 * and Reap with HostRun. The image functions then reduce a loaded picture to numbers that a test
 * can compare. Environment changes have to be made before Start, because they are read only when
 * the process is spawned.
 */
#include "harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <stb_image.h>

#include "screen_policy.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path HostExecutable() { return VOSTREL_E2E_HOST; }
fs::path DevHostExecutable() { return VOSTREL_E2E_DEV_HOST; }
fs::path GameModule() { return VOSTREL_E2E_GAME; }
// "fixture_no_init" becomes libfixture_no_init.so in the fixture directory; callers give the name
// without prefix or suffix.
fs::path FixtureModule(const std::string& name) {
    return fs::path(VOSTREL_E2E_FIXTURES) / ("lib" + name + ".so");
}
fs::path RepoAssets() { return VOSTREL_E2E_ASSETS; }
fs::path ShotsDir() { return VOSTREL_E2E_SHOTS; }

namespace {

// A file that is missing or cannot be opened reads as empty text, so callers that need to tell the
// two apart must check first, as ReadWorkFile does.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Environment changes for a spawned program: a name with a value sets it, a
// name without one removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The environment for spawned programs, minus what would let the host find a
// module other than the one beside it, with `changes` applied. `storage`
// holds the new "NAME=value" texts the result points into.
std::vector<char*> ChildEnvironment(const EnvChanges& changes, std::vector<std::string>& storage) {
    // The '=' check keeps a change to "DISPLAY" from also matching an entry such as
    // "DISPLAY_MODE=1". The index is in range because strncmp has already matched that many
    // characters.
    auto changed = [&](const char* entry) {
        for (const auto& [name, value] : changes) {
            if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') return true;
        }
        return false;
    };
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Only the inherited LD_LIBRARY_PATH is dropped here; one given in `changes` is still
        // added below.
        if (std::strncmp(*entry, "LD_LIBRARY_PATH=", 16) == 0 || changed(*entry)) continue;
        env.push_back(*entry);
    }
    storage.clear();
    // Growing the vector would move the strings, and a short string keeps its characters inside
    // the object, so the pointers already in `env` would dangle. Reserving for every change rules
    // that out.
    storage.reserve(changes.size());
    for (const auto& [name, value] : changes) {
        // A removal needs nothing more: the copy loop above has already left the inherited entry
        // out.
        if (!value) continue;
        storage.push_back(name + "=" + *value);
        env.push_back(storage.back().data());
    }
    env.push_back(nullptr);
    return env;
}

// posix_spawnp with stdin from /dev/null, stdout and stderr to the given
// files ("" keeps /dev/null) and an optional working directory. The child
// leads a process group of its own, so that whatever it forks (SDL shows its
// error box from a forked child) can be killed with it. -1 on failure.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err,
            const fs::path& cwd, const EnvChanges& env_changes = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out_path = out.empty() ? "/dev/null" : out.string();
    const std::string err_path = err.empty() ? "/dev/null" : err.string();
    const std::string cwd_path = cwd.string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so relative output paths are opened from the
    // caller's directory, before the child changes to its own.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd_path.c_str());

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // `env` points into this vector, so it has to live until posix_spawnp has returned.
    std::vector<std::string> env_storage;
    std::vector<char*> env = ChildEnvironment(env_changes, env_storage);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The stop signals at their defaults, whatever the test runner ignores:
    // the host keeps an ignored one ignored, as under nohup.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    // Group 0 means a new group whose id is the child's own pid; KillAndReap relies on that when
    // it signals -pid.
    posix_spawnattr_setpgroup(&attributes, 0);

    pid_t pid = -1;
    // A name without a slash, such as "xdotool", is looked up in PATH. The error comes back as the
    // return value, and `pid` means nothing unless that is 0.
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Follows the shell's convention for a death by signal: SIGKILL, number 9, gives 137.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Polls waitpid until the child ends; nullopt after the timeout (child left running).
std::optional<int> Reap(pid_t pid, Millis timeout) {
    // The child is polled before the deadline is checked, so a timeout of 0 still makes one poll;
    // Running depends on this. A status can be collected only once, so the caller has to keep the
    // code it gets. If waitpid itself fails the result is -1, not nullopt, and nobody goes on
    // waiting for a child that cannot be collected.
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return DecodeStatus(status);
        if (done < 0) return -1;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

// Kills the child's whole process group, then collects the child.
void KillAndReap(pid_t pid) {
    // The negative pid addresses the group. SIGKILL cannot be caught or ignored, which is why the
    // wait after it has no timeout.
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Base 0 takes both xdotool's decimal ids and the 0x form of xwininfo and xprop. Parsing stops at
// the first character that does not fit, so the rest of a line may follow: `0x400007 "womp womp"`
// gives 4194311. Text without a number, or one too large, makes stoul throw and gives nullopt.
std::optional<unsigned long> ParseWindowId(const std::string& text) {
    try {
        std::size_t used = 0;
        unsigned long id = std::stoul(text, &used, 0);
        if (used == 0) return std::nullopt;
        return id;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Hex(unsigned long window) {
    std::ostringstream text;
    text << "0x" << std::hex << window;
    return text.str();
}

// The _NET_WM_PID of a window, when it has one.
std::optional<long> WindowPid(unsigned long window) {
    // xprop prints a property that is set as `_NET_WM_PID(CARDINAL) = 1234`; for one that is
    // absent there is no " = ", which is how the two are told apart.
    CommandResult prop = RunCommand({"xprop", "-id", Hex(window), "_NET_WM_PID"}, 5s);
    std::size_t eq = prop.out.find(" = ");
    if (prop.exit_code != 0 || eq == std::string::npos) return std::nullopt;
    try {
        return std::stol(prop.out.substr(eq + 3));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The process behind a dialog: its own _NET_WM_PID, else that of the window
// it is transient for (SDL's box carries no pid but names its parent).
std::optional<long> DialogPid(unsigned long dialog) {
    if (std::optional<long> own = WindowPid(dialog)) return own;
    CommandResult prop = RunCommand({"xprop", "-id", Hex(dialog), "WM_TRANSIENT_FOR"}, 5s);
    std::size_t mark = prop.out.find("# ");
    if (prop.exit_code != 0 || mark == std::string::npos) return std::nullopt;
    std::optional<unsigned long> parent = ParseWindowId(prop.out.substr(mark + 2));
    return parent ? WindowPid(*parent) : std::nullopt;
}

}  // namespace

// Output goes to a temporary file and not a pipe, so a command that prints a lot never blocks
// waiting for a reader. Standard error is discarded. After a timeout the exit code is -1, but
// whatever was printed by then is still returned.
CommandResult RunCommand(const std::vector<std::string>& argv, Millis timeout) {
    CommandResult result;
    char path[] = "/tmp/vostrel-e2e-cmd-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return result;
    close(fd);
    pid_t pid = Spawn(argv, path, "", "");
    if (pid > 0) {
        std::optional<int> code = Reap(pid, timeout);
        // Reap leaves the child running when time is up, so it has to be killed here or it would
        // outlive the call.
        if (!code) KillAndReap(pid);
        result.exit_code = code.value_or(-1);
        result.out = ReadFile(path);
    }
    unlink(path);
    return result;
}

// The weights add up to 1, so the result lies between 0 and 255. Coordinates are not checked: the
// caller must keep them inside the image. In a picture 1280 wide, pixel (2, 1) starts at byte
// (1280 + 2) * 3 = 3846.
double Image::Luma(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// The rectangle's right and bottom edges are exclusive, and it is clipped to the image. With no
// pixel left, the default RegionStats comes back and nothing is divided by zero.
RegionStats Region(const Image& image, Rect rect) {
    double sum = 0;
    double squares = 0;
    double channels[3] = {0, 0, 0};
    long count = 0;
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, image.height); ++y) {
        for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, image.width); ++x) {
            double luma = image.Luma(x, y);
            sum += luma;
            squares += luma * luma;
            const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            for (int c = 0; c < 3; ++c) channels[c] += p[c];
            ++count;
        }
    }
    RegionStats stats;
    if (count == 0) return stats;
    stats.mean = sum / count;
    // The variance is the mean of the squares less the square of the mean: lumas 10 and 30 give
    // 500 - 400 = 100, a deviation of 10. Rounding can take a flat region slightly below zero,
    // where sqrt would return NaN, hence the max.
    stats.stddev = std::sqrt(std::max(0.0, squares / count - stats.mean * stats.mean));
    stats.red = channels[0] / count;
    stats.green = channels[1] / count;
    stats.blue = channels[2] / count;
    return stats;
}

// 0 means identical and 1 as different as can be; channels that all differ by 51 give 0.2. Images
// of unequal size and an empty overlap give 1.0, so a test for a small error cannot pass on
// nothing compared.
double MeanAbsoluteError(const Image& a, const Image& b, Rect rect) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1.0;
    double sum = 0;
    long count = 0;
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, a.height); ++y) {
        for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, a.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            count += 3;
        }
    }
    return count == 0 ? 1.0 : sum / (255.0 * static_cast<double>(count));
}

std::optional<Image> LoadPng(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 3 makes stb convert to RGB whatever the file holds, so `rgb` has exactly width *
    // height * 3 bytes; `channels` receives the file's own count.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return image;
}

// Entry 0 belongs to the first column inside the image, which is column 0 when rect.x0 is
// negative.
std::vector<double> ColumnProfile(const Image& image, Rect rect) {
    std::vector<double> profile;
    for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, image.width); ++x)
        profile.push_back(Region(image, {x, rect.y0, x + 1, rect.y1}).mean);
    return profile;
}

std::vector<double> RowProfile(const Image& image, Rect rect) {
    std::vector<double> profile;
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, image.height); ++y)
        profile.push_back(Region(image, {rect.x0, y, rect.x1, y + 1}).mean);
    return profile;
}

// Tries each shift s and compares to[i] with from[i + s], so a positive result means the content
// moved towards lower indices: a peak at 10 in `from` and at 7 in `to` gives 3.
int BestShift(const std::vector<double>& from, const std::vector<double>& to, int max_shift) {
    const int size = static_cast<int>(std::min(from.size(), to.size()));
    int best = 0;
    double best_error = -1;
    for (int s = -max_shift; s <= max_shift; ++s) {
        double error = 0;
        int count = 0;
        for (int i = std::max(0, -s); i < size && i + s < size; ++i) {
            error += std::abs(to[i] - from[i + s]);
            ++count;
        }
        // With 100 entries, a shift of 60 leaves 40 pairs, under the 50 required, and is passed
        // over.
        if (count < size / 2) continue;  // too little overlap to judge
        // Shifts overlap by different amounts, so a plain sum would favour large shifts merely for
        // having fewer terms.
        error /= count;
        // The strict comparison keeps the first of equal errors, and s runs upwards, so a tie goes
        // to the lower shift.
        if (best_error < 0 || error < best_error) {
            best_error = error;
            best = s;
        }
    }
    return best;
}

// Both numbers must be found in xwininfo's output; half an answer counts as none. The space that
// opens each pattern matches any indentation.
std::optional<Geometry> WindowGeometry(unsigned long window) {
    CommandResult info = RunCommand({"xwininfo", "-id", Hex(window)}, 5s);
    if (info.exit_code != 0) return std::nullopt;
    Geometry geometry;
    bool width = false, height = false;
    for (const std::string& line : Lines(info.out)) {
        if (std::sscanf(line.c_str(), " Width: %d", &geometry.width) == 1) width = true;
        if (std::sscanf(line.c_str(), " Height: %d", &geometry.height) == 1) height = true;
    }
    if (!width || !height) return std::nullopt;
    return geometry;
}

// The "png:" prefix sets the format whatever the file's extension. A failed capture returns before
// loading, so an older picture at the same path is not taken for a new one.
std::optional<Image> Screenshot(unsigned long window, const fs::path& png) {
    fs::create_directories(png.parent_path());
    // Light compression: shots are taken in polling loops.
    CommandResult shot =
        RunCommand({"import", "-window", Hex(window), "-quality", "10", "png:" + png.string()}, 20s);
    if (shot.exit_code != 0) return std::nullopt;
    return LoadPng(png);
}

// The result of xdotool is dropped, so a lost key shows only in what the program does;
// DismissMessageBox therefore sends its key repeatedly.
void SendKey(unsigned long window, const std::string& key) {
    RunCommand({"xdotool", "key", "--window", std::to_string(window), key}, 5s);
}

// `keys` holds names separated by spaces: "w space" becomes two arguments of a single xdotool
// call. They stay down until SendKeyUp names them.
void SendKeyDown(unsigned long window, const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "keydown", "--window", std::to_string(window)};
    std::istringstream names(keys);
    for (std::string name; names >> name;) argv.push_back(name);
    RunCommand(argv, 5s);
}

void SendKeyUp(unsigned long window, const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "keyup", "--window", std::to_string(window)};
    std::istringstream names(keys);
    for (std::string name; names >> name;) argv.push_back(name);
    RunCommand(argv, 5s);
}

// The coordinates are those of the screen, not of a window.
void MouseMove(int x, int y) {
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, 5s);
}

// The click does not move the pointer; place it first with MouseMove.
void Click(unsigned long window, int button) {
    RunCommand({"xdotool", "click", "--window", std::to_string(window), std::to_string(button)}, 5s);
}

void MouseMoveRelative(int dx, int dy) {
    // The "--" ends the options; without it a negative distance such as -20 would be read as one.
    RunCommand({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}, 5s);
}

// The condition is tested before the clock, so it gets one try even with a timeout of 0 and
// another after the last sleep. Time spent inside the condition is not cut short, so a slow one
// can overrun the timeout.
bool WaitUntil(const std::function<bool()>& condition, Millis timeout, Millis period) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(period);
    }
    return true;
}

std::optional<unsigned long> OnlyNumber(const std::string& text) {
    // Digits, then one newline, and nothing else.
    if (text.size() < 2 || text.back() != '\n') return std::nullopt;
    const std::string digits = text.substr(0, text.size() - 1);
    // Checked before stoul, which would accept leading blanks and a sign. "0\n" gives 0, while
    // "-1\n" and "1\n2\n" give nullopt, as does a number too large for unsigned long.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    try {
        return std::stoul(digits);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A last line without its newline counts too: "a\nb" and "a\nb\n" both give two lines. A log read
// while it is being written may therefore end in a partial line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each run gets its own copy of the program, so runs can go side by side. The module is always
// named libgame.so beside it, whatever its file was called; an empty path puts none there.
// RepoLink shares the repository's assets through a symlink, so a file written there lands in the
// repository; a module that writes needs Own, which starts empty.
HostRun::HostRun(const fs::path& module, Assets assets, Program program) : assets_(assets) {
    char pattern[] = "/tmp/vostrel-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a run directory");
    base_ = pattern;
    exe_dir_ = base_ / "a" / "b" / "c";
    fs::create_directories(exe_dir_);
    const fs::path executable = program == Program::Host ? HostExecutable() : DevHostExecutable();
    exe_ = exe_dir_ / executable.filename();
    fs::copy_file(executable, exe_);
    if (!module.empty()) fs::copy_file(module, exe_dir_ / "libgame.so");
    if (assets == Assets::RepoLink) fs::create_directory_symlink(RepoAssets(), AssetsDir());
    if (assets == Assets::Own) fs::create_directory(AssetsDir());
}

// Runs an unpacked game where it lies: nothing is copied, and the scratch directory only takes the
// captured output. WorkDir is then the program's own directory.
HostRun::HostRun(const Unpacked& game) : assets_(Assets::None), title_(game.title) {
    char pattern[] = "/tmp/vostrel-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a run directory");
    base_ = pattern;
    exe_ = game.program;
    exe_dir_ = exe_.parent_path();
}

HostRun::~HostRun() {
    // Once the status has been collected, the system may give the pid to another process, so it
    // must not be signalled any more.
    if (pid_ > 0 && !status_) KillAndReap(pid_);
    // HasFailure covers the whole current test, so a run that went well is also kept if something
    // else in that test failed before this point.
    if (::testing::Test::HasFailure()) {
        std::cerr << "[e2e] run kept for inspection: " << base_ << "\n";
        return;
    }
    std::error_code ignored;
    // remove_all deletes a symlink without following it, so the assets behind a RepoLink survive.
    // Errors are swallowed because a destructor must not throw.
    fs::remove_all(base_, ignored);
}

fs::path HostRun::WorkDir() const { return assets_ == Assets::None ? exe_dir_ : AssetsDir(); }

void HostRun::SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }

void HostRun::UnsetEnv(const std::string& name) { env_.emplace_back(name, std::nullopt); }

// True means only that the process was spawned, not that its window is up; use FindWindow for
// that. An empty `cwd` means the program's directory.
bool HostRun::Start(const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> argv{exe_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = Spawn(argv, base_ / "stdout.txt", base_ / "stderr.txt", cwd.empty() ? exe_dir_ : cwd, env_);
    return pid_ > 0;
}

// Not a plain query: the poll that sees the process end also collects it, so the status has to be
// stored at once for WaitExit.
bool HostRun::Running() {
    if (pid_ <= 0 || status_) return false;
    std::optional<int> code = Reap(pid_, 0ms);
    if (code) status_ = code;
    return !status_;
}

// Signals the process alone, unlike KillAndReap, which hits its group. Since Running has just
// found it uncollected, the pid still belongs to it.
bool HostRun::Signal(int signal) { return Running() && kill(pid_, signal) == 0; }

// Searches all of /proc for this run's executable, so it also finds a forked child that outlived
// the process Start spawned. Entries whose link cannot be read compare as an empty path and do not
// match.
bool HostRun::AnyProcessLeft() const {
    std::error_code ignored;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ignored)) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A zombie has no executable any more: it has ended.
        if (fs::read_symlink(process.path() / "exe", ignored) == exe_) return true;
    }
    return false;
}

std::optional<unsigned long> HostRun::FindWindow(Millis timeout) {
    // xdotool matches the name as an extended regular expression.
    std::string name = "^";
    // A title such as "Pong (2)" becomes `^Pong \(2\)$`; unescaped, the brackets would form a
    // group and the window would not be found.
    for (char c : title_) {
        if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr) name += '\\';
        name += c;
    }
    name += '$';
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        // By default xdotool accepts a window that meets any one of the conditions; --all demands
        // both the pid and the name.
        CommandResult found = RunCommand({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                          std::to_string(pid_), "--name", name},
                                         5s);
        std::vector<std::string> ids = Lines(found.out);
        if (found.exit_code == 0 && !ids.empty()) return ParseWindowId(ids.front());
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// Gives up as soon as the process ends, since no box can be expected after that.
std::optional<unsigned long> HostRun::FindMessageBox(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        // The box is a plain top-level window: xwininfo lists it as
        //   0x400007 "womp womp": ()  300x100+0+0  +0+0
        CommandResult tree = RunCommand({"xwininfo", "-root", "-tree"}, 5s);
        for (const std::string& line : Lines(tree.out)) {
            if (line.find("\"womp womp\"") == std::string::npos) continue;
            std::optional<unsigned long> id = ParseWindowId(line.substr(line.find_first_not_of(' ')));
            if (!id) continue;
            // Another process's box on the same screen is not ours.
            std::optional<long> owner = DialogPid(*id);
            // A box whose owner cannot be determined is accepted as this run's; only one known to
            // belong to another pid is passed over.
            if (owner && *owner != pid_) continue;
            return id;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// One deadline covers both finding the box and closing it. True means that the process has ended,
// not merely that the box is gone.
bool HostRun::DismissMessageBox(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<unsigned long> box = FindMessageBox(timeout);
    if (!box) return false;
    // A Return sent the instant the box maps can be lost: repeat until the
    // process is gone.
    while (Running()) {
        if (Clock::now() >= deadline) return false;
        SendKey(*box, "Return");
        // Gives each Return up to 300 ms to work before another is sent.
        const auto settle = Clock::now() + 300ms;
        while (Running() && Clock::now() < settle) std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Never leaves the process running: at the timeout it is killed and -1 is kept as its status.
// Later calls return the stored value without waiting, and a run that was never started gives -1
// as well.
int HostRun::WaitExit(Millis timeout) {
    if (pid_ <= 0) return -1;
    if (!status_) {
        std::optional<int> code = Reap(pid_, timeout);
        if (!code) {
            KillAndReap(pid_);
            code = -1;
        }
        status_ = code;
    }
    return *status_;
}

std::string HostRun::Stdout() const { return ReadFile(base_ / "stdout.txt"); }
std::string HostRun::Stderr() const { return ReadFile(base_ / "stderr.txt"); }

// Tells by the message on standard error, because the process stays alive while its box waits and
// Running would still say true.
bool HostRun::Crashed() const { return Stderr().find("womp womp: ") != std::string::npos; }

std::string HostRun::ReadWorkFile(const std::string& name) const {
    const fs::path file = WorkDir() / name;
    return fs::exists(file) ? ReadFile(file) : std::string();
}

bool HostRun::WaitForLines(const std::string& name, std::size_t count, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Lines(ReadWorkFile(name)).size() < count) {
        // The file is read again before giving up: the program may have written its last lines
        // between the loop's count and its end.
        if (Clock::now() >= deadline || !Running() || Crashed()) return Lines(ReadWorkFile(name)).size() >= count;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Comes before each test body, because the X tools used above have nothing to talk to without a
// display.
void ScreenTest::SetUp() {
    if (!testsupport::DisplaySet())
        VOSTREL_NO_DISPLAY("DISPLAY is not set: end-to-end runs need an X server (the test command starts Xvfb)");
}

}  // namespace e2e
