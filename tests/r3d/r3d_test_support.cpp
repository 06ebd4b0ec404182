/*
 * Starts one window and renderer for the whole test binary, writes the cube models, draws frames
 * and reads them back as pixels. main registers the environment, whose SetUp runs before the first
 * test and leaves its result in a static flag that the fixture's SetUp and TearDown both consult.
 * The fixture records each model, light and buffer made through it, and TearDown releases them.
 * Frames are read between R3D_End and EndDrawing, because the swap may leave the back buffer
 * undefined. Project repeats the camera's mathematics on the CPU, so that a test knows which pixel
 * shows a world point.
 */
#include "r3d_test_support.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "screen_policy.h"

namespace r3dtest {

namespace {

// Opens the window once for the whole binary. Without a display every test
// is skipped (or failed, where a screen is required); with one, a window or
// renderer that cannot start fails every test.
class ScreenEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!testsupport::DisplaySet()) return;
        // Takes effect only for a window created afterwards, so it must precede InitWindow.
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(Width, Height, "r3d tests");
        if (IsWindowReady()) ready = R3D_Init(Width, Height);
    }
    void TearDown() override {
        std::filesystem::remove_all(TempDir());
        if (IsWindowReady()) CloseWindow();
    }
    static bool ready;
};
bool ScreenEnvironment::ready = false;

// OBJ indices count from 1: in the faces below, "4//1" is vertex 4 (-0.5 0.5 -0.5) with normal 1
// (0 0 -1).
const char* const CubeVertices =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "vn 0 0 -1\nvn 0 0 1\nvn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\n";
// Counter-clockwise seen from outside.
const char* const CubeFaces =
    "f 1//1 4//1 3//1 2//1\nf 5//2 6//2 7//2 8//2\nf 1//3 5//3 8//3 4//3\n"
    "f 2//4 3//4 7//4 6//4\nf 1//5 2//5 6//5 5//5\nf 4//6 8//6 7//6 3//6\n";

}  // namespace

Picture Picture::Read() {
    Picture p;
    p.width = GetRenderWidth();
    p.height = GetRenderHeight();
    // The cast widens the product before it can overflow an int; 1280 x 800 takes 4,096,000 bytes.
    p.rgba_.resize((size_t)p.width * p.height * 4);
    // At finds a row from the width alone, so rows must be stored without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba_.data());
    return p;
}

Rgb Picture::At(int x, int y) const {
    // A point outside the picture reads the nearest edge pixel. The picture must not be empty, or
    // the upper bound falls below the lower one.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows are stored bottom-up: at height 800, y = 0 reads stored row 799.
    const unsigned char* px = &rgba_[((size_t)(height - 1 - y) * width + x) * 4];
    return {(float)px[0], (float)px[1], (float)px[2]};
}

Rgb Picture::Around(int x, int y, int r) const {
    Rgb sum{0, 0, 0};
    int n = 0;
    // Samples past an edge repeat the edge pixel, so the divisor stays (2r+1)^2, 49 for r = 3.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            Rgb c = At(x + dx, y + dy);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n};
}

