// An exception escaping one of the module's exports ends the process through
// Crash, naming the export and the error; with a handler set (the developers'
// host, watching) it pauses the module's code instead.
#include <stdexcept>
#include <string>

#include "GameCall.h"
#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;

bool ran = false;

TEST(CallGameTest, ReturnsNormallyWhenTheModuleDoes) {
    ran = false;
    EXPECT_TRUE(CallGame("tick", [] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(CallGameTest, EscapingExceptionIsReportedThroughCrashNamingTheExport) {
    EXPECT_CRASH(CallGame("init", [] { throw std::runtime_error("boom"); }),
                 "Unhandled error in the game module's init: boom");
    EXPECT_CRASH(CallGame("tick", [] { throw std::invalid_argument("stoi"); }),
                 "Unhandled error in the game module's tick: stoi");
    EXPECT_CRASH(CallGame("reload", [] { throw 42; }),
                 "Unhandled error in the game module's reload: unknown exception");
}

using CallGameBridgeTest = BridgeTest;

// A module that calls an entry wrongly: the entry's error travels out of the
// module and is reported with the entry's own account of what was wrong.
TEST_F(CallGameBridgeTest, EntryErrorsRaisedInsideTheModuleAreReported) {
    EXPECT_CRASH(CallGame("tick", [] { Func("Light.SetPosition", {New("Light", "Point"), Floats{1, 2}}); }),
                 "Unhandled error in the game module's tick: Light.SetPosition: argument 2 needs 3 floats, got 2");
    EXPECT_CRASH(CallGame("init", [] { Op("Instance.GetName", {1.0f}); }),
                 "Unhandled error in the game module's init: Instance.GetName: argument 1 must be an int, got a "
                 "float");
}

// The developers' host under --watch: the error is handed over, and no code
// of the module runs until a new build resumes it.
class KeepRunningTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeepRunningAfterGameError = [this](const std::string& message) { messages_.push_back(message); };
        DescribeGameError = [] { return "described"s; };
    }
    void TearDown() override {
        KeepRunningAfterGameError = nullptr;
        DescribeGameError = nullptr;
        ResumeGame();
    }
    std::vector<std::string> messages_;
};

TEST_F(KeepRunningTest, AnErrorPausesTheModuleUntilItIsResumed) {
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    EXPECT_FALSE(CallGame("reload", [] { throw std::runtime_error("boom"); }));
    EXPECT_EQ(messages_, (std::vector<std::string>{"Unhandled error in the game module's reload: described"}));
    EXPECT_TRUE(GamePaused());

    EXPECT_FALSE(CallGame("tick", [] { ++*counter; }));
    EXPECT_FALSE(CallGame("tick", [] { throw std::runtime_error("not run"); }));
    EXPECT_EQ(calls, 0) << "the paused module's code ran";
    EXPECT_EQ(messages_.size(), 1u);

    ResumeGame();
    EXPECT_FALSE(GamePaused());
    EXPECT_TRUE(CallGame("tick", [] { ++*counter; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
