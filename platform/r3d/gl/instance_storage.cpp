// Instance buffers on the GPU: one GL buffer per attribute a buffer holds,
// fed to the shaders as per-instance attributes. Only what a frame draws
// goes up, and only what changed since it last went up.
#include "internal.h"

namespace r3d {

namespace {

struct AttributeFormat {
    bool onGpu;  // shadow casting is read on the CPU, when casters are gathered
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
};

constexpr AttributeFormat Formats[InstanceAttributes] = {
    {true, ATTR_INST_POSITION, 3, GL_FLOAT, GL_FALSE},
    {true, ATTR_INST_ROTATION, 4, GL_FLOAT, GL_FALSE},
    {true, ATTR_INST_SCALE, 3, GL_FLOAT, GL_FALSE},
    {true, ATTR_INST_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE},
    {true, ATTR_INST_EMISSION, 4, GL_FLOAT, GL_FALSE},
    {false, 0, 0, 0, GL_FALSE},
};

}  // namespace

void backend::CreateInstanceStorage(InstanceBufferData& data) {
    for (int a = 0; a < InstanceAttributes; ++a) {
        if (!data.Holds(a) || data.handles[a] || !Formats[a].onGpu) continue;
        glGenBuffers(1, &data.handles[a]);
        glBindBuffer(GL_ARRAY_BUFFER, data.handles[a]);
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)data.staging[a].size(), nullptr, GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void backend::ReleaseInstanceStorage(InstanceBufferData& data) {
    for (GLuint& vbo : data.handles)
        if (vbo) glDeleteBuffers(1, &vbo);
}

void UploadInstances(InstanceBufferData& data, int count) {
    for (int a = 0; a < InstanceAttributes; ++a) {
        if (!data.handles[a]) continue;
        int from = data.inSync[a];
        if (count <= from) continue;
        size_t size = AttributeSize[a];
        glBindBuffer(GL_ARRAY_BUFFER, data.handles[a]);
        glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)(from * size), (GLsizeiptr)((count - from) * size),
                        data.staging[a].data() + from * size);
        data.inSync[a] = count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BindInstanceAttributes(const InstanceBufferData* data) {
    for (int a = 0; a < InstanceAttributes; ++a) {
        const AttributeFormat& f = Formats[a];
        if (!f.onGpu) continue;
        if (data && data->handles[a]) {
            glBindBuffer(GL_ARRAY_BUFFER, data->handles[a]);
            glEnableVertexAttribArray(f.location);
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
    glVertexAttrib4f(ATTR_INST_EMISSION, 0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace r3d
