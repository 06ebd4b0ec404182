/*
 * Builds the demo's models through assimp and draws, captures and times instanced scenes. The
 * three model builders hand a generated mesh to one exporter, which writes it as ASCII FBX into a
 * directory such as the per-process one made here and loads that file through R3D. Instance
 * submission and the bare timing loop take the same instance list, so the renderer's frame cost
 * can be set against plain OpenGL drawing the same copies. Everything that draws or reads pixels
 * needs the window and its GL context to exist first.
 */
#include "demo_support.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "mesh_shapes.h"
#include "raylib.h"
#include "raymath.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace demo {

namespace {

// Takes ownership of the mesh: the local scene's destructor frees it along with the node and
// material, so callers must not delete or reuse it.
R3D_Model ExportAndLoad(aiMesh* mesh, float r, float g, float b, float metallic, float roughness,
                        const std::filesystem::path& file) {
    aiScene scene;
    scene.mRootNode = new aiNode("root");
    scene.mRootNode->mNumMeshes = 1;
    scene.mRootNode->mMeshes = new unsigned[1]{0};
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh*[1]{mesh};
    mesh->mMaterialIndex = 0;
    auto* mat = new aiMaterial();
    aiColor3D diffuse(r, g, b);
    mat->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    // Inverse of the FBX reader's conversion: roughness 0.45 gives 100 * 0.55 * 0.55 = 30.25,
    // which reads back as 1 - sqrt(0.3025) = 0.45.
    float shininess = 100.0f * (1.0f - roughness) * (1.0f - roughness);
    mat->AddProperty(&shininess, 1, AI_MATKEY_SHININESS);
    mat->AddProperty(&metallic, 1, AI_MATKEY_REFLECTIVITY);
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial*[1]{mat};
    Assimp::Exporter exporter;
    if (exporter.Export(&scene, "fbxa", file.string()) != AI_SUCCESS)
        std::fprintf(stderr, "r3d_demo: %s\n", exporter.GetErrorString());
    return R3D_LoadModel(file.string().c_str());
}

// Scales, then rotates by the quaternion (w last), then translates. The locations must match the
// attribute setup in TimeBareInstanced: 0 per vertex, 3 to 6 per instance.
const char* const BareVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vec3 p = aPosition * iScale;
    vec3 t = 2.0 * cross(iRotation.xyz, p);
    p += iRotation.w * t + cross(iRotation.xyz, t);
    vColor = iColor;
    gl_Position = uViewProj * vec4(p + iPosition, 1.0);
}
)";

const char* const BareFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

GLuint Shader(GLenum stage, const char* src) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

// The process id keeps runs going on at the same time from overwriting each other's models.
// Calling it again returns the same directory, and nothing here removes it.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("r3d_demo_" + std::to_string((long)getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

R3D_Model GroundModel(const std::filesystem::path& dir) {
    aiMesh* slab = shapes::Box(30.0f, 0.2f, 30.0f);
    // The box spans y from -0.1 to 0.1, so lowering it by half its thickness puts the top at y =
    // 0.
    for (unsigned i = 0; i < slab->mNumVertices; ++i) slab->mVertices[i].y -= 0.1f;
    return ExportAndLoad(slab, 0.45f, 0.45f, 0.43f, 0.0f, 0.85f, dir / "ground.fbx");
}

R3D_Model CubeModel(const std::filesystem::path& dir) {
    return ExportAndLoad(shapes::Box(1, 1, 1), 1.0f, 1.0f, 1.0f, 0.0f, 0.45f, dir / "cube.fbx");
}

R3D_Model BallModel(const std::filesystem::path& dir) {
    return ExportAndLoad(shapes::Sphere(0.5f, 32, 16), 0.95f, 0.93f, 0.88f, 1.0f, 0.2f,
                         dir / "ball.fbx");
}

// Each channel is a clamped ramp over the wheel. At h = 0 the raw values are 2, 0 and -2, giving
// (255, 38, 38); at h = 0.5 they are -1, 1 and 1, giving (38, 255, 255). The 0.15 floor keeps
// every channel above black.
Color Hue(float h) {
    float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
    float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
    float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
    auto c = [](float v) { return (unsigned char)(std::fmin(std::fmax(v, 0.15f), 1.0f) * 255.0f); };
    return {c(r), c(g), c(b), 255};
}

// The buffer must have room for the whole list, as no capacity is checked here.
void SubmitInstances(R3D_Model model, R3D_InstanceBuffer buffer, const std::vector<Instance>& list) {
    auto* pos = static_cast<Vector3*>(R3D_MapInstances(buffer, 1));
    auto* rot = static_cast<Quaternion*>(R3D_MapInstances(buffer, 2));
    auto* scl = static_cast<Vector3*>(R3D_MapInstances(buffer, 4));
    auto* col = static_cast<Color*>(R3D_MapInstances(buffer, 8));
    for (size_t i = 0; i < list.size(); ++i) {
        pos[i] = list[i].position;
        rot[i] = list[i].rotation;
        scl[i] = list[i].scale;
        col[i] = list[i].color;
    }
    // 15 is 1 | 2 | 4 | 8, releasing all four mappings at once before the draw uses them.
    R3D_UnmapInstances(buffer, 15);
    R3D_DrawModelInstanced(model, buffer, (int)list.size());
}

