// A stand-in for the renderer that draws nothing and records everything.
// Link `vostrel_r3d_recorder` instead of the real renderer. It is the real
// renderer's front end (platform/r3d/front) under a back end that draws
// nothing: every function of r3d.h appends the call to a log, an instanced
// draw keeps a copy of the instance data it was given, and then the call
// goes to the front end, so ids, defaults, unknown-id answers and every other
// rule are the shipped renderer's own. Model files are not read: every load
// succeeds and keeps its path.
#pragma once

#include <string>
#include <vector>

#include "r3d.h"

namespace R3DRecorder {

// One renderer call: the function's name and its arguments as text, e.g.
// {"R3D_SetLightColor", "1, {255, 0, 0, 255}"}. Floats print in their
// shortest exact form (30 prints as "30"), vectors as {x, y, z}, a model as
// its id, a buffer as its first handle and capacity: "{7, cap 4}".
struct Call {
    std::string name;
    std::string args;
    bool operator==(const Call&) const = default;
};

// One R3D_DrawModelInstanced: the model id, the buffer, the count asked for
// and a copy of the first `count` elements of the attribute arrays the
// buffer holds (no more than it holds; empty for an attribute it lacks).
struct Draw {
    unsigned int model;
    R3D_InstanceBuffer buffer;
    int count;
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> scales;
    std::vector<Color> colors;
    std::vector<Vector4> emissions;
    std::vector<unsigned char> casts;
};

const std::vector<Call>& Calls();
// The calls named `name`, in order.
std::vector<Call> CallsNamed(const std::string& name);
void ClearCalls();

const std::vector<Draw>& Draws();
void ClearDraws();

// The path a live model was loaded from; empty for an unknown id.
std::string ModelPath(unsigned int model);
// Ids of the models loaded and not unloaded.
std::vector<unsigned int> LiveModels();
// Number of instance buffers loaded and not unloaded.
int LiveBuffers();
// Ids of the lights created and not destroyed.
std::vector<R3D_Light> LiveLights();

// Back to the state before the first call: logs empty, no models, buffers or
// lights, id counters restarted (the front end's included).
void Reset();

}  // namespace R3DRecorder
