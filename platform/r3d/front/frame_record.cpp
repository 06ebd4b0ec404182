#include "frame_record.h"

#include <algorithm>

#include "instance_table.h"
#include "light_table.h"
#include "model_table.h"
#include "notices.h"
#include "r3d_backend.h"

namespace r3d {

FrameRecord Frame;

bool Init(int width, int height) {
    Frame.width = std::max(width, 1);
    Frame.height = std::max(height, 1);
    Frame.initialized = backend::Init();
    return Frame.initialized;
}

void Begin(Camera3D camera) {
    Frame.camera = camera;
    Frame.draws.clear();
}

void End() {
    if (Frame.initialized) {
        Frame.lights = ChooseFrameLights(Frame.camera.position);
        // A map asked for stays asked for until the back end has drawn it
        // (its light may be off, or without a slot, this frame).
        for (R3D_Light id : backend::RenderFrame().mapsDrawn)
            if (LightData* light = FindLight(id)) light->mapRequested = false;
    }
    Frame.draws.clear();
    Frame.lights.clear();
}

void DrawInstanced(R3D_Model model, const R3D_InstanceBuffer& buffer, int count) {
    const InstanceBufferData* data = FindInstanceBuffer(buffer);
    if (!data || model.id == 0 || !IsLiveModel(model.id)) return;
    count = std::clamp(count, 0, data->capacity);
    if (count == 0) return;
    Frame.draws.push_back({model.id, buffer.buffers[4], count});
}

void ResetFrontEnd() {
    ForgetLights();
    ForgetInstanceBuffers();
    ForgetModels();
    ForgetSaid();
    Frame = FrameRecord{};
}

}  // namespace r3d
