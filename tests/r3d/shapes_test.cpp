// Built-in shapes, emission and shadow casting per copy, as the window shows
// them: each shape's outline against the one it should have, emission that
// shows with no light, and a copy kept out of the shadow maps.
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "pass_times.h"
#include "r3d_test_support.h"

namespace r3dtest {
namespace {

// Orthographic views two units high (400 pixels a unit), centred on the
// origin: from the front (+z, looking down -z) and from above.
constexpr float PixelsPerUnit = Height / 2.0f;
const Camera3D Front{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 2.0f, CAMERA_ORTHOGRAPHIC};
const Camera3D Above{{0, 10, 0}, {0, 0, 0}, {0, 0, -1}, 2.0f, CAMERA_ORTHOGRAPHIC};

struct ShapeCase {
    const char* name;
    bool fromAbove;
    // Whether the point (a, b) of the view plane lies inside the outline:
    // world x and y from the front, x and -z from above.
    std::function<bool(float, float)> inside;
    // Which way the light travels to light the face the camera sees.
    Vector3 towardsSeen;
};

bool Box(float a, float b, float half) { return std::fabs(a) <= half && std::fabs(b) <= 0.5f; }

const ShapeCase Shapes[] = {
    {"shape:cube", false, [](float a, float b) { return Box(a, b, 0.5f); }, {0, 0, -1}},
    {"shape:sphere", false, [](float a, float b) { return a * a + b * b <= 0.25f; }, {0, 0, -1}},
    {"shape:plane", true, [](float a, float b) { return Box(a, b, 0.5f); }, {0, -1, 0}},
    {"shape:cylinder", false, [](float a, float b) { return Box(a, b, 0.5f); }, {0, 0, -1}},
    {"shape:capsule", false,
     [](float a, float b) {
         float along = std::max(std::fabs(b) - 0.25f, 0.0f);
         return a * a + along * along <= 0.0625f;
     },
     {0, 0, -1}},
    {"shape:cone", false, [](float a, float b) { return std::fabs(b) <= 0.5f && std::fabs(a) <= 0.5f * (0.5f - b); },
     {0, 0, -1}},
};

class ShapeTest : public RendererTest, public testing::WithParamInterface<ShapeCase> {
protected:
    // The shape drawn red under a sun travelling `towards`, and the same
    // frame with nothing drawn.
    Picture Draw(R3D_Model shape, Vector3 towards, Picture* empty) {
        R3D_Light sun = Light(R3D_LIGHT_DIR);
        R3D_SetLightDirection(sun, towards);
        R3D_SetLightEnergy(sun, 3.0f);
        R3D_SetLightActive(sun, true);
        const Camera3D& camera = GetParam().fromAbove ? Above : Front;
        if (empty) *empty = Render(camera, {});
        Picture p = RenderCopies(camera, shape, Buffer(1), {{{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, RED}});
        R3D_SetLightActive(sun, false);
        return p;
    }
};

std::string Printable(const testing::TestParamInfo<ShapeCase>& info) {
    return std::string(info.param.name).substr(6);
}

// Every pixel further than three from the expected outline is covered by the
// shape exactly when it lies inside the outline; the covered part is lit
// when the light comes from the camera's side and dark when it comes from
// behind (outward normals, faces wound the right way).
TEST_P(ShapeTest, OutlineAndShadingAreTheShapes) {
    R3D_Model shape = Load(GetParam().name);
    ASSERT_NE(shape.id, 0u);
    Picture empty;
    Picture lit = Draw(shape, GetParam().towardsSeen, &empty);
    Picture unlit = Draw(shape, Vector3Negate(GetParam().towardsSeen), nullptr);

    auto inside = [&](float x, float y) {
        return GetParam().inside((x - Width / 2.0f) / PixelsPerUnit, (Height / 2.0f - y) / PixelsPerUnit);
    };
    int wrong = 0, covered = 0;
    float litSum = 0.0f, unlitSum = 0.0f;
    std::string first;
    for (int y = Height / 2 - 240; y <= Height / 2 + 240; y += 2)
        for (int x = Width / 2 - 240; x <= Width / 2 + 240; x += 2) {
            const float m = 3.0f;
            bool in = inside(x + 0.5f, y + 0.5f);
            if (inside(x + 0.5f - m, y + 0.5f) != in || inside(x + 0.5f + m, y + 0.5f) != in ||
                inside(x + 0.5f, y + 0.5f - m) != in || inside(x + 0.5f, y + 0.5f + m) != in)
                continue;
            Rgb a = lit.At(x, y), b = empty.At(x, y);
            bool drawn = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 60.0f;
            if (drawn != in) {
                if (wrong++ == 0) first = fmt::format("({}, {}) should be {}", x, y, in ? "covered" : "open");
            }
            if (in) {
                ++covered;
                litSum += a.r;
                unlitSum += unlit.At(x, y).r;
            }
        }
    EXPECT_EQ(wrong, 0) << "pixels off the outline, the first at " << first;
    ASSERT_GT(covered, 0);
    EXPECT_GT(litSum / covered, 1.5f * unlitSum / covered)
        << "lit " << litSum / covered << ", from behind " << unlitSum / covered;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ShapeTest, testing::ValuesIn(Shapes), Printable);

// A file that happens to bear a built-in name is never read: the shape
// loads without a word. A name with the prefix that is no shape is a path,
// and a missing one is said as any missing file is.
TEST_F(RendererTest, BuiltInNamesWinOverFilesAndUnknownOnesAreMissingFiles) {
    std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(TempDir());
    WriteFile("shape:cube", "bad content that is no model\n");
    StderrCapture capture;
    R3D_Model cube = Load("shape:cube");
    R3D_Model unknown = Load("shape:pyramid");
    R3D_Model missing = Load("no-such-model.obj");
    std::string err = capture.Finish();
    std::filesystem::current_path(was);

    EXPECT_NE(cube.id, 0u);
    EXPECT_EQ(unknown.id, 0u);
    EXPECT_EQ(missing.id, 0u);
    std::size_t split = err.find('\n');
    ASSERT_NE(split, std::string::npos) << err;
    std::string first = err.substr(0, split), second = err.substr(split + 1);
    auto general = [](std::string line, const std::string& name) {
        for (std::size_t at; (at = line.find(name)) != std::string::npos;) line.replace(at, name.size(), "<name>");
        return line;
    };
    EXPECT_EQ(general(first, "shape:pyramid"), general(second.substr(0, second.find('\n')), "no-such-model.obj"))
        << err;
}

// Emission and shadow casting go to the renderer as two further instance
// attributes, mapped and committed like the four.
void FillLooks(R3D_InstanceBuffer buffer, const std::vector<Vector4>& emissions,
               const std::vector<unsigned char>& casts) {
    auto* e = static_cast<Vector4*>(R3D_MapInstances(buffer, R3D_INSTANCE_EMISSION));
    auto* c = static_cast<unsigned char*>(R3D_MapInstances(buffer, R3D_INSTANCE_CAST_SHADOW));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(c, nullptr);
    for (std::size_t i = 0; i < emissions.size(); ++i) e[i] = emissions[i];
    for (std::size_t i = 0; i < casts.size(); ++i) c[i] = casts[i];
    R3D_UnmapInstances(buffer, R3D_INSTANCE_EMISSION | R3D_INSTANCE_CAST_SHADOW);
}

// A unit cube whose material gives off `ke` (an OBJ's Ke).
std::string EmissiveCubeObj(const std::string& ke) {
    std::ifstream cube(CubeObj());
    std::string body((std::istreambuf_iterator<char>(cube)), std::istreambuf_iterator<char>());
    WriteFile("glow.mtl", "newmtl glow\nKd 0.5 0.5 0.5\nKe " + ke + "\n");
    return WriteFile("glow.obj", "mtllib glow.mtl\nusemtl glow\n" + body);
}

// With no light at all, a cube that gives off light (from its copy's
// emission, or from its material's Ke) shows bright in that colour beside a
// plain one, which only the sky's ambient light shows.
TEST_F(RendererTest, EmissionShowsWithEveryLightOff) {
    const Camera3D camera = TestCamera();
    R3D_Model fromFile = Load(EmissiveCubeObj("0 1 0"));
    ASSERT_NE(fromFile.id, 0u);
    R3D_InstanceBuffer plain = Buffer(2), glowing = Buffer(1);
    const Vector3 left{2.5f, 0.5f, 0}, middle{0, 0.5f, 0}, right{-2.5f, 0.5f, 0};
    // Dark surfaces: the sky's ambient light alone shows them dim.
    auto dark = [](Vector3 at) { return Copy{at, {0, 0, 0, 1}, {1, 1, 1}, {40, 40, 40, 255}}; };

    BeginDrawing();
    R3D_Begin(camera);
    Fill(plain, {dark(left), dark(middle)});
    FillLooks(plain, {{0, 0, 0, 0}, {1.0f, 0.2f, 0.1f, 1.0f}}, {1, 1});
    R3D_DrawModelInstanced(cube_, plain, 2);
    Fill(glowing, {dark(right)});
    R3D_DrawModelInstanced(fromFile, glowing, 1);
    R3D_End();
    Picture p = Picture::Read();
    EndDrawing();

    auto at = [&](Vector3 world) {
        Vector2 s = Project(camera, Vector3Add(world, {0, 0.5f, 0}));  // the top face
        return p.Around((int)s.x, (int)s.y, 3);
    };
    Rgb plainTop = at(left), red = at(middle), green = at(right);
    EXPECT_GT(red.r, plainTop.r + 100.0f) << "plain " << plainTop.r << ", emissive " << red.r;
    EXPECT_GT(red.r, 2.0f * red.b);
    EXPECT_GT(green.g, plainTop.g + 100.0f) << "plain " << plainTop.g << ", emissive " << green.g;
    EXPECT_GT(green.g, 2.0f * green.r);
}

// Two cubes float over the floor under a sun from straight above; the one
// set not to cast leaves the floor under it lit, as open floor is, while
// its neighbour's shadow stays, and the shadow pass draws one cube's
// vertices fewer.
TEST_F(RendererTest, ACopySetNotToCastLeavesTheFloorLitAndIsSkippedByTheShadowPass) {
    const Camera3D camera = TestCamera();
    R3D_Light sun = Light(R3D_LIGHT_DIR);
    R3D_SetLightDirection(sun, {0.0f, -1.0f, 0.0f});
    R3D_SetLightEnergy(sun, 3.0f);
    R3D_SetLightActive(sun, true);
    R3D_EnableShadow(sun);
    R3D_SetShadowUpdateMode(sun, R3D_SHADOW_UPDATE_CONTINUOUS);
    R3D_InstanceBuffer buffer = Buffer(3);
    const Vector3 casting{-2.0f, 1.5f, 0}, notCasting{2.0f, 1.5f, 0};
    const std::vector<Copy> copies = {Floor(), {casting}, {notCasting}};

    auto frame = [&](unsigned char secondCasts, long long& vertices) {
        r3d::passes::EnableTiming(true);
        BeginDrawing();
        R3D_Begin(camera);
        Fill(buffer, copies);
        FillLooks(buffer, {}, {1, 1, secondCasts});
        R3D_DrawModelInstanced(cube_, buffer, 3);
        R3D_End();
        Picture p = Picture::Read();
        EndDrawing();
        r3d::passes::EnableTiming(false);
        vertices = r3d::passes::Last().shadowVertices;
        return p;
    };
    long long allCast = 0, oneLeftOut = 0;
    frame(1, allCast);
    Picture p = frame(0, oneLeftOut);

    auto floorAt = [&](Vector3 world) {
        Vector2 s = Project(camera, {world.x, 0.0f, world.z});
        return p.Around((int)s.x, (int)s.y, 3).Sum();
    };
    float open = floorAt({0, 0, -2.0f}), underCasting = floorAt(casting), underOther = floorAt(notCasting);
    EXPECT_LT(underCasting, 0.7f * open) << "its neighbour's shadow is gone";
    EXPECT_NEAR(underOther, open, 0.1f * open) << "the floor under the copy that casts no shadow is dark";
    EXPECT_EQ(allCast - oneLeftOut, 36) << "all cast " << allCast << ", one left out " << oneLeftOut;
    EXPECT_GT(oneLeftOut, 0);
}

}  // namespace
}  // namespace r3dtest
