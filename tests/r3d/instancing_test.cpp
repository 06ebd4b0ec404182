// Instance buffers: copies land where their position, rotation and scale
// put them, take their instance colour, and the drawn count is respected.
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class InstancingTest : public RendererTest {
protected:
    // Lit from above so colours read clearly.
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped()) return;
        Sun();
    }

    Picture Empty() { return Render(camera_, {}); }
    static bool SameAs(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) < 4 && std::abs(a.g - b.g) < 4 && std::abs(a.b - b.b) < 4;
    }
    Rgb At(const Picture& p, Vector3 world) const {
        Vector2 s = Project(camera_, world);
        return p.Around((int)s.x, (int)s.y, 2);
    }

    Camera3D camera_ = TestCamera();
};

struct ColorCase {
    Color color;
    int channel;  // 0 red, 1 green, 2 blue: the one that must dominate
};

class InstanceColorTest : public InstancingTest,
                          public testing::WithParamInterface<ColorCase> {};

// Off-centre on purpose: a wrong field of view or aspect moves it elsewhere.
TEST_P(InstanceColorTest, CopyShowsItsColourWhereItStandsAndNothingElsewhere) {
    const Vector3 where{2.5f, 0.5f, 1.5f};
    R3D_InstanceBuffer buffer = Buffer(1);
    Picture empty = Empty();
    Picture p = RenderCopies(camera_, cube_, buffer, {{where, {0, 0, 0, 1}, {1, 1, 1}, GetParam().color}});
    Rgb c = At(p, where);
    float ch[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        if (k == GetParam().channel) continue;
        EXPECT_GT(ch[GetParam().channel], ch[k] + 60) << "channel " << k;
    }
    for (Vector3 away : {Vector3{-2.5f, 0.5f, 1.5f}, Vector3{0, 3, 0}, Vector3{2.5f, 0.5f, -3.0f}})
        EXPECT_TRUE(SameAs(At(p, away), At(empty, away))) << away.x << " " << away.y << " " << away.z;
}

INSTANTIATE_TEST_SUITE_P(Colours, InstanceColorTest,
                         testing::Values(ColorCase{{255, 0, 0, 255}, 0}, ColorCase{{0, 255, 0, 255}, 1},
                                         ColorCase{{0, 0, 255, 255}, 2}));

struct CountCase {
    int count;
    bool shown[3];
};

class DrawCountTest : public InstancingTest, public testing::WithParamInterface<CountCase> {};

// Three copies in a buffer of capacity 3; counts outside [0, 3] are clamped.
TEST_P(DrawCountTest, DrawsTheFirstCountCopies) {
    const Vector3 spots[3] = {{-3, 0.5f, 0}, {0, 0.5f, 0}, {3, 0.5f, 0}};
    R3D_InstanceBuffer buffer = Buffer(3);
    Picture empty = Empty();
    BeginDrawing();
    R3D_Begin(camera_);
    Fill(buffer, {{spots[0], {0, 0, 0, 1}, {1, 1, 1}, RED},
                  {spots[1], {0, 0, 0, 1}, {1, 1, 1}, RED},
                  {spots[2], {0, 0, 0, 1}, {1, 1, 1}, RED}});
    R3D_DrawModelInstanced(cube_, buffer, GetParam().count);
    R3D_End();
    Picture p = Picture::Read();
    EndDrawing();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(!SameAs(At(p, spots[i]), At(empty, spots[i])), GetParam().shown[i]) << "copy " << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, DrawCountTest,
                         testing::Values(CountCase{0, {false, false, false}},
                                         CountCase{2, {true, true, false}},
                                         CountCase{3, {true, true, true}},
                                         CountCase{7, {true, true, true}},
                                         CountCase{-1, {false, false, false}}));

// The copy covers its projected extent and no more, for narrow and wide
// vertical fields of view (degrees).
TEST_F(InstancingTest, CopyCoversWhereTheCameraProjectsIt) {
    R3D_InstanceBuffer buffer = Buffer(1);
    const Vector3 at{2.5f, 0.5f, 1.0f};
    for (float fovy : {30.0f, 70.0f}) {
        camera_ = TestCamera(fovy);
        Picture empty = Empty();
        Picture p = RenderCopies(camera_, cube_, buffer, {{at, {0, 0, 0, 1}, {1, 1, 1}, RED}});
        for (float dx : {-0.4f, 0.4f}) {
            Vector3 in{at.x + dx, at.y, at.z};
            EXPECT_FALSE(SameAs(At(p, in), At(empty, in))) << "fovy " << fovy << " inside " << dx;
        }
        for (float dx : {-0.85f, 0.85f}) {
            Vector3 out{at.x + dx, at.y, at.z};
            EXPECT_TRUE(SameAs(At(p, out), At(empty, out))) << "fovy " << fovy << " outside " << dx;
        }
    }
}

