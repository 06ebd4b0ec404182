// Model buffers: slot ids, dense per-frame packing through the stored
// pointers, capacity, removal. What reaches the renderer is read from the
// recording stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "World.h"
#include "r3d_recorder.h"
#include "scene_reset.h"

namespace {

using namespace World::Buffers;
using R3DRecorder::Call;

// The four values one Model owns; a deque keeps their addresses fixed.
struct FakeModel {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Color color;
};

class BuffersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScene(); }

    // Model k gets values that all encode k, so a draw shows which model each
    // element came from and whether its four attributes stayed together.
    int Map(const std::string& buffer, int k) {
        auto v = static_cast<float>(k);
        models.push_back({{v, 0, 0}, {0, 0, v, 1}, {v, v, v}, {static_cast<unsigned char>(k), 0, 0, 255}});
        FakeModel& m = models.back();
        return MapInstance(buffer, &m.position, &m.rotation, &m.scale, &m.color);
    }

    // The model numbers a draw carries, after checking each element's four
    // attributes belong to the same model.
    static std::multiset<int> Drawn(const R3DRecorder::Draw& draw) {
        std::multiset<int> ks;
        for (size_t i = 0; i < draw.positions.size(); ++i) {
            int k = static_cast<int>(draw.positions[i].x);
            EXPECT_EQ(draw.rotations[i].z, draw.positions[i].x) << "element " << i;
            EXPECT_EQ(draw.scales[i].y, draw.positions[i].x) << "element " << i;
            EXPECT_EQ(draw.colors[i].r, k) << "element " << i;
            ks.insert(k);
        }
        return ks;
    }

    std::deque<FakeModel> models;
};

TEST_F(BuffersTest, SlotIdsRunOverAllBuffersAndAreNeverReused) {
    CreateBuffer("a", R3D_Model{1}, 4);
    CreateBuffer("b", R3D_Model{2}, 4);
    EXPECT_EQ(Map("a", 1), 0);
    EXPECT_EQ(Map("b", 2), 1);
    UnmapInstance("a", 0);
    EXPECT_EQ(Map("a", 3), 2);
    EXPECT_EQ(Names.at("a"), 0);
    EXPECT_EQ(Names.at("b"), 1);
}

TEST_F(BuffersTest, CreateLoadsAFullInstanceBufferAndRemoveReleasesBufferAndModel) {
    CreateBuffer("a", R3D_Model{5}, 3);
    ASSERT_EQ(R3DRecorder::CallsNamed("R3D_LoadInstanceBuffer"),
              (std::vector<Call>{{"R3D_LoadInstanceBuffer", "3, 15"}}));
    EXPECT_EQ(Buffers.at(0).capacity, 3);
    Map("a", 1);

    R3DRecorder::ClearCalls();
    RemoveBuffer("a");
    const auto& calls = R3DRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "R3D_UnloadInstanceBuffer");
    EXPECT_EQ(calls[1], (Call{"R3D_UnloadModel", "5, true"}));
    EXPECT_TRUE(Positions.empty());
    EXPECT_TRUE(Rotations.empty());
    EXPECT_TRUE(Scales.empty());
    EXPECT_TRUE(Colors.empty());
    EXPECT_TRUE(Buffers.empty());
    EXPECT_TRUE(Models.empty());
    EXPECT_TRUE(Names.empty());
}

TEST_F(BuffersTest, RecreatedNameGetsANewIdAndNoOldSlots) {
    CreateBuffer("a", R3D_Model{1}, 4);
    Map("a", 1);
    Map("a", 2);
    RemoveBuffer("a");
    CreateBuffer("a", R3D_Model{2}, 4);
    EXPECT_EQ(Names.at("a"), 1);
    EXPECT_EQ(BufferCount, 2);
    EXPECT_TRUE(Positions.at(1).empty());

    Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    EXPECT_EQ(R3DRecorder::Draws()[0].model, 2u);
    EXPECT_EQ(R3DRecorder::Draws()[0].count, 0);
}

