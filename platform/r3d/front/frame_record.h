// The frame: the resolution R3D_Init gave, the camera R3D_Begin gave, the
// draw list (the instanced draws accepted since then) and, at R3D_End, the
// lights chosen for it. R3D_End hands the frame to the back end and empties
// both lists.
#pragma once

#include <string>
#include <vector>

#include "frame_lights.h"
#include "r3d.h"

namespace r3d {

struct DrawCommand {
    unsigned int model;
    unsigned int buffer;  // serial
    int count;            // within [1, capacity]
};

struct FrameRecord {
    bool initialized = false;  // R3D_Init succeeded
    std::string lastError;     // why the back end could not start or build a shader
    int width = 0;
    int height = 0;
    Camera3D camera{};
    std::vector<DrawCommand> draws;
    // The lights R3D_End shades, chosen for the camera (frame_lights.h).
    std::vector<FrameLight> lights;
};

extern FrameRecord Frame;

bool Init(int width, int height);
void Begin(Camera3D camera);
void End();
// Records one draw: `count` clamped to [0, capacity]; a count of 0, the
// empty or an unknown model and an unknown buffer record nothing.
void DrawInstanced(R3D_Model model, const R3D_InstanceBuffer& buffer, int count);

// Back to the state before the first call, for the stand-ins that share a
// process between many scenes: no lights, buffers or models (each released
// through the back end), ids restarted, an empty draw list, not initialised,
// nothing said yet.
void ResetFrontEnd();

}  // namespace r3d
