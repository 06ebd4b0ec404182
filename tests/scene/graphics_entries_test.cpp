// The graphics settings as a module calls them: each reaches the renderer or
// the window and reads back, and a value no game can mean is refused as an
// argument error naming the entry, before anything changes.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "bridge_fixture.h"
#include "r3d.h"
#include "raylib.h"

namespace {

// These settings live in the renderer and in raylib, outside the scene, so they outlast a test.
// Each test changes them through the named entries and compares both with the library's own getter
// and with the matching Get entry; TearDown then puts them back for the next test.
class GraphicsEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        World::RegisterExtraEntries();
    }
    void TearDown() override {
        R3D_SetRenderScale(1.0f);
        R3D_SetEdgeSmoothing(false);
        SetTargetFPS(0);
        // These values are also the starting point the tests expect: the first one reads 2048 and
        // soft shadows before setting either, and the second finds the map size still at 2048 at
        // its end.
        R3D_SetShadowMapSize(2048);
        R3D_SetSoftShadows(true);
    }
};

TEST_F(GraphicsEntries, SettingsReachTheRendererAndReadBack) {
    // The value is passed on unrounded, so it can be compared for equality instead of within a
    // tolerance.
    Func("Screen.SetRenderScale", {0.75f});
    EXPECT_EQ(R3D_GetRenderScale(), 0.75f);
    EXPECT_EQ(OpAs<float>("Screen.GetRenderScale", {}), 0.75f);
    EXPECT_EQ(OpAs<float>("Screen.GetAutoScale", {}), 0.0f);

    Func("Screen.SetAutoScale", {25.0f});
    EXPECT_EQ(OpAs<float>("Screen.GetAutoScale", {}), 25.0f);
    EXPECT_EQ(OpAs<float>("Screen.GetRenderScale", {}), 0.75f) << "the automatic scale starts where the scale is";
    Func("Screen.SetRenderScale", {1.0f});
    EXPECT_EQ(OpAs<float>("Screen.GetAutoScale", {}), 0.0f) << "a fixed scale turns the automatic one off";
    // Switched on again first, because the fixed scale above had already turned it off; otherwise
    // the 0 that follows would prove nothing.
    Func("Screen.SetAutoScale", {25.0f});
    Func("Screen.SetAutoScale", {0.0f});
    EXPECT_EQ(OpAs<float>("Screen.GetAutoScale", {}), 0.0f);

    Func("Screen.SetEdgeSmoothing", {true});
    EXPECT_TRUE(R3D_IsEdgeSmoothingOn());
    EXPECT_TRUE(OpAs<bool>("Screen.GetEdgeSmoothing", {}));
    Func("Screen.SetEdgeSmoothing", {false});
    EXPECT_FALSE(OpAs<bool>("Screen.GetEdgeSmoothing", {}));

    Func("Screen.SetFPSCap", {60});
    EXPECT_EQ(GetTargetFPS(), 60);
    EXPECT_EQ(OpAs<int>("Screen.GetFPSCap", {}), 60);
    Func("Screen.SetFPSCap", {0});
    EXPECT_EQ(OpAs<int>("Screen.GetFPSCap", {}), 0);

    // Unlike the other setters this one returns a value, whether vertical sync took effect, so it
    // is called through OpAs.
    EXPECT_FALSE(OpAs<bool>("Screen.SetVSync", {true})) << "no window here, so no display that waits";

    EXPECT_EQ(OpAs<int>("Shadow.GetMapSize", {}), 2048);
    Func("Shadow.SetMapSize", {512});
    EXPECT_EQ(R3D_GetShadowMapSize(), 512);
    EXPECT_EQ(OpAs<int>("Shadow.GetMapSize", {}), 512);
    EXPECT_TRUE(OpAs<bool>("Shadow.GetSoft", {}));
    Func("Shadow.SetSoft", {false});
    EXPECT_FALSE(R3D_AreSoftShadowsOn());
    EXPECT_FALSE(OpAs<bool>("Shadow.GetSoft", {}));
}

// One refused call. The value is a std::any so that float and int rows share a table, and the
// message leaves out the entry's name, which the test puts in front.
struct BadValue {
    const char* entry;
    std::any value;
    const char* message;
};

TEST_F(GraphicsEntries, ValuesNoGameMeansAreArgumentErrorsThatChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BadValue cases[] = {
        {"Screen.SetRenderScale", 0.3f, "argument 1 must be a render scale from 0.5 to 1, got 0.3"},
        {"Screen.SetRenderScale", 1.5f, "argument 1 must be a render scale from 0.5 to 1, got 1.5"},
        {"Screen.SetRenderScale", nan, "argument 1 must be a render scale from 0.5 to 1, got nan"},
        {"Screen.SetAutoScale", -5.0f, "argument 1 must be a frame time from 1 to 1000 ms, or 0 (off), got -5"},
        {"Screen.SetAutoScale", 0.5f, "argument 1 must be a frame time from 1 to 1000 ms, or 0 (off), got 0.5"},
        {"Screen.SetAutoScale", inf, "argument 1 must be a frame time from 1 to 1000 ms, or 0 (off), got inf"},
        {"Screen.SetAutoScale", nan, "argument 1 must be a frame time from 1 to 1000 ms, or 0 (off), got nan"},
        {"Screen.SetFPSCap", -1, "argument 1 must be a frame rate from 1 to 1000, or 0 (no cap), got -1"},
        {"Screen.SetFPSCap", 5000, "argument 1 must be a frame rate from 1 to 1000, or 0 (no cap), got 5000"},
        {"Shadow.SetMapSize", 1000, "argument 1 must be a map size that is a power of two from 256 to 4096, got 1000"},
        {"Shadow.SetMapSize", 128, "argument 1 must be a map size that is a power of two from 256 to 4096, got 128"},
        {"Shadow.SetMapSize", 8192, "argument 1 must be a map size that is a power of two from 256 to 4096, got 8192"},
    };
    // Values away from the defaults and from the limits are set first, so a refused call that
    // clamped or reset the setting would show: 0.3 clamped would read 0.5, not 0.8.
    Func("Screen.SetRenderScale", {0.8f});
    Func("Screen.SetFPSCap", {30});
    for (const BadValue& c : cases) {
        try {
            Func(c.entry, {c.value});
            ADD_FAILURE() << c.entry << ": no error for " << c.message;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(error.what(), std::string(c.entry) + ": " + c.message);
        }
    }
    EXPECT_EQ(R3D_GetRenderScale(), 0.8f);
    // Still off after four refused values, among them 0.5, which lies between off and the smallest
    // frame time of 1 ms.
    EXPECT_EQ(R3D_GetAutoScale(), 0.0f);
    EXPECT_EQ(GetTargetFPS(), 30);
    EXPECT_EQ(R3D_GetShadowMapSize(), 2048);
    // The wrong kind is the usual kind error.
    EXPECT_THROW(Func("Screen.SetRenderScale", {0.75}), std::bad_any_cast);
    // A std::any is not converted on reading, so an int 1 does not pass for true, nor 60.0f for a
    // whole frame rate.
    EXPECT_THROW(Func("Screen.SetEdgeSmoothing", {1}), std::bad_any_cast);
    EXPECT_THROW(Func("Screen.SetFPSCap", {60.0f}), std::bad_any_cast);
}

}  // namespace
