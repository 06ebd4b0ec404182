// A Model's emission and shadow casting (entries beside the 95): read back,
// sent with the slot's values once set, gone with the slot, and bad
// strengths refused.
#include <fmt/format.h>

#include <limits>

#include "bridge_fixture.h"

namespace {

using R3DRecorder::Call;

// The scene with the entries beside the 95 too, as a module built with the
// client API has them.
class ModelLookEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        World::RegisterExtraEntries();
    }
};

constexpr int Orange = static_cast<int>(0xFF8000FFu);

TEST_F(ModelLookEntries, ANewModelGivesOffNothingAndCastsAndItsFramesSendNoLooks) {
    LoadModel("base");
    int model = New("Model", "base");
    EXPECT_EQ(OpAs<int>("Model.GetEmissionColor", {model}), 0);
    EXPECT_EQ(OpAs<float>("Model.GetEmissionStrength", {model}), 0.0f);
    EXPECT_TRUE(OpAs<bool>("Model.GetCastShadow", {model}));

    R3DRecorder::ClearCalls();
    World::Buffers::Draw();
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_MapInstances").size(), 4u) << "only the four attributes";
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_UnmapInstances"),
              (std::vector<Call>{{"R3D_UnmapInstances", "{1, cap 8}, 15"}}));
}

TEST_F(ModelLookEntries, SetLooksReadBackAndReachTheNextFrameForTheirModelOnly) {
    LoadModel("base");
    int plain = New("Model", "base");
    int orb = New("Model", "base");
    Func("Model.SetEmission", {orb, Orange, 2.5f});
    Func("Model.SetCastShadow", {orb, false});
    EXPECT_EQ(OpAs<int>("Model.GetEmissionColor", {orb}), Orange);
    EXPECT_EQ(OpAs<float>("Model.GetEmissionStrength", {orb}), 2.5f);
    EXPECT_FALSE(OpAs<bool>("Model.GetCastShadow", {orb}));
    EXPECT_TRUE(OpAs<bool>("Model.GetCastShadow", {plain}));

    World::Buffers::Draw();
    const auto& draw = R3DRecorder::Draws().at(0);
    ASSERT_EQ(draw.count, 2);
    ASSERT_EQ(draw.emissions.size(), 2u);
    ASSERT_EQ(draw.casts.size(), 2u);
    // The orb's element is the one that glows; it alone casts no shadow.
    int o = draw.emissions[0].w != 0.0f ? 0 : 1;
    EXPECT_EQ(draw.emissions[o].w, 2.5f);
    EXPECT_EQ(draw.emissions[o].x, 1.0f);
    EXPECT_NEAR(draw.emissions[o].y, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(draw.emissions[o].z, 0.0f);
    EXPECT_EQ(draw.casts[o], 0);
    EXPECT_EQ(draw.emissions[1 - o].w, 0.0f);
    EXPECT_EQ(draw.casts[1 - o], 1);
}

// SetModel gives the Model a new slot, which starts from the default look.
TEST_F(ModelLookEntries, LooksGoWithTheSlot) {
    LoadModel("base");
    LoadModel("tree");
    int model = New("Model", "base");
    Func("Model.SetEmission", {model, Orange, 1.0f});
    Func("Model.SetCastShadow", {model, false});
    Func("Model.SetModel", {model, std::string("tree")});
    EXPECT_EQ(OpAs<float>("Model.GetEmissionStrength", {model}), 0.0f);
    EXPECT_TRUE(OpAs<bool>("Model.GetCastShadow", {model}));
    EXPECT_TRUE(World::Buffers::Looks.empty());
}

class BadStrength : public ModelLookEntries, public testing::WithParamInterface<float> {};

TEST_P(BadStrength, IsRefusedAsAnArgumentErrorAndChangesNothing) {
    LoadModel("base");
    int model = New("Model", "base");
    Func("Model.SetEmission", {model, Orange, 1.0f});
    try {
        Func("Model.SetEmission", {model, -1, GetParam()});
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("Model.SetEmission: argument 3 must be a strength of 0 or more, got {}", GetParam()));
    }
    EXPECT_EQ(OpAs<int>("Model.GetEmissionColor", {model}), Orange);
    EXPECT_EQ(OpAs<float>("Model.GetEmissionStrength", {model}), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Strengths, BadStrength,
                         testing::Values(-1.0f, -1e-30f, std::numeric_limits<float>::quiet_NaN(),
                                         -std::numeric_limits<float>::infinity()));

}  // namespace