// Call it after drawing but before EndDrawing, since the back buffer's contents are undefined once
// swapped.
bool SaveScreenshot(const std::string& path) {
    int w = GetRenderWidth(), h = GetRenderHeight();
    std::vector<unsigned char> pixels((size_t)w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(pixels.size());
    // OpenGL returns the bottom row first and PNG wants the top one: with h = 800, output row 0
    // comes from row 799.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[(size_t)y * w * 4], &pixels[(size_t)(h - 1 - y) * w * 4], (size_t)w * 4);
    // Blending can leave alpha below 255 in the back buffer, which would make the picture partly
    // transparent.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. An error here is not reported on its own; it
    // surfaces as the failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) {
        std::fprintf(stderr, "r3d_demo: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), w, h);
    return true;
}

// Frames must be above zero, as the total time is divided by it.
double TimeBareInstanced(const std::vector<Instance>& list, Camera3D camera, int frames) {
    GLuint program = glCreateProgram();
    GLuint vs = Shader(GL_VERTEX_SHADER, BareVertex), fs = Shader(GL_FRAGMENT_SHADER, BareFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);

    aiMesh* box = shapes::Box(1, 1, 1);
    std::vector<unsigned> idx;
    for (unsigned f = 0; f < box->mNumFaces; ++f)
        idx.insert(idx.end(), box->mFaces[f].mIndices, box->mFaces[f].mIndices + 3);
    GLuint vao, vbo, ebo, inst[4];
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, box->mNumVertices * sizeof(aiVector3D), box->mVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &ebo);
    // The element buffer binding is stored in the vertex array, so it has to happen while vao is
    // bound; the draw then needs only vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    // glBufferData has copied the vertices and idx holds its own indices, so the mesh can go.
    delete box;

    size_t n = list.size();
    std::vector<Vector3> pos(n), scl(n);
    std::vector<Quaternion> rot(n);
    std::vector<Color> col(n);
    glGenBuffers(4, inst);
    const GLint comps[4] = {3, 4, 3, 4};
    // Bytes per element of Vector3, Quaternion, Vector3 and Color, in the order of the shader's
    // locations 3 to 6.
    const size_t sizes[4] = {12, 16, 12, 4};
    for (int a = 0; a < 4; ++a) {
        glBindBuffer(GL_ARRAY_BUFFER, inst[a]);
        glBufferData(GL_ARRAY_BUFFER, n * sizes[a], nullptr, GL_STREAM_DRAW);
        glEnableVertexAttribArray(3 + a);
        // Only the colour is normalised, so byte 255 reaches the shader as 1.0. The pointer also
        // records the buffer bound just above.
        glVertexAttribPointer(3 + a, comps[a], a == 3 ? GL_UNSIGNED_BYTE : GL_FLOAT, a == 3, 0, nullptr);
        glVertexAttribDivisor(3 + a, 1);
    }
    Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    Matrix proj = MatrixPerspective(camera.fovy * DEG2RAD, 1280.0 / 800.0, 0.05, 4000.0);
    // raymath applies the left matrix first, so this is view, then projection. MatrixToFloatV
    // yields column-major order, hence no transpose at upload.
    float16 vp = MatrixToFloatV(MatrixMultiply(view, proj));

    double start = 0.0;
    // Frames -5 to -1 warm up the driver untimed; with frames = 100, 105 are drawn and 100
    // counted.
    for (int f = -5; f < frames; ++f) {
        if (f == 0) start = GetTime();
        BeginDrawing();
        // Gathering the list into arrays is repeated each frame so that its cost is timed too, as
        // in SubmitInstances.
        for (size_t i = 0; i < n; ++i) {
            pos[i] = list[i].position;
            rot[i] = list[i].rotation;
            scl[i] = list[i].scale;
            col[i] = list[i].color;
        }
        const void* data[4] = {pos.data(), rot.data(), scl.data(), col.data()};
        for (int a = 0; a < 4; ++a) {
            glBindBuffer(GL_ARRAY_BUFFER, inst[a]);
            glBufferSubData(GL_ARRAY_BUFFER, 0, n * sizes[a], data[a]);
        }
        glViewport(0, 0, GetRenderWidth(), GetRenderHeight());
        glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, vp.v);
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, (GLsizei)idx.size(), GL_UNSIGNED_INT, nullptr, (GLsizei)n);
        // Clears the state set above so that raylib's own text drawing is not depth tested or
        // culled.
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        DrawFPS(10, 10);
        // Swaps the buffers, so waiting for vertical sync or a raylib target frame rate would
        // count in the result.
        EndDrawing();
    }
    double ms = (GetTime() - start) * 1000.0 / frames;
    glDeleteBuffers(4, inst);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    return ms;
}

}  // namespace demo
