// Shadow maps in a moving scene: a map keeps, beside it, the depth of the
// casters that have stood still, drawn once. Each time the map is due, only
// the part that moving casters covered the last time and cover now is
// copied back from that still depth, and only the moving casters are drawn
// over it: the result is the depth of every caster, as if all were drawn
// (a depth test keeps the nearest, whatever the order). A map whose light
// and casters have not changed is left as it is. The still depth is drawn
// again when a copy it holds moves or goes away (only in the views that
// copy's bounding sphere meets), when the map's view
// changes (and the view then stays put for a frame: a light that moves every
// frame is drawn whole, with no copy), or when copies that moved have stood
// still long enough to join it.
#pragma once

#include <functional>
#include <vector>

#include "internal.h"
#include "pass_times.h"
#include "shadow_casters.h"
#include "shadow_motion.h"

namespace r3d {

// Frames a copy stands still before it counts as still.
constexpr FrameNumber SettleFrames = 10;

// Where one view of a map is drawn: a layer of the 2D array or a face of a
// cube, attached to `fbo`, `size` texels square.
struct DepthTarget {
    GLuint texture = 0;
    GLenum target = GL_TEXTURE_2D_ARRAY;  // or GL_TEXTURE_CUBE_MAP
    int layer = 0;                        // array layer or cube face
    GLuint fbo = 0;
    int size = 0;
};

// Packs the casters of one view: those whose draw-order index is set in
// `only` (all when null); the indices packed go to `picked` when given.
using ViewGather = std::function<CasterList(const std::vector<unsigned char>* only, std::vector<int>* picked)>;

// What drawing one view did.
struct ViewResult {
    bool drawn = false;   // false: left as it was
    bool cached = false;  // drew the moving casters only, over the still depth
    int casters = 0;      // copies drawn
    double restoreMs = 0.0;  // timed frames: the still depth copied back in
};

// Brings view `view` (0 for a 2D map, the face for a cube) of light `id`'s
// map up to date for `viewProj`, with the depth program bound (its matrix
// at `viewProjLocation`) and depth writes set up. `lost`: the map's content
// is gone (new, or its storage remade).
ViewResult DrawShadowView(R3D_Light id, int view, const DepthTarget& live, const Mat4& viewProj, bool lost,
                          GLint viewProjLocation, const ViewGather& gather);

// Once a frame after TrackMotion: the still depths that hold a copy that
// moved or went away are out of date, drawn or not this frame.
void NoteMotionInShadowCaches();
// The light's map is given up: so is what its views kept.
void ForgetShadowCache(R3D_Light id);

// Timed frames: each map drawn since the last call (shadows.cpp).
std::vector<passes::MapTime> TakeMapTimes();

}  // namespace r3d
