// Every condition the scene treats as fatal: the exact message on the
// error path and exit code 1, each in its own process.
#include <gtest/gtest-spi.h>

#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;
using namespace World::Buffers;

// One row of the table below. The action is a plain function pointer, so its lambda can capture
// nothing and has to build all it needs itself.
struct FatalCase {
    const char* label;
    void (*action)();
    const char* message;
};

using B = BridgeTest;

// The model count may go past the capacity, which is how the two capacity cases set up their
// failure before they call Draw. With zero models it loads an empty "base".
void FillBase(int capacity, int models) {
    B::LoadModel("base", capacity);
    for (int i = 0; i < models; ++i) B::New("Model", "base");
}

const FatalCase Cases[] = {
    {"UnknownInstanceType", [] { B::New("Sphere"); }, "Invalid instance type: \"Sphere\""},
    {"LowerCaseInstanceType", [] { B::New("cframe"); }, "Invalid instance type: \"cframe\""},
    {"UnknownLightType", [] { B::New("Light", "Sun"); }, "Invalid light type \"Sun\""},
    {"LowerCaseShadowMode",
     [] { B::Func("Light.SetShadowUpdateMode", {B::New("Light", "Spot"), "interval"s}); },
     "Invalid shadow update mode \"interval\""},
    {"NullShadowMode", [] { B::Func("Light.SetShadowUpdateMode", {B::New("Light", "Spot"), "null"s}); },
     "Invalid shadow update mode \"null\""},
    {"LoadModelTwice",
     [] {
         B::LoadModel("base");
         B::LoadModel("base");
     },
     "Could not create buffer \"base\" because it already exists."},
    {"UnloadMissing", [] { B::Func("UnloadModel", {"ghost"s}); },
     "Could not remove buffer \"ghost\" because it does not exist."},
    {"UpdateMissing", [] { UpdateBuffer("ghost"); }, "Could not update buffer \"ghost\" because it does not exist."},
    {"CapacityExceeded",
     [] {
         // Three models against room for two give the 3/2 that ends the message: models in use
         // first, capacity second.
         FillBase(2, 3);
         Draw();
     },
     "Could not update buffer \"base\" because it has reached its max capacity\nCapacity: 3/2"},
    {"CapacityZero",
     [] {
         // Zero is a limit like any other and does not mean unlimited, so a single model is
         // already too many: 1/0.
         FillBase(0, 1);
         Draw();
     },
     "Could not update buffer \"base\" because it has reached its max capacity\nCapacity: 1/0"},
    {"DrawMissing", [] { DrawBuffer("ghost"); }, "Could not draw buffer \"ghost\" because it does not exist."},
    {"ModelInMissingBuffer", [] { B::New("Model", "ghost"); },
     "Could not map instance to buffer \"ghost\" because the buffer does not exist."},
    {"SetModelToMissingBuffer",
     [] {
         // "base" has to exist so that New succeeds and SetModel is the call that meets the
         // missing buffer.
         FillBase(4, 0);
         B::Func("Model.SetModel", {B::New("Model", "base"), "ghost"s});
     },
     "Could not map instance to buffer \"ghost\" because the buffer does not exist."},
    {"DestroyModelOfUnloadedBuffer",
     [] {
         // The model outlives its buffer here: unloading leaves the instance registered, and
         // destroying it then tries to unmap it from a name that is gone.
         FillBase(4, 0);
         int model = B::New("Model", "base");
         B::Func("UnloadModel", {"base"s});
         B::Func("Instance.Destroy", {model});
     },
     "Could not unmap instance to buffer \"base\" becaues the buffer does not exist."},
    {"DestroyModelOfReloadedBuffer",
     [] {
         // Loading "base" again brings back the name but not the old mapping, so the message
         // blames the instance and not the buffer as in the case above.
         FillBase(4, 0);
         int model = B::New("Model", "base");
         B::Func("UnloadModel", {"base"s});
         B::LoadModel("base");
         B::Func("Instance.Destroy", {model});
     },
     "Could not unmap instance to buffer \"base\" because the instance does not exist."},
    {"UnmapTwice",
     [] {
         // The one model holds index 0, so the first unmap succeeds and the second finds nothing
         // there.
         FillBase(4, 1);
         UnmapInstance("base", 0);
         UnmapInstance("base", 0);
     },
     "Could not unmap instance to buffer \"base\" because the instance does not exist."},
    {"NameWithPatternCharacters", [] { B::New("a.b(c)*"); }, "Invalid instance type: \"a.b(c)*\""},
};

class Fatal : public BridgeTest {};

// Several cases load "base", which would be fatal the second time within one process. They can
// share this test because each action runs in a child process and leaves the parent's state as it
// was.
TEST_F(Fatal, EachConditionEndsTheProcessWithItsMessage) {
    for (const FatalCase& c : Cases) {
        // All rows run in one test, so the label is what tells which of them failed.
        SCOPED_TRACE(c.label);
        EXPECT_CRASH(c.action(), c.message);
    }
}

// The pattern is exact: a message that only begins like the expected one
// does not match.
TEST_F(Fatal, PatternMatchesTheWholeMessageOnly) {
    // The inner check has to fail for this test to pass. The expected text stops inside the word
    // "Sphere", and "Result: died" shows that the process did end and that the failure lies in the
    // comparison.
    EXPECT_NONFATAL_FAILURE(EXPECT_CRASH(B::New("Sphere"), "Invalid instance type: \"Sph"), "Result: died");
}

}  // namespace
