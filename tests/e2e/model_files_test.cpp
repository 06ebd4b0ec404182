// Model files a game may be handed that are no model, or not yet one: the
// host says once what is wrong with the file and goes on drawing frames.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The lines of standard error that name `file`.
std::vector<std::string> LinesNaming(const std::string& text, const std::string& file) {
    std::vector<std::string> named;
    for (const std::string& line : Lines(text))
        if (line.find("\"" + file + "\"") != std::string::npos) named.push_back(line);
    return named;
}

// The host's resident memory, in kB, from /proc; -1 when it cannot be read.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 20, '\n');
    }
    return kb;
}

// "tick N" is line N + 1 of the fixture's log ("init done" first).
bool WaitForTick(HostRun& run, int tick) { return run.WaitForLines("fixture.log", tick + 1, 120s); }

class TruncatedModel : public ScreenTest {};

// The library behind the renderer leaks on each failed parse of a truncated
// FBX; a game that retries every frame must not grow with it.
TEST_F(TruncatedModel, RetriedEveryFrameKeepsMemoryFlatAndIsSaidOnce) {
    HostRun run(FixtureModule("fixture_model_retry"), Assets::Own);
    {
        std::ifstream whole(RepoAssets() / "base.fbx", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1000u);
        std::ofstream(run.AssetsDir() / "half.fbx", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        std::ofstream(run.AssetsDir() / "model_path.txt") << "half.fbx\n";
    }
    // Under the address sanitizer freed blocks wait in a quarantine of up to
    // 256 MB before reuse, which reads as growth here: the run reuses them
    // at once instead.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        run.SetEnv("ASAN_OPTIONS", std::string(asan) + ":quarantine_size_mb=0");
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();

    ASSERT_TRUE(WaitForTick(run, 20)) << run.Stderr();
    const long before = ResidentKb(run.Pid());
    ASSERT_TRUE(WaitForTick(run, 520)) << run.Stderr();
    const long after = ResidentKb(run.Pid());
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 10 * 1024) << "resident memory grew from " << before << " kB to " << after
                                         << " kB over 500 frames";
    EXPECT_EQ(LinesNaming(run.Stderr(), "half.fbx").size(), 1u) << run.Stderr();

    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << run.Stderr();
}

struct NotAFile {
    const char* name;
    const char* file;
    void (*make)(const fs::path& at);
    const char* what;
};

void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

class NotAModelFile : public ScreenTest, public ::testing::WithParamInterface<NotAFile> {};

// A FIFO used to hold the host in open() before its first frame; a
// directory gave a parser's "unexpected end of file". Now each is refused
// by its type, named once, and the frames go on.
TEST_P(NotAModelFile, IsRefusedByTypeInOneLineAndTheGameGoesOn) {
    const NotAFile& c = GetParam();
    HostRun run(FixtureModule("fixture_model_retry"), Assets::Own);
    c.make(run.AssetsDir() / c.file);
    std::ofstream(run.AssetsDir() / "model_path.txt") << c.file << "\n";
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();
    ASSERT_TRUE(WaitForTick(run, 30)) << run.ReadWorkFile("fixture.log") << run.Stderr();

    EXPECT_EQ(LinesNaming(run.Stderr(), c.file),
              std::vector<std::string>{std::string("R3D: could not load model \"") + c.file + "\": it is " +
                                       c.what + ", not a file"})
        << run.Stderr();
    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << run.Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAModelFile,
    ::testing::Values(NotAFile{"Fifo", "pipe.obj", [](const fs::path& at) { mkfifo(at.c_str(), 0600); },
                               "a FIFO (named pipe)"},
                      NotAFile{"Directory", "folder.fbx", [](const fs::path& at) { fs::create_directory(at); },
                               "a directory"},
                      NotAFile{"Device", "null.obj",
                               [](const fs::path& at) { fs::create_symlink("/dev/null", at); },
                               "a character device"}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
