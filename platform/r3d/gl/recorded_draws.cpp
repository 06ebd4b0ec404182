// The frame's draw list on the GPU: instance uploads and the instanced draw
// calls every pass shares.
#include "internal.h"

namespace r3d {

void UploadRecorded() {
    // The largest count per buffer decides how much goes up.
    std::map<unsigned int, int> counts;
    for (const DrawCommand& cmd : Frame.draws) {
        int& c = counts[cmd.buffer];
        if (cmd.count > c) c = cmd.count;
    }
    for (auto [serial, count] : counts)
        if (InstanceBufferData* data = FindInstanceBuffer(serial)) UploadInstances(*data, count);
}

void DrawRecorded(const std::function<bool(const Material&)>& onMaterial) {
    for (const DrawCommand& cmd : Frame.draws) {
        auto m = Models.find(cmd.model);
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        if (m == Models.end() || !data) continue;
        const ModelData& model = m->second;
        for (const Mesh& mesh : model.meshes) {
            glBindVertexArray(mesh.vao);
            BindInstanceAttributes(data);
            if (!onMaterial(model.materials[mesh.material])) continue;
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    cmd.count);
        }
    }
    glBindVertexArray(0);
}

}  // namespace r3d
