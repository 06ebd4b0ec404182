// The Light.* entries: each resolves the light id kept in "Value" and
// forwards to one renderer operation, seen here through the recorder.
#include <fmt/format.h>

#include <typeinfo>

#include "bridge_fixture.h"
#include "light_table.h"

namespace {

using namespace std::string_literals;
using R3DRecorder::Call;
using Calls = std::vector<Call>;

// Calls the Light entries by name through Func, Op and OpAs, and checks both ends: the value read
// back and the renderer calls the recorder logged. SetUp makes one Spot light and then clears the
// log, so the log in a test begins with that test's own calls. Entries take the instance id, while
// the logged arguments start with the renderer's light id found through "Value". The later tests
// put an unknown number there, or use instances that are no lights, to show what is read, what
// throws and what is left behind.
constexpr int OpaqueRed = static_cast<int>(0xFF0000FFu);

class LightEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        light = New("Light", "Spot");
        id = std::to_string(LightId(light));
        // Has to come after New, so that nothing logged while making the light ends up in the
        // expected lists.
        R3DRecorder::ClearCalls();
    }
    // The instance id in the registry, which is what the entries take; it is not the renderer's
    // number.
    int light = 0;
    std::string id;  // the renderer's light id as the call log prints it
};

TEST_F(LightEntries, TypeWordsReadBackAsCreated) {
    for (const char* kind : {"Global", "Spot", "Point"})
        EXPECT_EQ(OpAs<std::string>("Light.GetType", {New("Light", kind)}), kind);
}

TEST_F(LightEntries, ColourCrossesPackedAndReachesTheRendererUnpacked) {
    // Red sits in the highest byte and alpha in the lowest: 0xFF0000FF unpacks to 255, 0, 0, 255.
    // As a signed int it is -16776961, so a negative colour is a normal value.
    Func("Light.SetColor", {light, OpaqueRed});
    EXPECT_EQ(R3DRecorder::Calls(), (Calls{{"R3D_SetLightColor", id + ", {255, 0, 0, 255}"}}));
    EXPECT_EQ(OpAs<int>("Light.GetColor", {light}), OpaqueRed);
}

TEST_F(LightEntries, VectorsUseThreeElementsEachWay) {
    // The fourth element is dropped: 1, 2, 3, 4 arrives as {1, 2, 3}.
    Func("Light.SetPosition", {light, Floats{1, 2, 3, 4}});
    Func("Light.SetDirection", {light, Floats{0, -2, 0}});
    EXPECT_EQ(R3DRecorder::Calls(), (Calls{{"R3D_SetLightPosition", id + ", {1, 2, 3}"},
                                           {"R3D_SetLightDirection", id + ", {0, -2, 0}"}}));
    EXPECT_EQ(OpAs<Floats>("Light.GetPosition", {light}), (Floats{1, 2, 3}));
    EXPECT_EQ(OpAs<Floats>("Light.GetDirection", {light}), (Floats{0, -2, 0})) << "not normalised";
}

TEST_F(LightEntries, StateToggleAndShadowSwitchesForwardOnce) {
    // Starting from a known false makes the toggle's result true whatever the light's default
    // state is.
    Func("Light.SetState", {light, false});
    Func("Light.Toggle", {light});
    EXPECT_TRUE(OpAs<bool>("Light.IsActive", {light}));
    Func("Light.EnableShadow", {light});
    EXPECT_TRUE(OpAs<bool>("Light.IsShadowEnabled", {light}));
    Func("Light.DisableShadow", {light});
    Func("Light.UpdateShadow", {light});
    // Reads are logged as well as writes, so the two Is entries appear in the sequence: seven
    // entries called, seven renderer calls.
    EXPECT_EQ(R3DRecorder::Calls(),
              (Calls{{"R3D_SetLightActive", id + ", false"}, {"R3D_ToggleLight", id},
                     {"R3D_IsLightActive", id}, {"R3D_EnableShadow", id}, {"R3D_IsShadowEnabled", id},
                     {"R3D_DisableShadow", id}, {"R3D_UpdateShadowMap", id}}));
}

// Float parameters pass through unchanged, in the renderer's own units.
struct FloatCase {
    const char* set;
    const char* get;
    const char* r3d_set;
};