Camera3D TestCamera(float fovy) {
    return {{0.0f, 6.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, fovy, CAMERA_PERSPECTIVE};
}

Vector2 Project(const Camera3D& camera, Vector3 world) {
    Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    Matrix proj = MatrixPerspective(camera.fovy * DEG2RAD, (double)Width / Height, 0.05, 4000.0);
    Matrix vp = MatrixMultiply(view, proj);
    float x = vp.m0 * world.x + vp.m4 * world.y + vp.m8 * world.z + vp.m12;
    float y = vp.m1 * world.x + vp.m5 * world.y + vp.m9 * world.z + vp.m13;
    float w = vp.m3 * world.x + vp.m7 * world.y + vp.m11 * world.z + vp.m15;
    // Holds only for points in front of the camera, where w is positive. The y axis flips because
    // clip space points up: the camera's target has x and y of 0 and lands at (640, 400).
    return {(x / w * 0.5f + 0.5f) * Width, (0.5f - y / w * 0.5f) * Height};
}

std::string CubeObj() {
    // Written on the first call only; later calls return the same path.
    static std::string path = [] {
        // Appended, not chained with +: GCC 12 misreads the chain as out of bounds.
        std::string text = CubeVertices;
        text += CubeFaces;
        return WriteFile("cube.obj", text);
    }();
    return path;
}

std::string ColoredCubeObj(const std::string& name, float r, float g, float b) {
    std::ostringstream mtl;
    mtl << "newmtl paint\nKd " << r << " " << g << " " << b << "\nKs 0 0 0\n";
    WriteFile(name + ".mtl", mtl.str());
    return WriteFile(name + ".obj", "mtllib " + name + ".mtl\nusemtl paint\n" +
                                        std::string(CubeVertices) + CubeFaces);
}


void RendererTest::SetUp() {
    if (!testsupport::DisplaySet()) VOSTREL_NO_DISPLAY("needs an X display");
    ASSERT_TRUE(ScreenEnvironment::ready) << "the window or the renderer could not start on display "
                                          << std::getenv("DISPLAY");
    cube_ = Load(CubeObj());
    ASSERT_NE(cube_.id, 0u);
}

void RendererTest::TearDown() {
    // googletest calls TearDown even when SetUp failed or skipped, so this can run without a
    // window.
    if (!ScreenEnvironment::ready) return;  // no context to ask
    // The renderer's own settings back to their defaults, for the next test.
    R3D_SetRenderScale(1.0f);
    R3D_SetShadowMapSize(2048);
    R3D_SetSoftShadows(true);
    for (R3D_Light l : lights_) R3D_DestroyLight(l);
    for (R3D_InstanceBuffer& b : buffers_) R3D_UnloadInstanceBuffer(b);
    for (R3D_Model m : models_) R3D_UnloadModel(m, true);
    // Comes last so that it also catches a GL error raised by the releases above.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

R3D_Model RendererTest::Load(const std::string& path) {
    R3D_Model m = R3D_LoadModel(path.c_str());
    models_.push_back(m);
    return m;
}

R3D_Light RendererTest::Light(R3D_LightType type) {
    R3D_Light l = R3D_CreateLight(type);
    lights_.push_back(l);
    return l;
}

R3D_Light RendererTest::Sun() {
    R3D_Light sun = Light(R3D_LIGHT_DIR);
    // The positive z points away from the test camera at z = -10, so the faces turned towards it
    // are lit.
    R3D_SetLightDirection(sun, {0.3f, -1.0f, 0.5f});
    R3D_SetLightEnergy(sun, 3.0f);
    R3D_SetLightActive(sun, true);
    return sun;
}

R3D_InstanceBuffer RendererTest::Buffer(int capacity, int flags) {
    R3D_InstanceBuffer b = R3D_LoadInstanceBuffer(capacity, flags);
    buffers_.push_back(b);
    return b;
}

void RendererTest::Fill(R3D_InstanceBuffer buffer, const std::vector<Copy>& copies) {
    auto* pos = static_cast<Vector3*>(R3D_MapInstances(buffer, 1));
    auto* rot = static_cast<Quaternion*>(R3D_MapInstances(buffer, 2));
    auto* scl = static_cast<Vector3*>(R3D_MapInstances(buffer, 4));
    auto* col = static_cast<Color*>(R3D_MapInstances(buffer, 8));
    for (size_t i = 0; i < copies.size(); ++i) {
        // An attribute the buffer was loaded without maps to null and is skipped. Nothing here
        // checks the capacity, so `copies` must fit in the buffer.
        if (pos) pos[i] = copies[i].position;
        if (rot) rot[i] = copies[i].rotation;
        if (scl) scl[i] = copies[i].scale;
        if (col) col[i] = copies[i].color;
    }
    R3D_UnmapInstances(buffer, 15);
}

Picture RendererTest::Render(const Camera3D& camera, const std::vector<Draw>& draws) {
    BeginDrawing();
    R3D_Begin(camera);
    for (const Draw& d : draws) R3D_DrawModelInstanced(d.model, d.buffer, d.count);
    R3D_End();
    Picture p = Picture::Read();
    EndDrawing();
    return p;
}

Picture RendererTest::RenderCopies(const Camera3D& camera, R3D_Model model,
                                   R3D_InstanceBuffer buffer, const std::vector<Copy>& copies) {
    BeginDrawing();
    R3D_Begin(camera);
    Fill(buffer, copies);
    R3D_DrawModelInstanced(model, buffer, (int)copies.size());
    R3D_End();
    Picture p = Picture::Read();
    EndDrawing();
    return p;
}

// The slab is 0.1 thick and centred at -0.05, which puts its top at -0.05 + 0.05 = 0.
Copy RendererTest::Floor() { return {{0.0f, -0.05f, 0.0f}, {0, 0, 0, 1}, {20.0f, 0.1f, 20.0f}, WHITE}; }

}  // namespace r3dtest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // googletest takes ownership of the environment and deletes it itself.
    testing::AddGlobalTestEnvironment(new r3dtest::ScreenEnvironment);
    return RUN_ALL_TESTS();
}
