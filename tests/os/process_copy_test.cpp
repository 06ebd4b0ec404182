// Runs in a copy of the process: how each way a copy can end is told to the
// process that waits for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "Windows.h"

namespace {

struct CopyCase {
    const char* name;
    std::function<void()> work;
    bool clean;
    const char* report;
    const char* ending;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class ProcessCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ProcessCopy, TellsHowTheCopyEnded) {
    const CopyCase& c = GetParam();
    const Windows::CopyRun run = Windows::RunInCopy(c.work);
    ASSERT_TRUE(run.ran) << run.ending;
    EXPECT_EQ(run.clean, c.clean);
    EXPECT_EQ(run.report, c.report);
    EXPECT_EQ(run.ending, c.ending);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProcessCopy,
    ::testing::Values(CopyCase{"Returns", [] {}, true, "", ""},
                      CopyCase{"Reports", [] { Windows::EndCopy(1, "no good: \"why\"\nsecond line"); }, false,
                               "no good: \"why\"\nsecond line", "exit code 1"},
                      // An exception never carries the copy back into the caller's code.
                      CopyCase{"Throws", [] { throw std::runtime_error("out of the work"); }, false, "",
                               "exit code 1"},
                      CopyCase{"Exits", [] { std::exit(3); }, false, "", "exit code 3"},
                      CopyCase{"Aborts", [] { std::abort(); }, false, "", "signal 6 (Aborted)"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The copy's changes stay in the copy, and exit() there runs none of the
// handlers registered before it was made: they belong to this process
// (which runs this one when the test program ends).
TEST(ProcessCopyIsolation, TheCopyRunsNoneOfThisProcesssExitHandlers) {
    static const std::string marker = ::testing::TempDir() + "process_copy_exit_handler";
    std::remove(marker.c_str());
    std::atexit([] { std::ofstream(marker) << "ran\n"; });
    static int value = 1;
    const Windows::CopyRun run = Windows::RunInCopy([] {
        value = 2;
        std::exit(0);
    });
    EXPECT_TRUE(run.clean);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(std::ifstream(marker).good()) << "the copy ran this process's exit handler";
}

}  // namespace
