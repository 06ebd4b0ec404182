// When the watch hands out a new build of the module file: only once the file
// has stayed the same for 50 ms over two looks or more, and only once per
// file. The looks are given their times; the files are real builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ModuleWatch.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Found = Dev::ModuleWatch::Found;

std::string Bytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ModuleWatch : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vostrel-watch-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / "libgame.so";
        Write(running_);
        watch_ = std::make_unique<Dev::ModuleWatch>(file_, Dev::StampOf(file_));
        EXPECT_EQ(Look(0).found, Found::Nothing);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the file at once (written beside it and renamed).
    void Replace(const std::string& bytes) {
        std::ofstream(dir_ / "part", std::ios::binary) << bytes;
        fs::rename(dir_ / "part", file_);
    }
    void Write(const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
        std::ofstream(file_, std::ios::binary | mode) << bytes;
    }

    // The watch's answer at `ms` after the first look.
    Dev::ModuleWatch::Result Look(int ms) {
        return watch_->Poll(Dev::ModuleWatch::Clock::time_point{} + 1h + std::chrono::milliseconds(ms));
    }

    fs::path dir_;
    fs::path file_;
    const std::string running_ = Bytes(VOSTREL_TEST_RELOAD_A);
    const std::string build_ = Bytes(VOSTREL_TEST_RELOAD_B);
    std::unique_ptr<Dev::ModuleWatch> watch_;
};

TEST_F(ModuleWatch, TheRunningBuildIsNoNewBuild) {
    for (int ms = 50; ms <= 500; ms += 50) EXPECT_EQ(Look(ms).found, Found::Nothing) << ms;
}

TEST_F(ModuleWatch, ANewBuildIsHandedOutOnceItHasStayedTheSameFor50msAndOnlyOnce) {
    Replace(build_);
    EXPECT_EQ(Look(10).found, Found::Nothing) << "handed out on the look that first saw it";
    EXPECT_EQ(Look(30).found, Found::Nothing);
    EXPECT_EQ(Look(59).found, Found::Nothing) << "handed out before it had stayed the same for 50 ms";
    const Dev::ModuleWatch::Result found = Look(60);
    EXPECT_EQ(found.found, Found::NewBuild);
    EXPECT_TRUE(found.bytes == build_) << "the bytes handed out are not the file's";
    for (int ms = 70; ms <= 400; ms += 30) EXPECT_EQ(Look(ms).found, Found::Nothing) << ms;
}

// Each change starts the 50 ms again.
TEST_F(ModuleWatch, AFileBeingWrittenIsWaitedForUntilItSettles) {
    const std::size_t quarter = build_.size() / 4;
    Write(build_.substr(0, quarter));
    EXPECT_EQ(Look(50).found, Found::Nothing);
    Write(build_.substr(quarter, quarter), std::ios::app);
    EXPECT_EQ(Look(100).found, Found::Nothing);
    Write(build_.substr(2 * quarter), std::ios::app);
    EXPECT_EQ(Look(140).found, Found::Nothing);
    EXPECT_EQ(Look(189).found, Found::Nothing);
    const Dev::ModuleWatch::Result found = Look(190);
    EXPECT_EQ(found.found, Found::NewBuild);
    EXPECT_TRUE(found.bytes == build_);
}

// A linker at work: it truncates its output, may think a while, then writes
// the file, the header last. Whatever it has left so far is waited for
// without a word, however long it stays so short of Patience; the finished
// file is handed out as the build.
struct InProgress {
    const char* name;
    long kept;            // bytes of the build the file holds meanwhile; below 0: all but that many
    bool header = true;  // false: its ELF header is still zeros
};

void PrintTo(const InProgress& c, std::ostream* out) { *out << c.name; }

class ModuleWatchInProgress : public ModuleWatch, public ::testing::WithParamInterface<InProgress> {};

TEST_P(ModuleWatchInProgress, IsWaitedForSilentlyAndTheFinishedBuildHandedOut) {
    const long kept = GetParam().kept < 0 ? long(build_.size()) + GetParam().kept : GetParam().kept;
    std::string meanwhile = build_.substr(0, std::size_t(kept));
    if (!GetParam().header) meanwhile.replace(0, 64, 64, '\0');
    Write(meanwhile);
    for (int ms = 50; ms < 3000; ms += 50) ASSERT_EQ(Look(ms).found, Found::Nothing) << ms << " ms";
    Write(build_);
    EXPECT_EQ(Look(3000).found, Found::Nothing);
    const Dev::ModuleWatch::Result found = Look(3050);
    EXPECT_EQ(found.found, Found::NewBuild);
    EXPECT_TRUE(found.bytes == build_);
}