TEST_F(LightEntries, FloatParametersPassThroughUnconverted) {
    const FloatCase cases[] = {
        {"Light.SetEnergy", "Light.GetEnergy", "R3D_SetLightEnergy"},
        {"Light.SetSpecular", "Light.GetSpecular", "R3D_SetLightSpecular"},
        {"Light.SetRange", "Light.GetRange", "R3D_SetLightRange"},
        {"Light.SetAttenuation", "Light.GetAttenuation", "R3D_SetLightAttenuation"},
        {"Light.SetInnerCutoff", "Light.GetInnerCutoff", "R3D_SetLightInnerCutOff"},
        {"Light.SetOuterCutoff", "Light.GetOuterCutoff", "R3D_SetLightOuterCutOff"},
        {"Light.SetSoftness", "Light.GetSoftness", "R3D_SetShadowSoftness"},
        {"Light.SetDepthBias", "Light.GetDepthBias", "R3D_SetShadowDepthBias"},
        {"Light.SetSlopeBias", "Light.GetSlopeBias", "R3D_SetShadowSlopeBias"},
    };
    // Each parameter gets its own value, 30 for the first and 32 for the ninth, so a getter wired
    // to another parameter's setter would show. Steps of 0.25 are exact in binary, which allows
    // comparing with EXPECT_EQ.
    float value = 30.0f;
    for (const FloatCase& c : cases) {
        // Drops the previous round's calls, so the log holds this setter alone when it is
        // compared.
        R3DRecorder::ClearCalls();
        Func(c.set, {light, value});
        EXPECT_EQ(R3DRecorder::Calls(), (Calls{{c.r3d_set, id + ", " + fmt::format("{}", value)}})) << c.set;
        EXPECT_EQ(OpAs<float>(c.get, {light}), value) << c.get;
        value += 0.25f;
    }
}

TEST_F(LightEntries, ShadowUpdateModeAndFrequencyRoundTrip) {
    for (const char* mode : {"Interval", "Continuous", "Manual"}) {
        Func("Light.SetShadowUpdateMode", {light, std::string(mode)});
        EXPECT_EQ(OpAs<std::string>("Light.GetShadowUpdateMode", {light}), mode);
    }
    // Filtered by name so that calls made by the getters do not count. The numbers follow the
    // loop's order: Interval 1, Continuous 2, Manual 0.
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_SetShadowUpdateMode"),
              (Calls{{"R3D_SetShadowUpdateMode", id + ", 1"},
                     {"R3D_SetShadowUpdateMode", id + ", 2"},
                     {"R3D_SetShadowUpdateMode", id + ", 0"}}));
    Func("Light.SetShadowUpdateFrequency", {light, 250});
    EXPECT_EQ(OpAs<int>("Light.GetShadowUpdateFrequency", {light}), 250);
}

// The recorder is the renderer's own front end: what a light reads back
// before anything is set is the front end's declared LightDefaults, for
// every kind and for a number that is no live light, so the suites cannot
// see defaults the shipped renderer does not have.
void ExpectFrontEndDefaults(int inst, const std::string& what) {
    using B = BridgeTest;
    // Expected values come from the front end's own struct and not from literals, so a changed
    // default needs no edit here.
    const r3d::LightParams& d = r3d::LightDefaults;
    const std::pair<const char*, float> floats[] = {
        {"Light.GetEnergy", d.energy},           {"Light.GetSpecular", d.specular},
        {"Light.GetRange", d.range},             {"Light.GetAttenuation", d.attenuation},
        {"Light.GetInnerCutoff", d.innerCutOff}, {"Light.GetOuterCutoff", d.outerCutOff},
        {"Light.GetSoftness", d.softness},       {"Light.GetDepthBias", d.depthBias},
        {"Light.GetSlopeBias", d.slopeBias},
    };
    for (const auto& [get, expected] : floats) EXPECT_EQ(B::OpAs<float>(get, {inst}), expected) << what << " " << get;
    EXPECT_EQ(B::OpAs<bool>("Light.IsActive", {inst}), d.active) << what;
    EXPECT_EQ(B::OpAs<bool>("Light.IsShadowEnabled", {inst}), d.shadow) << what;
    EXPECT_EQ(B::OpAs<int>("Light.GetColor", {inst}), ColorToInt(d.color)) << what;
    EXPECT_EQ(B::OpAs<Floats>("Light.GetPosition", {inst}), (Floats{d.position.x, d.position.y, d.position.z}))
        << what;
    EXPECT_EQ(B::OpAs<Floats>("Light.GetDirection", {inst}), (Floats{d.direction.x, d.direction.y, d.direction.z}))
        << what;
    EXPECT_EQ(B::OpAs<int>("Light.GetShadowUpdateFrequency", {inst}), d.updateFrequency) << what;
    // Compared as the renderer's own value, without the words the mode entry returns.
    EXPECT_EQ(R3D_GetShadowUpdateMode(B::LightId(inst)), d.updateMode) << what;
}

