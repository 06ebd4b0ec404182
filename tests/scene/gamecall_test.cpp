// An exception escaping the module's init or tick ends the process through
// Crash, naming the error.
#include <stdexcept>

#include "GameCall.h"
#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;

bool ran = false;

TEST(CallGameTest, ReturnsNormallyWhenTheModuleDoes) {
    ran = false;
    CallGame([] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(CallGameTest, EscapingExceptionIsReportedThroughCrash) {
    EXPECT_CRASH(CallGame([] { throw std::runtime_error("boom"); }),
                 "Unhandled error in the game module: boom");
    EXPECT_CRASH(CallGame([] { throw 42; }), "Unhandled error in the game module: unknown exception");
}

using CallGameBridgeTest = BridgeTest;

// A module that calls an entry wrongly: the entry's error travels out of the
// module and is reported with the entry's own account of what was wrong.
TEST_F(CallGameBridgeTest, EntryErrorsRaisedInsideTheModuleAreReported) {
    EXPECT_CRASH(CallGame([] { Func("Light.SetPosition", {New("Light", "Point"), Floats{1, 2}}); }),
                 "Unhandled error in the game module: Light.SetPosition: argument 2 needs 3 floats, got 2");
    EXPECT_CRASH(CallGame([] { Op("Instance.GetName", {1.0f}); }),
                 "Unhandled error in the game module: Instance.GetName: argument 1 must be an int, got a float");
}

}  // namespace
