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

// A module that calls an entry with too short a list: the entry's
// out_of_range travels out of the module and is reported, not read past.
TEST_F(CallGameBridgeTest, EntryErrorsRaisedInsideTheModuleAreReported) {
    EXPECT_CRASH(CallGame([] { Func("Light.SetPosition", {New("Light", "Point"), Floats{1, 2}}); }),
                 "Unhandled error in the game module: vector::_M_range_check: __n (which is 2) >= "
                 "this->size() (which is 2)");
    EXPECT_CRASH(CallGame([] { std::any_cast<int>(Op("Instance.GetName", {1})); }),
                 "Unhandled error in the game module: bad any_cast");
}

}  // namespace