TEST_F(LightEntries, DefaultsReadThroughTheRecorderAreTheFrontEnds) {
    for (const char* kind : {"Global", "Spot", "Point"}) ExpectFrontEndDefaults(New("Light", kind), kind);
    Instances[light].Variables["Value"] = 999;  // no such light in the renderer
    // Writing to a number that is no light must leave no trace: the check that follows expects the
    // default depth bias again, not 3.
    Func("Light.SetDepthBias", {light, 3.0f});
    ExpectFrontEndDefaults(light, "unknown number");
    EXPECT_EQ(R3D_GetLightType(999), r3d::NoLightType);
}

TEST_F(LightEntries, UnknownRendererNumbersReadAsNull) {
    Instances[light].Variables["Value"] = 999;  // no such light in the renderer
    EXPECT_EQ(OpAs<std::string>("Light.GetType", {light}), "null");
}

TEST_F(LightEntries, NonLightsThrowBadAnyCastWithoutReachingTheRenderer) {
    // The Model below is made from this name, so it is loaded first; the log is cleared only after
    // both.
    LoadModel("base");
    int frame = New("CFrame");
    int model = New("Model", "base");
    R3DRecorder::ClearCalls();

    // First way to fail: "Value" exists but holds a CFrame, so the cast to a light number throws.
    // The two checks after it show the frame is unchanged and gained no key.
    EXPECT_THROW(Op("Light.GetEnergy", {frame}), std::bad_any_cast);
    EXPECT_NE(std::any_cast<CFrame>(&Instances[frame].Variables["Value"]), nullptr);
    EXPECT_EQ(Instances[frame].Variables.size(), 1u);

    // Second way: a Model has no "Value", so the lookup adds an empty one under that key and
    // casting it throws.
    EXPECT_THROW(Op("Light.GetEnergy", {model}), std::bad_any_cast);
    ASSERT_TRUE(Instances[model].Variables.contains("Value"));
    EXPECT_FALSE(Instances[model].Variables["Value"].has_value());

    // Third way: nothing is registered as 600, so the lookup leaves a blank instance behind before
    // the cast throws.
    EXPECT_THROW(Op("Light.IsActive", {600}), std::bad_any_cast);
    ASSERT_TRUE(Instances.contains(600));
    EXPECT_TRUE(Instances[600].Name.empty());
    EXPECT_TRUE(R3DRecorder::Calls().empty());
}

TEST_F(LightEntries, ValueOfTheWrongKindThrowsBeforeTheLookup) {
    size_t before = Instances.size();
    // Instance 700 does not exist. Had the lookup run before the argument's cast, a blank would
    // have been added and the size would differ.
    EXPECT_THROW(Func("Light.SetEnergy", {700, 1.0}), std::bad_any_cast) << "a double is no float";
    // any_cast wants the exact type and converts nothing: a long is refused where an int is
    // expected, as is the unsigned colour below.
    EXPECT_THROW(Func("Light.SetShadowUpdateFrequency", {700, 16L}), std::bad_any_cast);
    EXPECT_THROW(Func("Light.SetColor", {700, 0xFFu}), std::bad_any_cast);
    EXPECT_EQ(Instances.size(), before);
    // The same refusal on a real light, where the lookup would have succeeded; still nothing is
    // forwarded.
    EXPECT_THROW(Func("Light.SetEnergy", {light, 1.0}), std::bad_any_cast);
    EXPECT_TRUE(R3DRecorder::Calls().empty());
}

}  // namespace
