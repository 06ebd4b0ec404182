#include "frame_record.h"

#include <algorithm>
#include <chrono>

#include "instance_table.h"
#include "light_table.h"
#include "model_table.h"
#include "notices.h"
#include "r3d_backend.h"
#include "render_settings.h"

namespace r3d {

FrameRecord Frame;

namespace {

// When the previous R3D_End began: what a whole frame took (the game's
// tick, its 2D drawing and the wait for the display included) is the time
// between two of them.
std::chrono::steady_clock::time_point LastEnd;
bool Ended = false;

void TimeFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (Ended) NoteFrameTime(std::chrono::duration<double, std::milli>(now - LastEnd).count());
    LastEnd = now;
    Ended = true;
}

}  // namespace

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
    TimeFrame();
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
    Settings.scale = 1.0f;
    Settings.automatic.SetTarget(0.0f);
    Settings.shadowMapSize = DefaultShadowMapSize;
    Settings.softShadows = true;
    Ended = false;
}

}  // namespace r3d
