// The Model.* entries and the model-asset entries LoadModel / UnloadModel.
#include <typeinfo>

#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;
using ModelEntries = BridgeTest;
using R3DRecorder::Call;

// Calls the Model entries and LoadModel / UnloadModel by name, then checks the values read back,
// the state in World::Buffers and what the next Draw hands to the renderer. A name is loaded
// first, and a Model made from it takes a slot in that name's buffer. Setters change the
// instance's variables, and Draw picks them up later. SetModel gives the Model new variables and a
// new slot. The last tests show that a failed cast keeps existing values, though the lookup before
// it may leave a blank instance.
constexpr int OpaqueRed = static_cast<int>(0xFF0000FFu);

TEST_F(ModelEntries, LoadModelLoadsTheFileThenMakesABufferOfThatCapacity) {
    Func("LoadModel", {"base"s, "base.fbx"s, 256});
    EXPECT_EQ(R3DRecorder::Calls(), (std::vector<Call>{{"R3D_LoadModel", "base.fbx"},
                                                       {"R3D_LoadInstanceBuffer", "256, 15"}}));
    // Buffers are addressed by index below; the first load of a test has index 0.
    ASSERT_TRUE(World::Buffers::Names.contains("base"));
    unsigned int model = World::Buffers::Models.at(0).id;
    EXPECT_EQ(R3DRecorder::ModelPath(model), "base.fbx");
    EXPECT_EQ(World::Buffers::Buffers.at(0).capacity, 256);
}

TEST_F(ModelEntries, NewModelReadsBackZeroScaleBlankColourAndItsBuffer) {
    LoadModel("base");
    int model = New("Model", "base");
    EXPECT_EQ(OpAs<Floats>("Model.GetScale", {model}), (Floats{0, 0, 0}));
    // All four channels are zero, alpha included, until SetColor is called.
    EXPECT_EQ(OpAs<int>("Model.GetColor", {model}), 0);
    EXPECT_EQ(OpAs<std::string>("Model.GetModel", {model}), "base");
}

TEST_F(ModelEntries, SettersWriteInPlaceAndTheNextFrameDrawsThem) {
    LoadModel("base");
    int model = New("Model", "base");
    // Only three elements are used, so the 9 is dropped.
    Func("Model.SetScale", {model, Floats{2, 2, 2, 9}});
    Func("Model.SetColor", {model, OpaqueRed});
    EXPECT_EQ(OpAs<Floats>("Model.GetScale", {model}), (Floats{2, 2, 2}));
    EXPECT_EQ(OpAs<int>("Model.GetColor", {model}), OpaqueRed);

    World::Buffers::Draw();
    const auto& draw = R3DRecorder::Draws().at(0);
    ASSERT_EQ(draw.count, 1);
    EXPECT_EQ(draw.scales[0].y, 2.0f);
    EXPECT_EQ((std::vector<int>{draw.colors[0].r, draw.colors[0].g, draw.colors[0].b, draw.colors[0].a}),
              (std::vector<int>{255, 0, 0, 255}));

    // All bits set, which is opaque white. It must come back as -1 and not be taken for an error.
    Func("Model.SetColor", {model, -1});
    EXPECT_EQ(OpAs<int>("Model.GetColor", {model}), -1);
}

