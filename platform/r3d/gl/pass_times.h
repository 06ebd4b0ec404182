// Where R3D_End's time goes, for the frame benchmarks: with timing on, the
// frame waits for the rasteriser after each pass (glFinish) and records the
// wall-clock time of each. The waits cost some overlap, so a timed frame is a
// little slower than a plain one; timing is off unless asked for.
#pragma once

namespace r3d::passes {

struct Times {
    double upload = 0.0;   // instance data to the GPU, ms
    double shadows = 0.0;  // shadow maps due this frame, ms
    double scene = 0.0;    // sky and lit scene, ms
    double post = 0.0;     // the pass to the window, where there is one, ms
    int mapsDrawn = 0;     // shadow maps (a cube counts once) drawn this frame
    // Vertices the shadow maps' draws sent through (index count times
    // copies, over every map and cube face): what the casters cost.
    long long shadowVertices = 0;
};

void EnableTiming(bool on);
// The times of the last frame drawn with timing on.
const Times& Last();

}  // namespace r3d::passes
