// The frame's recorded draws: instance uploads and the instanced draw calls
// every pass shares.
#include "internal.h"

namespace r3d {

FrameState Frame;

void UploadRecorded() {
    // The largest count per buffer decides how much goes up.
    std::map<unsigned int, int> counts;
    for (const DrawCommand& cmd : Frame.draws) {
        int& c = counts[cmd.instances];
        if (cmd.count > c) c = cmd.count;
    }
    for (auto [serial, count] : counts) {
        auto it = Instances.find(serial);
        if (it != Instances.end()) UploadInstances(it->second, count);
    }
}

void DrawRecorded(const std::function<bool(const Material&)>& onMaterial) {
    for (const DrawCommand& cmd : Frame.draws) {
        auto m = Models.find(cmd.model);
        auto in = Instances.find(cmd.instances);
        if (m == Models.end() || in == Instances.end()) continue;
        const ModelData& model = m->second;
        for (const Mesh& mesh : model.meshes) {
            glBindVertexArray(mesh.vao);
            BindInstanceAttributes(&in->second);
            if (!onMaterial(model.materials[mesh.material])) continue;
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    cmd.count);
        }
    }
    glBindVertexArray(0);
}

}  // namespace r3d