TEST_F(ModelEntries, SetModelMovesToTheOtherBufferWithFreshVariables) {
    LoadModel("base");
    LoadModel("tree");
    int model = New("Model", "base");
    // Taken before the move on purpose: the handle must keep working after SetModel has replaced
    // the variables.
    std::any* frame = Handle(model, "CFrame");
    Func("Model.SetScale", {model, Floats{3, 3, 3}});
    // Moves the old frame off the origin, so the zeros read after SetModel can only come from a
    // new one.
    Func("CFrame.MoveTo", {frame, Floats{1, 1, 1}});

    Func("Model.SetModel", {model, "tree"s});
    EXPECT_EQ(OpAs<std::string>("Model.GetModel", {model}), "tree");
    EXPECT_EQ(OpAs<Floats>("Model.GetScale", {model}), (Floats{0, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("CFrame.Position", {frame}), (Floats{0, 0, 0})) << "the old handle reaches the new frame";
    EXPECT_EQ(std::any_cast<int>(Instances[model].Variables["Buffer Index"]), 1);
    EXPECT_TRUE(World::Buffers::Positions.at(0).empty());

    // The new slot reads the new variables.
    Func("CFrame.MoveTo", {frame, Floats{7, 0, 0}});
    World::Buffers::Draw();
    for (const auto& draw : R3DRecorder::Draws()) {
        // Draws are matched by model id, so the test does not depend on their order. The emptied
        // buffer may still be drawn, but with a count of 0.
        if (draw.model == World::Buffers::Models.at(1).id) {
            ASSERT_EQ(draw.count, 1);
            EXPECT_EQ(draw.positions[0].x, 7.0f);
        } else {
            EXPECT_EQ(draw.count, 0);
        }
    }
}

TEST_F(ModelEntries, SetModelToItsOwnBufferRemapsWithANewSlot) {
    LoadModel("base");
    int model = New("Model", "base");
    Func("Model.SetModel", {model, "base"s});
    // Index 1 while the buffer holds one position: the old slot was removed and its index not
    // reused, so the index is no offset into the buffer.
    EXPECT_EQ(std::any_cast<int>(Instances[model].Variables["Buffer Index"]), 1);
    EXPECT_EQ(World::Buffers::Positions.at(0).size(), 1u);
}

TEST_F(ModelEntries, UnloadThenLoadGivesAnEmptyBuffer) {
    LoadModel("base");
    int model = New("Model", "base");
    Func("UnloadModel", {"base"s});
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_UnloadModel").size(), 1u);
    EXPECT_EQ(OpAs<std::string>("Model.GetModel", {model}), "base") << "the variables stay";

    LoadModel("base");
    World::Buffers::Draw();
    // One draw means the unloaded buffer is gone. Its count of 0 means the surviving Model is not
    // attached again just because the name matches.
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    EXPECT_EQ(R3DRecorder::Draws()[0].count, 0);
}

TEST_F(ModelEntries, GettersOnSomethingElseThanAModelThrowAndLeaveTheLookupsBehind) {
    int frame = New("CFrame");
    EXPECT_THROW(Op("Model.GetScale", {frame}), std::bad_any_cast);
    EXPECT_THROW(Op("Model.GetColor", {frame}), std::bad_any_cast);
    EXPECT_THROW(Op("Model.GetModel", {frame}), std::bad_any_cast);
    EXPECT_THROW(Func("Model.SetModel", {frame, "base"s}), std::bad_any_cast);
    EXPECT_THROW(Op("Model.GetScale", {40}), std::bad_any_cast);
    EXPECT_TRUE(Instances.contains(40));
    // This lookup would itself add a missing key, so it proves only that no value is there.
    EXPECT_FALSE(Instances[40].Variables["Scale"].has_value());
}

// Setters on an instance whose variable is missing or holds another kind:
// the write never happens and the value that is there stays.
TEST_F(ModelEntries, SettersOnSomethingElseThanAModelThrowAndWriteNothing) {
    int frame = New("CFrame");
    int light = New("Light", "Point");
    Instances[frame].Variables["Scale"] = 5;         // another kind under the key
    Instances[light].Variables["Color"] = "white"s;
    int light_id = LightId(light);

    // Covers both failures for each setter: frame has a wrong "Scale" and no "Color", light a
    // wrong "Color" and no "Scale", and 300 is not registered at all.
    for (int id : {frame, light, 300}) {
        EXPECT_THROW(Func("Model.SetScale", {id, Floats{1, 2, 3}}), std::bad_any_cast) << id;
        EXPECT_THROW(Func("Model.SetColor", {id, -1}), std::bad_any_cast) << id;
    }
    EXPECT_EQ(std::any_cast<int>(Instances[frame].Variables["Scale"]), 5);
    EXPECT_EQ(std::any_cast<std::string>(Instances[light].Variables["Color"]), "white");
    // The refused colour of -1 must not have reached the light's "Value" either.
    EXPECT_EQ(LightId(light), light_id);
    EXPECT_NE(std::any_cast<CFrame>(&Instances[frame].Variables["Value"]), nullptr);
    EXPECT_FALSE(Instances[300].Variables["Scale"].has_value());
}

TEST_F(ModelEntries, WrongKindsOfValuesThrowBeforeAnyWrite) {
    LoadModel("base");
    int model = New("Model", "base");
    // Passes the element count, a size_t, in place of the vector.
    EXPECT_THROW(Func("Model.SetScale", {model, Floats{1, 2, 3}.size()}), std::bad_any_cast);
    EXPECT_THROW(Func("Model.SetColor", {model, 0xFFu}), std::bad_any_cast);
    // The capacity must be an int. The cast fails before the file is loaded, which the count of
    // one load at the end confirms.
    EXPECT_THROW(Func("LoadModel", {"x"s, "x.fbx"s, 4.0f}), std::bad_any_cast);
    EXPECT_EQ(OpAs<Floats>("Model.GetScale", {model}), (Floats{0, 0, 0}));
    EXPECT_EQ(OpAs<int>("Model.GetColor", {model}), 0);
    EXPECT_EQ(R3DRecorder::CallsNamed("R3D_LoadModel").size(), 1u) << "only the test's own load";
}

}  // namespace
