// Model files: what loads, what does not (and says so once), materials,
// textures beside the model, baked node transforms, and unloading.
#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "r3d_test_support.h"

namespace r3dtest {
namespace {

class ModelTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // A skip in the base SetUp only returns from that function; without this check the sun
        // would be added with no renderer to add it to.
        if (IsSkipped()) return;
        Sun();
    }
    // Projects through `camera_`, so the picture must have been rendered with that same camera.
    Rgb At(const Picture& p, Vector3 world) const {
        Vector2 s = Project(camera_, world);
        return p.Around((int)s.x, (int)s.y, 2);
    }
    // Draws one copy, giving only its position. The default height of 0.5 stands a unit cube on y
    // = 0, with its centre at the point most tests sample.
    Picture One(R3D_Model model, Vector3 at = {0, 0.5f, 0}) {
        R3D_InstanceBuffer b = Buffer(1);
        return RenderCopies(camera_, model, b, {{at}});
    }
    Camera3D camera_ = TestCamera();
};

struct BadFile {
    // Both the test's file name under TempDir() and part of the path the warning must quote.
    const char* name;
    const char* content;  // null: the file is not created
};

class BadModelTest : public ModelTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadModelTest, GivesTheEmptyModelOneWarningAndDrawsNothing) {
    std::string path = (TempDir() / GetParam().name).string();
    if (GetParam().content) WriteFile(GetParam().name, GetParam().content);
    // Started before the load and finished right after it, so the count of lines covers the load
    // alone.
    StderrCapture capture;
    R3D_Model model = Load(path);
    std::string err = capture.Finish();
    EXPECT_EQ(model.id, 0u);
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // "starts with" check.
    EXPECT_EQ(err.rfind("R3D: could not load model \"" + path + "\": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The fixed text around the path takes 30 characters and the newline one more, so exceeding 32
    // leaves a reason of at least two characters.
    EXPECT_GT(err.size(), path.size() + 32) << "the reason is missing: " << err;

    R3D_InstanceBuffer buffer = Buffer(1);
    Picture empty = Render(camera_, {});
    // Three times the usual size and red, so that anything drawn for the empty model would stand
    // out at the sampled point.
    Picture p = RenderCopies(camera_, model, buffer, {{{0, 0.5f, 0}, {0, 0, 0, 1}, {3, 3, 3}, RED}});
    Rgb a = At(p, {0, 0.5f, 0}), b = At(empty, {0, 0.5f, 0});
    EXPECT_LT(std::abs(a.Sum() - b.Sum()), 8.0f);
}

// Three stages of failure: no file at all, a file that begins like a binary FBX but breaks off
// into garbage, and a well-formed OBJ that holds a line but no triangle.
INSTANTIATE_TEST_SUITE_P(Files, BadModelTest,
                         testing::Values(BadFile{"missing.fbx", nullptr},
                                         BadFile{"corrupt.fbx", "Kaydara FBX Binary  \x01\x02garbage"},
                                         BadFile{"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n"}));

TEST_F(ModelTest, MaterialColourComesFromTheFile) {
    R3D_Model red = Load(ColoredCubeObj("red_cube", 0.9f, 0.05f, 0.05f));
    ASSERT_NE(red.id, 0u);
    // The copy is given no colour of its own, so the red has to come from the material.
    Rgb c = At(One(red), {0, 0.5f, 0});
    EXPECT_GT(c.r, c.g + 60);
    EXPECT_GT(c.r, c.b + 60);
}

// A cube in `dir` under TempDir() whose material's texture "skin.png", beside
// it, is `width` x `height` pixels of one colour; its path relative to TempDir().
std::string TexturedBox(const std::string& dir, int width, int height, unsigned char r, unsigned char g,
                        unsigned char b) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
    std::filesystem::create_directories(TempDir() / dir);
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. The last argument is
    // the row length in bytes, three per pixel.
    EXPECT_TRUE(stbi_write_png((TempDir() / dir / "skin.png").c_str(), width, height, 3, pixels.data(), width * 3));
    // Kd is white so that the texture's colour is not tinted, and the texture is named without a
    // directory, leaving the loader to look beside the model.
    WriteFile(dir + "/box.mtl", "newmtl skin\nKd 1 1 1\nmap_Kd skin.png\n");
    // Six quads with indices counted from 1, as OBJ requires. Each uses all four texture
    // coordinates, so every side shows the whole image.
    WriteFile(dir + "/box.obj",
              "mtllib box.mtl\nusemtl skin\n"
              "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
              "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
              "f 1/1 4/4 3/3 2/2\nf 5/1 6/2 7/3 8/4\nf 1/1 5/2 8/3 4/4\n"
              "f 2/1 3/2 7/3 6/4\nf 1/1 2/2 6/3 5/4\nf 4/1 8/2 7/3 3/4\n");
    return dir + "/box.obj";
}

// The texture sits beside the model; the model is named relative to the
// working directory, which is not the model's directory.
TEST_F(ModelTest, TextureBesideTheModelIsFoundFromARelativePath) {
    std::string path = TexturedBox("textured", 2, 2, 20, 220, 20);
    std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(TempDir());
    R3D_Model box = Load(path);
    // The working directory belongs to the whole process, so it is restored before the ASSERT,
    // which could otherwise leave later tests running in TempDir().
    std::filesystem::current_path(cwd);
    ASSERT_NE(box.id, 0u);
    Rgb c = At(One(box), {0, 0.5f, 0});
    EXPECT_GT(c.g, c.r + 60);
    EXPECT_GT(c.g, c.b + 60);
}

// Wider than the driver takes, the texture would fail to upload and the
// model show black: it is scaled down to fit, and that is said in a line.
TEST_F(ModelTest, ATextureLargerThanTheDriverTakesIsScaledDownWithAWarning) {
    GLint limit = 0;
    // Asked at run time because the limit differs between drivers; the call needs the GL context
    // the fixture has set up.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    std::string path = (TempDir() / TexturedBox("wide", limit + 16, 2, 220, 20, 20)).string();
    StderrCapture capture;
    R3D_Model box = Load(path);
    std::string err = capture.Finish();
    ASSERT_NE(box.id, 0u);
    // Both sides shrink by the same factor and the fraction is dropped. With a limit of 16384 the
    // width goes from 16400 to 16384, and the height from 2 to 1.998, hence 1.
    EXPECT_EQ(err, "R3D: model \"" + path + "\": texture \"skin.png\" is " + std::to_string(limit + 16) +
                       " x 2 px, more than the driver's " + std::to_string(limit) + ": scaled down to " +
                       std::to_string(limit) + " x 1\n");
    Rgb c = At(One(box), {0, 0.5f, 0});
    EXPECT_GT(c.r, c.g + 60) << "drawn with its texture, not black";
}

// The importer passes over a material library it cannot find; the model
// loads plain white, and the missing file is named.
TEST_F(ModelTest, AMissingMaterialLibraryIsNamed) {
    std::string path = ColoredCubeObj("unpainted", 0.9f, 0.05f, 0.05f);
    // Only the library goes; the OBJ still refers to it by name.
    std::filesystem::remove(TempDir() / "unpainted.mtl");
    StderrCapture capture;
    R3D_Model cube = Load(path);
    std::string err = capture.Finish();
    ASSERT_NE(cube.id, 0u);
    EXPECT_EQ(err, "R3D: model \"" + path + "\": material library \"unpainted.mtl\" not found: its materials are "
                   "plain white\n");
    Rgb c = At(One(cube), {0, 0.5f, 0});
    EXPECT_LT(std::abs(c.r - c.g), 30.0f) << "plain, not the red the library would give";
}

// A unit cube as an assimp mesh: 8 corners, 12 triangles, one texture
// coordinate per corner.
aiMesh* CubeMesh() {
    // The caller takes ownership. The arrays must come from `new[]`, because aiMesh's destructor
    // frees them with `delete[]`.
    auto* mesh = new aiMesh();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    const aiVector3D corners[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                                   {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    // Corners run counter-clockwise seen from outside, so all the normals point outwards;
    // reversing a row would turn that side inside out.
    const unsigned quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    mesh->mNumVertices = 8;
    mesh->mVertices = new aiVector3D[8];
    mesh->mTextureCoords[0] = new aiVector3D[8];
    mesh->mNumUVComponents[0] = 2;
    for (int i = 0; i < 8; ++i) {
        mesh->mVertices[i] = corners[i];
        // Shifts -0.5..0.5 to 0..1: the corner at x = 0.5, y = -0.5 gets (1, 0). Corners that
        // differ only in z share a coordinate.
        mesh->mTextureCoords[0][i] = aiVector3D(corners[i].x + 0.5f, corners[i].y + 0.5f, 0.0f);
    }
    mesh->mNumFaces = 12;
    mesh->mFaces = new aiFace[12];
    // Quad q becomes triangles 2q and 2q + 1, split along the diagonal from its first to its third
    // corner: {4, 5, 6, 7} gives 4 5 6 and 4 6 7.
    for (int q = 0; q < 6; ++q) {
        const unsigned* v = quads[q];
        mesh->mFaces[q * 2].mNumIndices = 3;
        mesh->mFaces[q * 2].mIndices = new unsigned[3]{v[0], v[1], v[2]};
        mesh->mFaces[q * 2 + 1].mNumIndices = 3;
        mesh->mFaces[q * 2 + 1].mIndices = new unsigned[3]{v[0], v[2], v[3]};
    }
    return mesh;
}

// A scene of one mesh under `node`; the scene owns everything.
void OneMeshScene(aiScene& scene, aiNode* node, aiMaterial* material) {
    // `node` and `material` must have been made with `new` and not be deleted by the caller: the
    // scene's destructor does that. CubeMesh leaves its material index at 0, which is the single
    // material stored here.
    scene.mRootNode = new aiNode("root");
    node->mNumMeshes = 1;
    node->mMeshes = new unsigned[1]{0};
    node->mParent = scene.mRootNode;
    scene.mRootNode->mNumChildren = 1;
    scene.mRootNode->mChildren = new aiNode*[1]{node};
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh*[1]{CubeMesh()};
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial*[1]{material};
}

// A cube under a node moved 2.5 along x: the copy at the origin shows it
// there, not at the origin.
TEST_F(ModelTest, NodeTransformsAreBakedIn) {
    aiScene scene;
    auto* moved = new aiNode("moved");
    aiMatrix4x4::Translation(aiVector3D(2.5f, 0.5f, 0.0f), moved->mTransformation);
    OneMeshScene(scene, moved, new aiMaterial());
    std::string path = (TempDir() / "moved.fbx").string();
    Assimp::Exporter exporter;
    ASSERT_EQ(exporter.Export(&scene, "fbxa", path), AI_SUCCESS) << exporter.GetErrorString();

    R3D_Model model = Load(path);
    ASSERT_NE(model.id, 0u);
    Picture empty = Render(camera_, {});
    // Placed at the origin, so any offset seen in the picture comes from the node.
    Picture p = One(model, {0, 0, 0});
    // The absolute difference is taken because the cube may be brighter or darker than what lies
    // behind it.
    EXPECT_GT(std::abs(At(p, {2.5f, 0.5f, 0}).Sum() - At(empty, {2.5f, 0.5f, 0}).Sum()), 30.0f);
    EXPECT_LT(std::abs(At(p, {0, 0.5f, 0}).Sum() - At(empty, {0, 0.5f, 0}).Sum()), 8.0f);
}

// Callback for stb's PNG writer, with the target vector as `context`. It appends, so the result is
// right even if the data comes in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), (unsigned char*)data, (unsigned char*)data + size);
}

// A binary glTF carrying its PNG inside, referenced as "*0".
TEST_F(ModelTest, EmbeddedTextureIsUsed) {
    std::vector<unsigned char> png;
    unsigned char green[2 * 2 * 3] = {20, 220, 20, 20, 220, 20, 20, 220, 20, 20, 220, 20};
    ASSERT_TRUE(stbi_write_png_to_func(AppendBytes, &png, 2, 2, 3, green, 6));
    aiScene scene;
    auto* material = new aiMaterial();
    aiString ref("*0");
    // The same reference goes under both keys, so it is there whichever of the two is read.
    material->AddProperty(&ref, AI_MATKEY_TEXTURE(aiTextureType_BASE_COLOR, 0));
    material->AddProperty(&ref, AI_MATKEY_TEXTURE(aiTextureType_DIFFUSE, 0));
    OneMeshScene(scene, new aiNode("box"), material);
    auto* texture = new aiTexture();
    // With a height of 0, assimp takes the width as the number of bytes in the compressed image,
    // not as pixels.
    texture->mWidth = (unsigned)png.size();
    texture->mHeight = 0;  // compressed
    std::strcpy(texture->achFormatHint, "png");
    texture->pcData = reinterpret_cast<aiTexel*>(new unsigned char[png.size()]);
    std::memcpy(texture->pcData, png.data(), png.size());
    scene.mNumTextures = 1;
    scene.mTextures = new aiTexture*[1]{texture};
    std::string path = (TempDir() / "embedded.glb").string();
    Assimp::Exporter exporter;
    ASSERT_EQ(exporter.Export(&scene, "glb2", path), AI_SUCCESS) << exporter.GetErrorString();

    R3D_Model model = Load(path);
    ASSERT_NE(model.id, 0u);
    Rgb c = At(One(model), {0, 0.5f, 0});
    EXPECT_GT(c.g, c.r + 60);
    EXPECT_GT(c.g, c.b + 60);
}

TEST_F(ModelTest, UnloadedModelDrawsNothingAndItsIdIsNotReused) {
    R3D_Model first = R3D_LoadModel(CubeObj().c_str());
    ASSERT_NE(first.id, 0u);
    R3D_UnloadModel(first, true);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    // Loaded only after the first is gone, when a recycled id would be given out, and blue so that
    // it can be recognised.
    R3D_Model second = Load(ColoredCubeObj("second", 0.05f, 0.05f, 0.9f));
    ASSERT_NE(second.id, 0u);
    EXPECT_NE(second.id, first.id);

    Picture empty = Render(camera_, {});
    // The second model is still loaded here: if the stale handle resolved to it, a blue cube would
    // appear.
    Picture stale = One(first);
    EXPECT_LT(std::abs(At(stale, {0, 0.5f, 0}).Sum() - At(empty, {0, 0.5f, 0}).Sum()), 8.0f);
    Rgb c = At(One(second), {0, 0.5f, 0});
    EXPECT_GT(c.b, c.r + 60);
    R3D_UnloadModel(first, true);  // twice: ignored
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace
}  // namespace r3dtest
