// The renderer's front end under the tests' own back end (test_backend.h),
// which counts what it is told: the draw list's rules, commits, model ids,
// and the moments the front end calls its back end. No GL, no screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "r3d_front.h"
#include "test_backend.h"

namespace {

TEST_F(FrontEnd, TheDrawListKeepsOnlyDrawsOfSomething) {
    R3D_Model model = R3D_LoadModel("cube.obj");
    R3D_Model gone = R3D_LoadModel("cube.obj");
    // Unloading leaves `gone` with an id that was once live, a different case from the empty
    // model's id 0.
    R3D_UnloadModel(gone, true);
    R3D_InstanceBuffer buffer = R3D_LoadInstanceBuffer(4, 15);
    R3D_InstanceBuffer unloaded = R3D_LoadInstanceBuffer(4, 15);
    R3D_UnloadInstanceBuffer(unloaded);
    struct Case {
        const char* what;
        R3D_Model model;
        R3D_InstanceBuffer buffer;
        int count;
        int recorded;  // 0: nothing recorded
    } cases[] = {
        {"within capacity", model, buffer, 3, 3},
        {"over capacity, clamped", model, buffer, 9, 4},
        {"count 0", model, buffer, 0, 0},
        {"negative count", model, buffer, -2, 0},
        {"the empty model", R3D_Model{0}, buffer, 2, 0},
        {"an unloaded model", gone, buffer, 2, 0},
        {"an unloaded buffer", model, unloaded, 2, 0},
    };
    // No case calls R3D_End, so the checks also rely on R3D_Begin emptying the list: the second
    // case expects one draw although the first has just recorded one.
    for (const Case& c : cases) {
        R3D_Begin(Camera3D{});
        R3D_DrawModelInstanced(c.model, c.buffer, c.count);
        if (c.recorded == 0) {
            EXPECT_TRUE(r3d::Frame.draws.empty()) << c.what;
            continue;
        }
        // Stops the test on a wrong size, because the lines below index the first draw.
        ASSERT_EQ(r3d::Frame.draws.size(), 1u) << c.what;
        EXPECT_EQ(r3d::Frame.draws[0].model, model.id) << c.what;
        // A draw refers to its buffer by entry 4; the entries before it include those of the
        // single attributes, such as position at 0 and rotation at 1.
        EXPECT_EQ(r3d::Frame.draws[0].buffer, buffer.buffers[4]) << c.what;
        EXPECT_EQ(r3d::Frame.draws[0].count, c.recorded) << c.what;
    }
}

TEST_F(FrontEnd, EndHandsTheFrameToAnInitialisedBackEndAndEmptiesTheList) {
    R3D_Model model = R3D_LoadModel("cube.obj");
    R3D_InstanceBuffer buffer = R3D_LoadInstanceBuffer(2, 15);
    R3D_Begin(Camera3D{});
    R3D_DrawModelInstanced(model, buffer, 2);
    // The list is emptied even when there is no back end to draw it, so draws made before R3D_Init
    // do not pile up or turn up in a later frame.
    R3D_End();
    EXPECT_EQ(told.frames, 0) << "not initialised: nothing to draw with";
    EXPECT_TRUE(r3d::Frame.draws.empty());

    ASSERT_TRUE(R3D_Init(0, 800));
    EXPECT_EQ(told.inits, 1);
    EXPECT_EQ(r3d::Frame.width, 1) << "the resolution is at least 1 x 1";
    R3D_Begin(Camera3D{});
    R3D_DrawModelInstanced(model, buffer, 2);
    R3D_DrawModelInstanced(model, buffer, 1);
    R3D_End();
    // The list has one entry per frame handed over, holding its number of draws: two here. The
    // frame ended before R3D_Init adds no entry.
    EXPECT_EQ(told.drawsSeen, std::vector<int>{2});
    EXPECT_TRUE(r3d::Frame.draws.empty());
}

// The staging arrays are the caller's; a commit marks what the back end's
// copy no longer matches, for the attributes the buffer holds.
TEST_F(FrontEnd, UnmapCommitsOnlyHeldAttributesNamed) {
    // Only two of the four attributes are held, so the checks below can tell an attribute that is
    // missing from one that was merely not committed.
    R3D_InstanceBuffer buffer = R3D_LoadInstanceBuffer(3, R3D_INSTANCE_POSITION | R3D_INSTANCE_COLOR);
    EXPECT_EQ(buffer.buffers[0], 100u);
    EXPECT_EQ(buffer.buffers[1], 0u) << "rotation is not held";
    EXPECT_EQ(R3D_MapInstances(buffer, R3D_INSTANCE_ROTATION), nullptr);
    // Mapping takes one attribute at a time: naming two gives null even though the buffer holds
    // both.
    EXPECT_EQ(R3D_MapInstances(buffer, R3D_INSTANCE_POSITION | R3D_INSTANCE_COLOR), nullptr);
    auto* positions = static_cast<Vector3*>(R3D_MapInstances(buffer, R3D_INSTANCE_POSITION));
    ASSERT_NE(positions, nullptr);
    // Index 2 is the last of the three instances, and is read back below through
    // InstanceTransform.
    positions[2] = {1, 2, 3};

    r3d::InstanceBufferData* data = r3d::FindInstanceBuffer(buffer);
    ASSERT_NE(data, nullptr);
    // Any value but 0 would do: a commit sets the entry to 0, so what still reads 3 was left
    // alone.
    for (int& n : data->inSync) n = 3;  // as a back end leaves it after copying
    // The mask names position, rotation and scale. Rotation and scale are not held, and colour is
    // held but not named, so position is the one attribute to commit.
    R3D_UnmapInstances(buffer, 15 & ~R3D_INSTANCE_COLOR);
    EXPECT_EQ(data->inSync[0], 0) << "position committed";
    EXPECT_EQ(data->inSync[3], 3) << "colour not named";
    Vector3 p;
    Quaternion r;
    Vector3 s;
    r3d::InstanceTransform(*data, 2, p, r, s);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(r.w, 1.0f) << "a rotation not held reads as none";
    EXPECT_EQ(s.x, 1.0f) << "a scale not held reads as 1";
}

TEST_F(FrontEnd, AFailedLoadIsTheEmptyModelAndIdsAreNotReused) {
    R3D_Model a = R3D_LoadModel("cube.obj");
    EXPECT_EQ(R3D_LoadModel("missing.obj").id, 0u);
    R3D_UnloadModel(a, true);
    // The second unload finds no live model and must not reach the back end, which is why `a.id`
    // is expected once.
    R3D_UnloadModel(a, true);
    R3D_Model b = R3D_LoadModel("cube.obj");
    EXPECT_NE(b.id, 0u);
    // A handle kept after its unload can therefore not reach a model loaded later.
    EXPECT_NE(b.id, a.id);
    EXPECT_EQ(told.unloaded, std::vector<unsigned int>{a.id}) << "once, for a live model only";
}

// A shadow map is given up once: when shadows go off, or with its light.
TEST_F(FrontEnd, TheBackEndIsToldOnceOfEachRelease) {
    // Four calls that could release a map give one release: the second disable finds shadows
    // already off, and `plain` never had them on.
    R3D_Light shadowed = R3D_CreateLight(R3D_LIGHT_SPOT);
    R3D_Light plain = R3D_CreateLight(R3D_LIGHT_DIR);
    R3D_EnableShadow(shadowed);
    R3D_DisableShadow(shadowed);
    R3D_DisableShadow(shadowed);
    R3D_DisableShadow(plain);
    EXPECT_EQ(told.releasedMaps, std::vector<R3D_Light>{shadowed});
    // Turning shadows on again makes a new map to give up, so the same light is listed a second
    // time. Destroying it again adds nothing.
    R3D_EnableShadow(shadowed);
    R3D_DestroyLight(shadowed);
    R3D_DestroyLight(shadowed);
    EXPECT_EQ(told.releasedMaps, (std::vector<R3D_Light>{shadowed, shadowed}));

    // The returned handles are dropped, so the reset has to find both buffers in the front end's
    // own tables to release their storage.
    R3D_LoadInstanceBuffer(1, 15);
    R3D_LoadInstanceBuffer(1, 15);
    R3D_Model model = R3D_LoadModel("cube.obj");
    r3d::ResetFrontEnd();
    EXPECT_EQ(told.releasedStorages, 2);
    EXPECT_EQ(told.unloaded, std::vector<unsigned int>{model.id});
    EXPECT_TRUE(r3d::Lights.empty());
    EXPECT_EQ(R3D_CreateLight(R3D_LIGHT_OMNI), 1) << "ids restart after a reset";
}

TEST_F(FrontEnd, OnlyTheThreeKindsMakeLights) {
    // A refused type must add nothing to the table; the final count of 3 would show it if one did.
    for (int type : {-1, 3, 7}) {
        EXPECT_EQ(R3D_CreateLight(static_cast<R3D_LightType>(type)), r3d::NoLight) << type;
        EXPECT_EQ(r3d::FindLightKind(type), nullptr) << type;
    }
    for (R3D_LightType type : {R3D_LIGHT_DIR, R3D_LIGHT_SPOT, R3D_LIGHT_OMNI}) {
        ASSERT_NE(r3d::FindLightKind(type), nullptr) << type;
        EXPECT_EQ(r3d::FindLightKind(type)->type, type);
        EXPECT_EQ(R3D_GetLightType(R3D_CreateLight(type)), type);
    }
    EXPECT_EQ(r3d::Lights.size(), 3u);
}

}  // namespace