TEST_F(InstancingTest, ZeroScaleDrawsNothingWhileItsNeighbourShows) {
    R3D_InstanceBuffer buffer = Buffer(2);
    Picture empty = Empty();
    Picture p = RenderCopies(camera_, cube_, buffer,
                             {{{-2, 0.5f, 0}, {0, 0, 0, 1}, {0, 0, 0}, RED},
                              {{2, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}});
    EXPECT_TRUE(SameAs(At(p, {-2, 0.5f, 0}), At(empty, {-2, 0.5f, 0})));
    EXPECT_FALSE(SameAs(At(p, {2, 0.5f, 0}), At(empty, {2, 0.5f, 0})));
}

// A bar 4 long in x, turned a quarter about y, then moved up: it must lie
// along z. Rotating before scaling would leave it along x.
TEST_F(InstancingTest, CopiesAreScaledThenRotatedThenMoved) {
    R3D_InstanceBuffer buffer = Buffer(1);
    Quaternion quarter = QuaternionFromEuler(0.0f, PI / 2, 0.0f);
    Picture empty = Empty();
    Picture p = RenderCopies(camera_, cube_, buffer, {{{0, 1, 0}, quarter, {4, 0.3f, 0.3f}, RED}});
    for (Vector3 on : {Vector3{0, 1, 1.6f}, Vector3{0, 1, -1.6f}})
        EXPECT_FALSE(SameAs(At(p, on), At(empty, on))) << on.z;
    for (Vector3 off : {Vector3{1.6f, 1, 0}, Vector3{-1.6f, 1, 0}})
        EXPECT_TRUE(SameAs(At(p, off), At(empty, off))) << off.x;
}

TEST_F(InstancingTest, NewValuesEachFrameMoveTheCopy) {
    R3D_InstanceBuffer buffer = Buffer(1);
    Picture empty = Empty();
    RenderCopies(camera_, cube_, buffer, {{{-2, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}});
    Picture p = RenderCopies(camera_, cube_, buffer, {{{2, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}});
    EXPECT_TRUE(SameAs(At(p, {-2, 0.5f, 0}), At(empty, {-2, 0.5f, 0})));
    EXPECT_FALSE(SameAs(At(p, {2, 0.5f, 0}), At(empty, {2, 0.5f, 0})));
}

// Only what a frame draws is uploaded; a later frame drawing more, without
// new data, must still find the rest of what was written.
TEST_F(InstancingTest, ALargerCountLaterDrawsWhatWasWrittenBefore) {
    R3D_InstanceBuffer buffer = Buffer(2);
    Picture empty = Empty();
    BeginDrawing();
    R3D_Begin(camera_);
    Fill(buffer, {{{-2, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}, {{2, 0.5f, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}});
    R3D_DrawModelInstanced(cube_, buffer, 1);
    R3D_End();
    EndDrawing();
    Picture p = Render(camera_, {{cube_, buffer, 2}});
    EXPECT_FALSE(SameAs(At(p, {-2, 0.5f, 0}), At(empty, {-2, 0.5f, 0})));
    EXPECT_FALSE(SameAs(At(p, {2, 0.5f, 0}), At(empty, {2, 0.5f, 0})));
}

// A buffer with positions only: the other attributes read as no rotation,
// unit scale and white.
TEST_F(InstancingTest, MissingAttributesTakeNeutralValues) {
    R3D_InstanceBuffer buffer = Buffer(1, 1);
    EXPECT_EQ(R3D_MapInstances(buffer, 8), nullptr);
    Picture empty = Empty();
    Picture p = RenderCopies(camera_, cube_, buffer, {{{1, 0.5f, 0}}});
    Rgb c = At(p, {1, 0.5f, 0});
    EXPECT_GT(c.Sum(), 300.0f);                 // lit white, not black
    EXPECT_LT(std::abs(c.r - c.b), 40.0f);      // grey, not tinted
    EXPECT_FALSE(SameAs(At(p, {1.4f, 0.5f, 0}), At(empty, {1.4f, 0.5f, 0})));  // unit size
    EXPECT_TRUE(SameAs(At(p, {1.8f, 0.5f, 0}), At(empty, {1.8f, 0.5f, 0})));
}

TEST_F(InstancingTest, UnloadedBufferIsIgnoredAndItsSerialNotReused) {
    R3D_InstanceBuffer old = R3D_LoadInstanceBuffer(4, 15);
    ASSERT_NE(R3D_MapInstances(old, 1), nullptr);
    R3D_UnloadInstanceBuffer(old);
    R3D_InstanceBuffer fresh = Buffer(4);
    EXPECT_NE(fresh.buffers[4], old.buffers[4]);
    EXPECT_EQ(R3D_MapInstances(old, 1), nullptr);
    R3D_UnmapInstances(old, 15);
    Picture empty = Empty();
    Picture p = Render(camera_, {{cube_, old, 4}});
    EXPECT_TRUE(SameAs(At(p, {0, 0.5f, 0}), At(empty, {0, 0.5f, 0})));
    EXPECT_EQ(fresh.capacity, 4);
}

}  // namespace
}  // namespace r3dtest
