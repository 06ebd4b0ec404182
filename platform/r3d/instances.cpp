// Instance buffers: CPU staging arrays the caller writes, GPU buffers fed to
// the shaders as per-instance attributes. Only what a frame draws goes up.
#include <algorithm>
#include <cstring>

#include "internal.h"

namespace r3d {

// Keeps the renderer's instance buffers: a CPU staging copy and a GL buffer per attribute, found
// by serial number. Loading creates both, mapping hands out the staging memory, and unmapping only
// marks attributes dirty. A draw call records a command, and UploadInstances later moves the
// needed elements to the GPU before BindInstanceAttributes exposes them to the shaders. Index a
// means the same attribute throughout: flag bit 1 << a, Formats[a], vbo[a] and staging[a].
std::map<unsigned int, InstanceData> Instances;

namespace {

// Starts at 1 so that a zero-initialised R3D_InstanceBuffer matches no entry.
unsigned int NextSerial = 1;

struct AttributeFormat {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
    size_t size;
};

// Order must follow the flag bits, since loops pair Formats[a] with 1 << a. Colour is normalised,
// so byte 255 reaches the shader as 1.0.
constexpr AttributeFormat Formats[InstanceAttributes] = {
    {ATTR_INST_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3)},
    {ATTR_INST_ROTATION, 4, GL_FLOAT, GL_FALSE, sizeof(Vector4)},
    {ATTR_INST_SCALE, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3)},
    {ATTR_INST_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color)},
};

// Flag -> attribute index, -1 unless exactly one known bit is set.
int AttributeOf(int flag) {
    switch (flag) {
        case R3D_INSTANCE_POSITION: return 0;
        case R3D_INSTANCE_ROTATION: return 1;
        case R3D_INSTANCE_SCALE: return 2;
        case R3D_INSTANCE_COLOR: return 3;
        default: return -1;
    }
}

}  // namespace

// The pointer holds until the entry is erased; std::map does not move its nodes when others come
// or go.
InstanceData* FindInstances(const R3D_InstanceBuffer& buffer) {
    auto it = Instances.find(buffer.buffers[4]);
    return it == Instances.end() ? nullptr : &it->second;
}

void UploadInstances(InstanceData& data, int count) {
    for (int a = 0; a < InstanceAttributes; ++a) {
        if (!data.vbo[a]) continue;
        // A dirty attribute is resent from element 0, a clean one only past what the GPU already
        // has. After a draw of 10, a draw of 25 sends elements 10 to 24: for Vector3, 180 bytes at
        // offset 120.
        int from = data.dirty[a] ? 0 : data.uploaded[a];
        if (count <= from) continue;
        size_t size = Formats[a].size;
        glBindBuffer(GL_ARRAY_BUFFER, data.vbo[a]);
        glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)(from * size), (GLsizeiptr)((count - from) * size),
                        data.staging[a].data() + from * size);
        data.dirty[a] = false;
        // May shrink on purpose: after a dirty upload of 5, older elements beyond 5 are stale and
        // must be sent again when a larger count needs them.
        data.uploaded[a] = count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BindInstanceAttributes(const InstanceData* data) {
    for (int a = 0; a < InstanceAttributes; ++a) {
        const AttributeFormat& f = Formats[a];
        if (data && data->vbo[a]) {
            glBindBuffer(GL_ARRAY_BUFFER, data->vbo[a]);
            glEnableVertexAttribArray(f.location);
            // Records the buffer bound at this moment in the VAO, so the unbinding below does not
            // disturb it. Stride 0 means tightly packed.
            glVertexAttribPointer(f.location, f.components, f.type, f.normalized, 0, nullptr);
            glVertexAttribDivisor(f.location, 1);
        } else {
            glDisableVertexAttribArray(f.location);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Constant values stand in for the attributes a buffer lacks.
    glVertexAttrib3f(ATTR_INST_POSITION, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(ATTR_INST_ROTATION, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib3f(ATTR_INST_SCALE, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(ATTR_INST_COLOR, 1.0f, 1.0f, 1.0f, 1.0f);
}

// The caller must keep i within [0, capacity); nothing is checked here. Attributes without a
// buffer keep the identity values set first.
void InstanceTransform(const InstanceData& data, int i, Vector3& pos, Vector4& rot,
                       Vector3& scale) {
    pos = {0, 0, 0};
    rot = {0, 0, 0, 1};
    scale = {1, 1, 1};
    if (data.vbo[0]) std::memcpy(&pos, data.staging[0].data() + i * sizeof(Vector3), sizeof pos);
    if (data.vbo[1]) std::memcpy(&rot, data.staging[1].data() + i * sizeof(Vector4), sizeof rot);
    if (data.vbo[2]) std::memcpy(&scale, data.staging[2].data() + i * sizeof(Vector3), sizeof scale);
}

}  // namespace r3d

using namespace r3d;

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags) {
    R3D_InstanceBuffer buffer{};
    buffer.capacity = std::max(capacity, 0);
    // Keeps the four low bits only; flags 5, for example, allocates position and scale.
    buffer.flags = (unsigned int)flags & 15u;
    buffer.buffers[4] = NextSerial++;
    InstanceData data;
    data.capacity = buffer.capacity;
    data.flags = buffer.flags;
    for (int a = 0; a < InstanceAttributes; ++a) {
        if (!(buffer.flags & (1u << a))) continue;
        size_t bytes = Formats[a].size * (size_t)buffer.capacity;
        glGenBuffers(1, &data.vbo[a]);
        glBindBuffer(GL_ARRAY_BUFFER, data.vbo[a]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)bytes, nullptr, GL_STREAM_DRAW);
        // Staging starts as zeros, not defaults, so an attribute that is held but never written
        // reads as scale 0 or colour 0.
        data.staging[a].assign(bytes, 0);
        buffer.buffers[a] = data.vbo[a];
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    Instances.emplace(buffer.buffers[4], std::move(data));
    return buffer;
}

void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer) {
    auto it = Instances.find(buffer.buffers[4]);
    if (it == Instances.end()) return;
    for (GLuint vbo : it->second.vbo)
        if (vbo) glDeleteBuffers(1, &vbo);
    Instances.erase(it);
}

// The pointer stays valid until the buffer is unloaded, because staging is never resized after
// loading.
void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag) {
    InstanceData* data = FindInstances(buffer);
    int a = AttributeOf(flag);
    if (!data || a < 0 || !data->vbo[a]) return nullptr;
    return data->staging[a].data();
}

void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags) {
    InstanceData* data = FindInstances(buffer);
    if (!data) return;
    for (int a = 0; a < InstanceAttributes; ++a)
        if ((unsigned int)flags & data->flags & (1u << a)) data->dirty[a] = true;
}

void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count) {
    InstanceData* data = FindInstances(instances);
    if (!data || model.id == 0 || !Models.count(model.id)) return;
    // std::clamp needs low <= high, which holds because loading forces capacity to be at least 0.
    count = std::clamp(count, 0, data->capacity);
    if (count == 0) return;
    // Stores the serial rather than the contents, so instance data is not captured at this call.
    Frame.draws.push_back({model.id, instances.buffers[4], count});
}
