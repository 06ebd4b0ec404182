// Where R3D_End's time goes, for the frame benchmarks: with timing on, the
// frame waits for the rasteriser after each pass (glFinish) and records the
// wall-clock time of each. The waits cost some overlap, so a timed frame is a
// little slower than a plain one; timing is off unless asked for.
#pragma once

#include <vector>

namespace r3d::passes {

// One model's casters in one shadow map of a timed frame.
struct GroupTime {
    unsigned int model = 0;  // R3D_Model::id
    double ms = 0.0;         // its draws, waited for before and after
    long long vertices = 0;
    int copies = 0;
};

// One shadow map drawn in a timed frame, waited for on its own.
struct MapTime {
    int light = 0;
    int kind = 0;          // R3D_LightType
    double ms = 0.0;       // the whole map: clear or restore, every caster, ms
    double restoreMs = 0.0;  // of which the still casters' depth copied back in, ms
    long long vertices = 0;  // index count times copies, over its faces
    int casters = 0;       // copies drawn, over its faces
    int faces = 0;         // cube faces drawn (1 for a 2D map)
    bool cached = false;   // drew only what moved over its still casters' depth
    std::vector<GroupTime> groups;  // by model, over its faces and its still depth
};

struct Times {
    double upload = 0.0;   // instance data to the GPU, ms
    double shadows = 0.0;  // shadow maps due this frame, ms
    double scene = 0.0;    // sky and lit scene, ms
    double post = 0.0;     // the pass to the window, where there is one, ms
    // Shadow maps (a cube counts once) due this frame: drawn, or left as
    // they were when nothing they hold had changed.
    int mapsDrawn = 0;
    // Vertices the shadow maps' draws sent through (index count times
    // copies, over every map and cube face): what the casters cost.
    long long shadowVertices = 0;
    std::vector<MapTime> maps;  // in the order drawn
};

// With timing on, each shadow map waits for the rasteriser after it is drawn
// (MapTime); true while a frame is being timed.
bool TimingEnabled();
// With timing on as well, each model's casters wait for it too
// (MapTime::groups): finer, and slower for the many waits. Off by default.
void TimeCasterGroups(bool on);
bool CasterGroupsTimed();

void EnableTiming(bool on);
// The times of the last frame drawn with timing on.
const Times& Last();

}  // namespace r3d::passes