TEST_F(BuffersTest, EmptyBufferIsMappedUnmappedAndDrawnWithCountZero) {
    CreateBuffer("a", R3D_Model{7}, 2);  // the recorder's first buffer: handle 1
    R3DRecorder::ClearCalls();
    Draw();
    EXPECT_EQ(R3DRecorder::Calls(), (std::vector<Call>{{"R3D_MapInstances", "{1, cap 2}, 1"},
                                                       {"R3D_MapInstances", "{1, cap 2}, 2"},
                                                       {"R3D_MapInstances", "{1, cap 2}, 4"},
                                                       {"R3D_MapInstances", "{1, cap 2}, 8"},
                                                       {"R3D_UnmapInstances", "{1, cap 2}, 15"},
                                                       {"R3D_DrawModelInstanced", "7, {1, cap 2}, 0"}}));
}

TEST_F(BuffersTest, EachFrameCopiesCurrentValuesThroughTheStoredPointers) {
    CreateBuffer("a", R3D_Model{1}, 4);
    Map("a", 1);
    Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    EXPECT_EQ(R3DRecorder::Draws()[0].positions[0].x, 1.0f);

    // Changed in place, with no call into the buffers.
    models[0].position = {9, 8, 7};
    models[0].rotation = {0.5f, 0.5f, 0.5f, 0.5f};
    models[0].scale = {2, 3, 4};
    models[0].color = {10, 20, 30, 40};
    Draw();
    const auto& frame = R3DRecorder::Draws().at(1);
    ASSERT_EQ(frame.count, 1);
    EXPECT_EQ(frame.positions[0].z, 7.0f);
    EXPECT_EQ(frame.rotations[0].w, 0.5f);
    EXPECT_EQ(frame.scales[0].z, 4.0f);
    EXPECT_EQ(frame.colors[0].a, 40);
}

TEST_F(BuffersTest, UnmappingLeavesNoHole) {
    CreateBuffer("a", R3D_Model{1}, 4);
    CreateBuffer("b", R3D_Model{2}, 4);
    int first = Map("a", 1);
    Map("a", 2);
    Map("b", 5);
    Map("a", 3);
    UnmapInstance("a", first);

    Draw();
    for (const auto& draw : R3DRecorder::Draws()) {
        if (draw.model == 1u) {
            EXPECT_EQ(draw.count, 2);
            EXPECT_EQ(Drawn(draw), (std::multiset<int>{2, 3}));
        } else {
            EXPECT_EQ(draw.count, 1);
            EXPECT_EQ(Drawn(draw), (std::multiset<int>{5}));
        }
    }
    EXPECT_EQ(R3DRecorder::Draws().size(), 2u);
}

// The copy walks the four slot maps side by side; each element must still
// get the four values of one Model after the maps have grown and shrunk, and
// when one map lists its slots in another order (the copy then looks them up).
TEST_F(BuffersTest, ElementsKeepTheirFourValuesTogetherWhateverTheSlotOrder) {
    CreateBuffer("a", R3D_Model{1}, 300);
    std::vector<int> slots;
    for (int k = 1; k <= 240; ++k) slots.push_back(Map("a", k));  // colours hold k < 256
    std::multiset<int> expected;
    for (int k = 1; k <= 240; ++k) {
        if (k % 3 == 0) UnmapInstance("a", slots[k - 1]);
        else expected.insert(k);
    }
    Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    EXPECT_EQ(Drawn(R3DRecorder::Draws()[0]), expected);

    // Rebuilt with far fewer buckets: slots listed in another order.
    int index = Names["a"];
    std::vector<std::pair<int, Vector4*>> entries(Rotations[index].begin(), Rotations[index].end());
    Rotations[index].clear();
    Rotations[index].max_load_factor(16.0f);
    Rotations[index].rehash(16);
    for (const auto& entry : entries) Rotations[index].insert(entry);
    auto keys = [](const auto& map) {
        std::vector<int> out;
        for (const auto& entry : map) out.push_back(entry.first);
        return out;
    };
    ASSERT_NE(keys(Rotations[index]), keys(Positions[index]));
    Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 2u);
    EXPECT_EQ(Drawn(R3DRecorder::Draws()[1]), expected);
    EXPECT_EQ(Rotations[index].size(), Positions[index].size());
}

TEST_F(BuffersTest, CapacityMayBeFilledExactly) {
    CreateBuffer("a", R3D_Model{1}, 3);
    for (int k = 1; k <= 3; ++k) Map("a", k);
    Draw();
    ASSERT_EQ(R3DRecorder::Draws().size(), 1u);
    EXPECT_EQ(R3DRecorder::Draws()[0].count, 3);
    EXPECT_EQ(Drawn(R3DRecorder::Draws()[0]), (std::multiset<int>{1, 2, 3}));
}

}  // namespace
