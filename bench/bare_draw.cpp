/*
 * Draws white, unrotated cubes with one instanced OpenGL call. The constructor builds the program,
 * the mesh and four instance buffers, and records the attribute layout in one vertex array; Draw
 * then refills those buffers from the stored vectors and draws. Construction, Draw and destruction
 * all need the GL context current.
 */
#include "bare_draw.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "cube_mesh.h"
#include "raymath.h"

namespace {

// One line each: place the cube, paint it white.
const char* const VertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec3 p; layout(location = 3) in vec3 o; layout(location = 5) in vec3 s;"
    " uniform mat4 m; void main() { gl_Position = m * vec4(p * s + o, 1.0); }\n";
const char* const FragmentSource =
    "#version 330 core\n"
    "out vec4 c; void main() { c = vec4(1.0); }\n";

// A failed compile is printed, not signalled: the caller gets the shader name either way.
unsigned int Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "bare draw: shader: %s\n", log);
    }
    return shader;
}

// Writes into storage that Allocate sized; glBufferSubData cannot grow it, so `data` must not be
// longer than it was then.
template <class T>
void Upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
}

// The null source reserves the bytes and leaves them undefined until the first Upload.
template <class T>
void Allocate(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), nullptr,
                 GL_STREAM_DRAW);
}

}  // namespace

BareDraw::BareDraw(std::vector<Vector3> positions, std::vector<Quaternion> rotations,
                   std::vector<Vector3> scales, std::vector<Color> colors)
    : positions_(std::move(positions)),
      rotations_(std::move(rotations)),
      scales_(std::move(scales)),
      colors_(std::move(colors)) {
    program_ = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Still attached, so this only flags the shaders; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    view_proj_ = glGetUniformLocation(program_, "m");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(2, mesh_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof CubeMesh::Vertices, CubeMesh::Vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Steps 24 bytes a vertex and reads the first 12, the position; the normal behind it goes
    // unread.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    // The bound vertex array stores this binding, which is how Draw finds the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof CubeMesh::Indices, CubeMesh::Indices.data(),
                 GL_STATIC_DRAW);

    glGenBuffers(4, instances_);
    Allocate(instances_[0], positions_);
    Allocate(instances_[1], rotations_);
    Allocate(instances_[2], scales_);
    Allocate(instances_[3], colors_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_[0]);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Divisor 1 moves on once per cube instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    // Rotations and colours get no attribute, as the shader reads neither; their buffers only add
    // to the upload.
    glBindBuffer(GL_ARRAY_BUFFER, instances_[2]);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glVertexAttribDivisor(5, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

BareDraw::~BareDraw() {
    glDeleteBuffers(4, instances_);
    glDeleteBuffers(2, mesh_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void BareDraw::Draw(const Camera3D& camera) {
    int width = GetRenderWidth(), height = GetRenderHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    // The host rewrites every element every frame; so does the floor.
    Upload(instances_[0], positions_);
    Upload(instances_[1], rotations_);
    Upload(instances_[2], scales_);
    Upload(instances_[3], colors_);

    // The renderer's near and far planes.
    Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    // The cast keeps the ratio fractional: 1280 / 800 gives 1.6, where integers would give 1.
    Matrix proj = MatrixPerspective(camera.fovy * DEG2RAD, static_cast<double>(width) / height, 0.05,
                                    4000.0);
    // raymath applies the left factor first, so view comes before projection. MatrixToFloatV lists
    // the result by columns, hence no transpose below.
    float16 m = MatrixToFloatV(MatrixMultiply(view, proj));
    glUseProgram(program_);
    glUniformMatrix4fv(view_proj_, 1, GL_FALSE, m.v);
    glBindVertexArray(vao_);
    // The instance count comes from positions_ alone, so scales_ must be at least as long.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(CubeMesh::Indices.size()),
                            GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(positions_.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}
