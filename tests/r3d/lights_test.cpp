// Lights: every parameter reads back as set, defaults, unknown ids, and
// what each kind lights.
#include <cstring>
#include <functional>

#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class LightTest : public RendererTest {};

// One parameter: set a value that is not its default, read it back.
struct Param {
    const char* name;
    // Must write a value no fresh light holds, and must not make any other entry's `readsBack`
    // true; the read-back test checks both.
    std::function<void(R3D_Light)> set;
    // True when the getters return exactly what `set` wrote, so the constant here and the one in
    // `set` have to be changed together.
    std::function<bool(R3D_Light)> readsBack;
};

// Compares without tolerance: setters are expected to store the value untouched. A direction of
// {-1, -1, -1} that came back normalised, about -0.577 in each component, would not match.
bool Eq(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// A Color is four bytes without padding, so comparing memory compares all four channels, alpha
// included.
bool Eq(Color a, Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Also the list of setters tried on unknown ids, so a new entry is covered there too. The
// fractions used, such as 0.125 and 2.5, are exact in binary, which lets `==` compare them.
const Param Params[] = {
    {"active", [](R3D_Light l) { R3D_SetLightActive(l, true); },
     [](R3D_Light l) { return R3D_IsLightActive(l); }},
    {"colour", [](R3D_Light l) { R3D_SetLightColor(l, {255, 0, 0, 255}); },
     [](R3D_Light l) { return Eq(R3D_GetLightColor(l), {255, 0, 0, 255}); }},
    {"position", [](R3D_Light l) { R3D_SetLightPosition(l, {-5, 2, -5}); },
     [](R3D_Light l) { return Eq(R3D_GetLightPosition(l), {-5, 2, -5}); }},
    {"direction, not normalised", [](R3D_Light l) { R3D_SetLightDirection(l, {-1, -1, -1}); },
     [](R3D_Light l) { return Eq(R3D_GetLightDirection(l), {-1, -1, -1}); }},
    {"energy", [](R3D_Light l) { R3D_SetLightEnergy(l, 8.0f); },
     [](R3D_Light l) { return R3D_GetLightEnergy(l) == 8.0f; }},
    {"specular", [](R3D_Light l) { R3D_SetLightSpecular(l, 0.25f); },
     [](R3D_Light l) { return R3D_GetLightSpecular(l) == 0.25f; }},
    {"range", [](R3D_Light l) { R3D_SetLightRange(l, 4096.0f); },
     [](R3D_Light l) { return R3D_GetLightRange(l) == 4096.0f; }},
    {"attenuation", [](R3D_Light l) { R3D_SetLightAttenuation(l, 2.5f); },
     [](R3D_Light l) { return R3D_GetLightAttenuation(l) == 2.5f; }},
    {"inner cut-off, degrees", [](R3D_Light l) { R3D_SetLightInnerCutOff(l, 30.0f); },
     [](R3D_Light l) { return R3D_GetLightInnerCutOff(l) == 30.0f; }},
    {"outer cut-off, degrees", [](R3D_Light l) { R3D_SetLightOuterCutOff(l, 45.0f); },
     [](R3D_Light l) { return R3D_GetLightOuterCutOff(l) == 45.0f; }},
    {"shadow", [](R3D_Light l) { R3D_EnableShadow(l); },
     [](R3D_Light l) { return R3D_IsShadowEnabled(l); }},
    {"update mode", [](R3D_Light l) { R3D_SetShadowUpdateMode(l, R3D_SHADOW_UPDATE_INTERVAL); },
     [](R3D_Light l) { return R3D_GetShadowUpdateMode(l) == R3D_SHADOW_UPDATE_INTERVAL; }},
    {"update frequency", [](R3D_Light l) { R3D_SetShadowUpdateFrequency(l, 250); },
     [](R3D_Light l) { return R3D_GetShadowUpdateFrequency(l) == 250; }},
    {"softness", [](R3D_Light l) { R3D_SetShadowSoftness(l, 20.0f); },
     [](R3D_Light l) { return R3D_GetShadowSoftness(l) == 20.0f; }},
    {"depth bias", [](R3D_Light l) { R3D_SetShadowDepthBias(l, 0.125f); },
     [](R3D_Light l) { return R3D_GetShadowDepthBias(l) == 0.125f; }},
    {"slope bias", [](R3D_Light l) { R3D_SetShadowSlopeBias(l, 3.5f); },
     [](R3D_Light l) { return R3D_GetShadowSlopeBias(l) == 3.5f; }},
};

// Each parameter reads back what was set, and setting it leaves every
// other parameter as it was.
TEST_F(LightTest, EveryParameterReadsBackExactlyWhatWasSet) {
    for (const Param& p : Params) {
        // A new light for each parameter: on a shared one, the values set for earlier entries
        // would still be there and the check of the others would fail.
        R3D_Light l = Light(R3D_LIGHT_SPOT);
        EXPECT_FALSE(p.readsBack(l)) << p.name << ": the test value must not be the default";
        p.set(l);
        EXPECT_TRUE(p.readsBack(l)) << p.name;
        for (const Param& other : Params) {
            // Entries are told apart by address, which is why both loops take them by reference.
            if (&other == &p) continue;
            EXPECT_FALSE(other.readsBack(l)) << p.name << " changed " << other.name;
        }
    }
}

// What a fresh light and an unknown id both answer.
void ExpectDefaults(R3D_Light l) {
    EXPECT_FALSE(R3D_IsLightActive(l));
    EXPECT_TRUE(Eq(R3D_GetLightColor(l), {255, 255, 255, 255}));
    EXPECT_TRUE(Eq(R3D_GetLightPosition(l), {0, 0, 0}));
    EXPECT_TRUE(Eq(R3D_GetLightDirection(l), {0, 0, -1}));
    EXPECT_EQ(R3D_GetLightEnergy(l), 1.0f);
    EXPECT_EQ(R3D_GetLightSpecular(l), 0.5f);
    EXPECT_EQ(R3D_GetLightRange(l), 16.0f);
    EXPECT_EQ(R3D_GetLightAttenuation(l), 1.0f);
    EXPECT_EQ(R3D_GetLightInnerCutOff(l), 15.0f);
    EXPECT_EQ(R3D_GetLightOuterCutOff(l), 30.0f);
    EXPECT_FALSE(R3D_IsShadowEnabled(l));
    EXPECT_EQ(R3D_GetShadowUpdateMode(l), R3D_SHADOW_UPDATE_MANUAL);
    EXPECT_EQ(R3D_GetShadowUpdateFrequency(l), 16);
    EXPECT_EQ(R3D_GetShadowSoftness(l), 1.0f);
    EXPECT_EQ(R3D_GetShadowDepthBias(l), 0.5f);
    EXPECT_EQ(R3D_GetShadowSlopeBias(l), 1.5f);
}

// The kind is checked here and not in ExpectDefaults, because it is the one answer that differs
// between a fresh light and an unknown id.
TEST_F(LightTest, NewLightsHaveTheDocumentedDefaultsAndTheirType) {
    for (R3D_LightType type : {R3D_LIGHT_DIR, R3D_LIGHT_SPOT, R3D_LIGHT_OMNI}) {
        R3D_Light l = Light(type);
        EXPECT_EQ(R3D_GetLightType(l), type);
        ExpectDefaults(l);
    }
}

TEST_F(LightTest, UnknownIdsAnswerDefaultsAndIgnoreSetters) {
    // Made and destroyed at once, so `gone` is an id that used to be valid.
    R3D_Light gone = R3D_CreateLight(R3D_LIGHT_OMNI);
    R3D_DestroyLight(gone);
    // Four ways to be unknown: zero, negative, destroyed, and a number this test was never given.
    for (R3D_Light id : {0, -7, gone, 123456}) {
        // All setters run before the getters are asked, so a value kept for an unknown id would
        // show: an energy of 8 where 1 is expected, for instance.
        for (const Param& p : Params) p.set(id);
        R3D_ToggleLight(id);
        R3D_UpdateShadowMap(id);
        R3D_DisableShadow(id);
        R3D_DestroyLight(id);
        // Minus one is none of the three kinds, so a caller can tell an unknown id from a light
        // that merely has default values.
        EXPECT_EQ(R3D_GetLightType(id), (R3D_LightType)-1) << id;
        ExpectDefaults(id);
    }
}

TEST_F(LightTest, IdsAreNonZeroDistinctAndNotReused) {
    R3D_Light a = Light(R3D_LIGHT_DIR), b = Light(R3D_LIGHT_SPOT);
    R3D_Light c = R3D_CreateLight(R3D_LIGHT_OMNI);
    // Destroyed before `d` is created, so that its id would be free to hand out again if ids were
    // recycled.
    R3D_DestroyLight(c);
    R3D_Light d = Light(R3D_LIGHT_OMNI);
    for (R3D_Light id : {a, b, c, d}) EXPECT_NE(id, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(R3D_GetLightType(d), R3D_LIGHT_OMNI);
    // The old id must stay unknown after `d` exists; otherwise a stale handle would steer somebody
    // else's light.
    EXPECT_EQ(R3D_GetLightType(c), (R3D_LightType)-1);
}

TEST_F(LightTest, ToggleFlipsTheState) {
    R3D_Light l = Light(R3D_LIGHT_OMNI);
    R3D_ToggleLight(l);
    EXPECT_TRUE(R3D_IsLightActive(l));
    R3D_ToggleLight(l);
    EXPECT_FALSE(R3D_IsLightActive(l));
}

// A white floor seen from the test camera, lit by one light; the ambient
// term alone is the dark reference.
class LightingTest : public RendererTest {
protected:
    // Renders a fresh frame on each call, so light changes made since the last call count. The
    // world point is projected to a pixel and the patch around it is summed; `at` therefore has to
    // be a floor point the camera sees.
    float FloorBrightness(Vector3 at) {
        R3D_InstanceBuffer b = Buffer(1);
        Picture p = RenderCopies(camera_, cube_, b, {Floor()});
        Vector2 s = Project(camera_, at);
        return p.Around((int)s.x, (int)s.y, 3).Sum();
    }
    Camera3D camera_ = TestCamera();
};

struct Reach {
    const char* name;
    R3D_LightType type;
    Vector3 position;
    Vector3 direction;
    float range;
    // The floor point whose brightness is compared with the light off and on.
    Vector3 probe;
    bool lit;
};

class LightReachTest : public LightingTest, public testing::WithParamInterface<Reach> {};

TEST_P(LightReachTest, LightsWhatItReachesOnly) {
    const Reach& r = GetParam();
    R3D_Light l = Light(r.type);
    R3D_SetLightPosition(l, r.position);
    R3D_SetLightDirection(l, r.direction);
    R3D_SetLightRange(l, r.range);
    R3D_SetLightEnergy(l, 6.0f);
    R3D_SetLightInnerCutOff(l, 15.0f);
    R3D_SetLightOuterCutOff(l, 25.0f);
    // The light is fully set up but still inactive, as new lights are, so the active flag is all
    // that differs between the two frames.
    float dark = FloorBrightness(r.probe);
    R3D_SetLightActive(l, true);
    float lit = FloorBrightness(r.probe);
    // The gap between the two limits is deliberate slack: a change of more than 60 counts as lit,
    // less than 6 as unlit, and anything between fails either way.
    if (r.lit) EXPECT_GT(lit, dark + 60.0f) << r.name;
    else EXPECT_LT(std::abs(lit - dark), 6.0f) << r.name;
}

// The omni light stands 2 above the floor and its probe 1 to the side, a distance of about 2.24:
// inside a range of 8, outside 1.5. From the spot, 4 up, the probes lie about 10 and 41 degrees
// off the axis, on either side of the 15 and 25 degree cut-offs. The directional case has range 1
// and a probe 2.8 from its position, yet must be lit: neither limits it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LightReachTest,
    testing::Values(
        Reach{"directional", R3D_LIGHT_DIR, {0, 0, 0}, {0.2f, -1, 0.1f}, 1, {2, 0, 2}, true},
        Reach{"omni within range", R3D_LIGHT_OMNI, {0, 2, 0}, {0, -1, 0}, 8, {1, 0, 0}, true},
        Reach{"omni beyond range", R3D_LIGHT_OMNI, {0, 2, 0}, {0, -1, 0}, 1.5f, {1, 0, 0}, false},
        Reach{"spot inside the cone", R3D_LIGHT_SPOT, {0, 4, 0}, {0, -1, 0}, 20, {0.5f, 0, 0.5f}, true},
        Reach{"spot outside the cone", R3D_LIGHT_SPOT, {0, 4, 0}, {0, -1, 0}, 20, {3.5f, 0, 0}, false}),
    [](const testing::TestParamInfo<Reach>& info) {
        // Test names may not contain spaces, so "omni beyond range" becomes "omni_beyond_range".
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum((unsigned char)c)) c = '_';
        return n;
    });

TEST_F(LightingTest, ALightMadeInactiveStopsLighting) {
    R3D_Light l = Light(R3D_LIGHT_DIR);
    R3D_SetLightDirection(l, {0, -1, 0});
    R3D_SetLightEnergy(l, 4.0f);
    R3D_SetLightActive(l, true);
    float on = FloorBrightness({1, 0, 1});
    R3D_SetLightActive(l, false);
    float off = FloorBrightness({1, 0, 1});
    // Direction and energy are not set again: they must survive the inactive spell for `again` to
    // match `on`.
    R3D_ToggleLight(l);
    float again = FloorBrightness({1, 0, 1});
    EXPECT_GT(on, off + 100.0f);
    EXPECT_NEAR(again, on, 6.0f);
}

TEST_F(LightingTest, MoreEnergyIsBrighterAndColourTints) {
    R3D_Light l = Light(R3D_LIGHT_DIR);
    R3D_SetLightDirection(l, {0, -1, 0});
    R3D_SetLightActive(l, true);
    R3D_SetLightEnergy(l, 1.0f);
    float weak = FloorBrightness({1, 0, 1});
    R3D_SetLightEnergy(l, 4.0f);
    float strong = FloorBrightness({1, 0, 1});
    EXPECT_GT(strong, weak + 60.0f);

    R3D_SetLightColor(l, {255, 40, 40, 255});
    // FloorBrightness returns only a sum, which would hide the tint, so its steps are repeated
    // here to keep the channels apart.
    R3D_InstanceBuffer b = Buffer(1);
    Picture p = RenderCopies(camera_, cube_, b, {Floor()});
    Vector2 s = Project(camera_, {1, 0, 1});
    Rgb c = p.Around((int)s.x, (int)s.y, 3);
    EXPECT_GT(c.r, c.g + 50);
    EXPECT_GT(c.r, c.b + 50);
}

}  // namespace
}  // namespace r3dtest
