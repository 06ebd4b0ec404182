// The frame: a sky over the whole window, the GL state left for overlay
// drawing, and the picture filling the window whatever the resolution.
#include <epoxy/gl.h>

#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class FrameTest : public RendererTest {
protected:
    // Fills the window with magenta first, so anything the frame does not
    // cover shows.
    Picture OverMagenta(const Camera3D& camera, const std::vector<Draw>& draws) {
        BeginDrawing();
        glViewport(0, 0, GetRenderWidth(), GetRenderHeight());
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        R3D_Begin(camera);
        for (const Draw& d : draws) R3D_DrawModelInstanced(d.model, d.buffer, d.count);
        R3D_End();
        Picture p = Picture::Read();
        EndDrawing();
        return p;
    }
    static int MagentaPixels(const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; y += 7)
            for (int x = 0; x < p.width; x += 7) {
                Rgb c = p.At(x, y);
                if (c.r > 200 && c.g < 60 && c.b > 200) ++n;
            }
        return n;
    }
};

// Looking level: blue overhead, paler at the horizon, darker ground below.
TEST_F(FrameTest, AnEmptyFrameIsASkyOverTheWholeWindow) {
    Camera3D level{{0, 1, 0}, {0, 1, 10}, {0, 1, 0}, 60.0f, CAMERA_PERSPECTIVE};
    Picture p = OverMagenta(level, {});
    EXPECT_EQ(MagentaPixels(p), 0);
    Rgb top = p.Around(Width / 2, 5), horizon = p.Around(Width / 2, Height / 2 - 4),
        ground = p.Around(Width / 2, Height - 5);
    EXPECT_GT(top.b, top.r + 30);
    EXPECT_GT(horizon.Sum(), top.Sum());
    EXPECT_GT(horizon.Sum(), ground.Sum() + 60);
}

TEST_F(FrameTest, LeavesStateOverlayDrawingCanUse) {
    R3D_InstanceBuffer b = Buffer(1);
    RenderCopies(TestCamera(), cube_, b, {{{0, 0.5f, 0}}});
    BeginDrawing();
    R3D_Begin(TestCamera());
    R3D_DrawModelInstanced(cube_, b, 1);
    R3D_End();
    GLint framebuffer = -1, program = -1, vao = -1, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(vao, 0);
    EXPECT_EQ(viewport[2], GetRenderWidth());
    EXPECT_EQ(viewport[3], GetRenderHeight());
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EndDrawing();
}

// Rendered below the window's size, the picture is scaled onto the whole
// window: nothing uncovered, and the cube where it would be at full size,
// also after the resolution changes again.
TEST_F(FrameTest, ALowerResolutionStillFillsTheWindow) {
    Sun();
    R3D_InstanceBuffer b = Buffer(1);
    const Vector3 spots[2] = {{2.5f, 0.5f, 1.5f}, {-2.5f, 0.5f, 1.5f}};
    for (int k = 0; k < 2; ++k) {
        int divisor = k == 0 ? 2 : 4;
        ASSERT_TRUE(R3D_Init(Width / divisor, Height / divisor));
        Fill(b, {{spots[k], {0, 0, 0, 1}, {1, 1, 1}, RED}});
        Picture p = OverMagenta(TestCamera(), {{cube_, b, 1}});
        EXPECT_EQ(MagentaPixels(p), 0) << "1/" << divisor;
        Vector2 here = Project(TestCamera(), spots[k]), there = Project(TestCamera(), spots[1 - k]);
        Rgb c = p.Around((int)here.x, (int)here.y, 2), other = p.Around((int)there.x, (int)there.y, 2);
        EXPECT_GT(c.r, c.g + 60) << "1/" << divisor;
        EXPECT_GT(c.r, c.b + 60) << "1/" << divisor;
        EXPECT_LT(other.r, other.g + 30) << "1/" << divisor << ": nothing where the cube is not";
    }
    ASSERT_TRUE(R3D_Init(Width, Height));
}

}  // namespace
}  // namespace r3dtest