INSTANTIATE_TEST_SUITE_P(Files, ModuleWatchInProgress,
                         ::testing::Values(InProgress{"Empty", 0}, InProgress{"HeaderNotWritten", -1, false},
                                           InProgress{"HalfWritten", 100000},
                                           InProgress{"AllButTheSectionTable", -64}),
                         [](const ::testing::TestParamInfo<InProgress>& info) { return std::string(info.param.name); });

// A file that stays unfinished for Patience is a build that stays bad: it is
// refused once, and loaded when the linker finishes it after all. The cut
// takes off the last section header, which the linker writes last.
TEST_F(ModuleWatch, AFileThatStaysIncompleteIsRefusedOnceAndItsCompletionHandedOut) {
    const std::size_t cut = build_.size() - 64;
    Write(build_.substr(0, cut));
    EXPECT_EQ(Look(50).found, Found::Nothing);
    EXPECT_EQ(Look(100).found, Found::Nothing) << "an unfinished file reported before it stayed so for 3 s";
    EXPECT_EQ(Look(3049).found, Found::Nothing);
    const Dev::ModuleWatch::Result refused = Look(3050);
    EXPECT_EQ(refused.found, Found::Refused);
    EXPECT_TRUE(refused.reason.starts_with("it is incomplete: its section table ends at byte ")) << refused.reason;
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(Look(3100).found, Found::Nothing) << "refused twice";
    Write(build_.substr(cut), std::ios::app);
    EXPECT_EQ(Look(3150).found, Found::Nothing);
    EXPECT_EQ(Look(3200).found, Found::NewBuild);
}

TEST_F(ModuleWatch, AnEmptyFileThatStaysSoIsRefusedAfterPatience) {
    Write("");
    EXPECT_EQ(Look(50).found, Found::Nothing);
    EXPECT_EQ(Look(100).found, Found::Nothing);
    EXPECT_EQ(Look(3049).found, Found::Nothing);
    const Dev::ModuleWatch::Result refused = Look(3050);
    EXPECT_EQ(refused.found, Found::Refused);
    EXPECT_EQ(refused.reason, "the file is empty");
}

// A whole file that is no loadable build is no build in progress: said at once.
TEST_F(ModuleWatch, AWholeFileThatCannotLoadIsRefusedOnceSettled) {
    std::string executable = build_;
    executable[16] = 2;  // e_type: ET_EXEC
    Replace(executable);
    EXPECT_EQ(Look(50).found, Found::Nothing);
    const Dev::ModuleWatch::Result refused = Look(100);
    EXPECT_EQ(refused.found, Found::Refused);
    EXPECT_EQ(refused.reason, "it is an ELF file but not a shared library");
}

// The GNU linker removes its old output before writing the new one.
TEST_F(ModuleWatch, AMissingFileIsWaitedFor) {
    fs::remove(file_);
    EXPECT_EQ(Look(50).found, Found::Nothing);
    EXPECT_EQ(Look(100).found, Found::Nothing);
    Write(build_);
    EXPECT_EQ(Look(150).found, Found::Nothing);
    EXPECT_EQ(Look(200).found, Found::NewBuild);
}

// A build is told by its size and write time: the same bytes written again
// are a new build (a relink), and so is another size at the same time; a
// file with the size and time of the last build is taken for that build.
TEST_F(ModuleWatch, ABuildIsToldByItsSizeAndTime) {
    const fs::file_time_type later = fs::last_write_time(file_) + 1s;
    Write(running_);
    fs::last_write_time(file_, later);
    EXPECT_EQ(Look(50).found, Found::Nothing);
    EXPECT_EQ(Look(100).found, Found::NewBuild) << "the same bytes at another time";

    Replace(build_);
    fs::last_write_time(file_, later);
    EXPECT_EQ(Look(150).found, Found::Nothing);
    EXPECT_EQ(Look(200).found, Found::NewBuild) << "another size at the same time";

    Replace(build_);
    fs::last_write_time(file_, later);
    for (int ms = 250; ms <= 400; ms += 50) EXPECT_EQ(Look(ms).found, Found::Nothing) << ms;
}

}  // namespace
