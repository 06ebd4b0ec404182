#include "shadow_cache.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <cstring>

#include "pass_options.h"

namespace r3d {

namespace {

// A view's texels in Tiles x Tiles blocks: what moving casters covered is
// copied back block by block, so a ring of casters restores a ring.
constexpr int Tiles = 32;
using TileSet = std::bitset<Tiles * Tiles>;

bool CacheOn = true;

struct StillView {
    GLuint texture = 0;  // the still casters' depth
    GLuint fbo = 0;
    int size = 0;
    bool valid = false;  // `texture` holds the casters still at `built`, drawn for `viewProj`
    bool stale = false;  // one of them has moved or gone since
    FrameNumber built = 0;
    Mat4 viewProj{};
    bool drawnBefore = false;  // the live view has been drawn for `lastViewProj`
    Mat4 lastViewProj{};
    // The live view is the still depth with the moving casters drawn over
    // it in `dirty`; false when it was last drawn whole.
    bool overStill = false;
    TileSet dirty;
    // The frame the live view was last drawn in, and how many moving
    // casters it drew then.
    FrameNumber drawnAt = 0;
    size_t drawnMoving = 0;
};

std::map<std::pair<R3D_Light, int>, StillView> Views;

bool SameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

void MakeStorage(StillView& v, int size) {
    if (v.texture) glDeleteTextures(1, &v.texture);
    if (!v.fbo) glGenFramebuffers(1, &v.fbo);
    glGenTextures(1, &v.texture);
    glBindTexture(GL_TEXTURE_2D, v.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, v.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, v.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    v.size = size;
}

void Release(StillView& v) {
    if (v.texture) glDeleteTextures(1, &v.texture);
    if (v.fbo) glDeleteFramebuffers(1, &v.fbo);
}

// The tiles the picked casters' bounding spheres can cover in the view,
// with a texel to spare; all of them when one reaches behind the light.
TileSet Covered(const std::vector<int>& picked, const Mat4& vp, int size) {
    TileSet tiles;
    const std::vector<Vector4>& spheres = CasterSpheres();
    const float texels = (float)size;
    const float tile = texels / Tiles;
    for (int s : picked) {
        const Vector4& b = spheres[s];
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int k = 0; k < 8; ++k) {
            Vector3 corner{b.x + ((k & 1) ? b.w : -b.w), b.y + ((k & 2) ? b.w : -b.w),
                           b.z + ((k & 4) ? b.w : -b.w)};
            Vector4 clip = Transform(vp, corner, 1.0f);
            if (clip.w <= 1e-6f) {
                tiles.set();
                return tiles;
            }
            float x = clip.x / clip.w, y = clip.y / clip.w;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        // Clip space to texels, a texel to spare, then to tiles.
        auto first = [&](float ndc) {
            return std::clamp((int)std::floor(((ndc * 0.5f + 0.5f) * texels - 1.0f) / tile), 0, Tiles - 1);
        };
        auto last = [&](float ndc) {
            return std::clamp((int)std::floor(((ndc * 0.5f + 0.5f) * texels + 1.0f) / tile), 0, Tiles - 1);
        };
        if (x1 < -1.0f || y1 < -1.0f || x0 > 1.0f || y0 > 1.0f) continue;
        for (int ty = first(y0); ty <= last(y1); ++ty)
            for (int tx = first(x0); tx <= last(x1); ++tx) tiles.set((size_t)(ty * Tiles + tx));
    }
    return tiles;
}

// Copies the still depth into the live view over `tiles`, a row's
// neighbouring tiles in one copy.
void Restore(const StillView& v, const DepthTarget& live, const TileSet& tiles) {
    const int size = live.size;
    auto edge = [&](int t) { return t * size / Tiles; };
    for (int ty = 0; ty < Tiles; ++ty) {
        for (int tx = 0; tx < Tiles;) {
            if (!tiles.test((size_t)(ty * Tiles + tx))) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < Tiles && tiles.test((size_t)(ty * Tiles + end))) ++end;
            glCopyImageSubData(v.texture, GL_TEXTURE_2D, 0, edge(tx), edge(ty), 0, live.texture, live.target, 0,
                               edge(tx), edge(ty), live.layer, edge(end) - edge(tx), edge(ty + 1) - edge(ty), 1);
            tx = end;
        }
    }
}

int Copies(const CasterList& runs) {
    int n = 0;
    for (const CasterRun& r : runs) n += r.count;
    return n;
}

void Draw(GLuint fbo, int size, GLint location, const Mat4& vp, const CasterList& runs, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(location, 1, GL_FALSE, vp.m);
    DrawCasters(runs);
}

double Waited(std::chrono::steady_clock::time_point since) {
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// Off, the views keep their still depth (and go on learning what moved), so
// that a frame drawn both ways can be compared; the live maps are then
// drawn whole, and the next cached draw restores them whole.
void passes::UseShadowCache(bool on) {
    CacheOn = on;
    if (!on)
        for (auto& [key, v] : Views) v.overStill = false;
}
bool passes::ShadowCacheOn() { return CacheOn; }

ViewResult DrawShadowView(R3D_Light id, int view, const DepthTarget& live, const Mat4& vp, bool lost,
                          GLint location, const ViewGather& gather) {
    ViewResult result;
    result.drawn = true;
    auto whole = [&] {
        BeginCasters();
        CasterList runs = gather(nullptr, nullptr);
        UploadCasters();
        Draw(live.fbo, live.size, location, vp, runs, true);
        result.casters = Copies(runs);
        return result;
    };
    if (!CacheOn) return whole();

    StillView& v = Views[{id, view}];
    const bool sameView = v.drawnBefore && SameMatrix(v.lastViewProj, vp);
    v.drawnBefore = true;
    v.lastViewProj = vp;
    // A view that moves is drawn whole: a light that moves every frame
    // gains nothing from a still depth it would have to draw anew each time.
    if (!sameView) {
        v.valid = false;
        v.overStill = false;
        return whole();
    }

    const FrameNumber now = MotionFrame();
    const std::vector<FrameNumber>& moved = LastMoved();
    std::vector<unsigned char> moving(moved.size());
    std::vector<int> picked;
    CasterList stillRuns, movingRuns;
    bool rebuild = !v.valid || v.stale || v.size != live.size || !SameMatrix(v.viewProj, vp);
    if (!rebuild) {
        for (size_t s = 0; s < moved.size(); ++s) moving[s] = moved[s] >= v.built - SettleFrames;
        BeginCasters();
        movingRuns = gather(&moving, &picked);
        // Casters that moved and have stood still since join the still
        // depth, once it is not new itself.
        if (now - v.built > SettleFrames)
            for (int s : picked)
                if (moved[s] < now - SettleFrames) rebuild = true;
    }
    if (rebuild) {
        std::vector<unsigned char> still(moved.size());
        for (size_t s = 0; s < moved.size(); ++s) {
            still[s] = moved[s] < now - SettleFrames;
            moving[s] = !still[s];
        }
        picked.clear();
        BeginCasters();
        stillRuns = gather(&still, nullptr);
        movingRuns = gather(&moving, &picked);
    }
    UploadCasters();
    if (rebuild) {
        if (v.size != live.size || !v.texture) MakeStorage(v, live.size);
        Draw(v.fbo, v.size, location, vp, stillRuns, true);
        v.valid = true;
        v.stale = false;
        v.built = now;
        v.viewProj = vp;
    }

    // The same moving casters as the last time, none of them changed since:
    // the live view holds them as they are.
    if (!rebuild && !lost && v.overStill && picked.size() == v.drawnMoving &&
        std::all_of(picked.begin(), picked.end(), [&](int s) { return moved[s] <= v.drawnAt; })) {
        result.drawn = false;
        return result;
    }
    TileSet covered = Covered(picked, vp, live.size);
    TileSet restore = covered;
    if (rebuild || lost || !v.overStill) restore.set();
    else restore |= v.dirty;
    auto start = std::chrono::steady_clock::now();
    Restore(v, live, restore);
    if (passes::TimingEnabled()) result.restoreMs = Waited(start);
    Draw(live.fbo, live.size, location, vp, movingRuns, false);
    v.dirty = covered;
    v.overStill = true;
    v.drawnAt = now;
    v.drawnMoving = picked.size();
    result.cached = true;
    result.casters = Copies(movingRuns) + Copies(stillRuns);
    return result;
}

// A still depth is out of date when a copy it held moved or went away: one
// that counted as still when it was drawn and whose bounding sphere, where it
// was, meets the view.
void NoteMotionInShadowCaches() {
    const FrameNumber oldest = OldestWoken();
    if (oldest == NoneWoken) return;
    const std::vector<WokenCopy>& woken = WokenCopies();
    for (auto& [key, v] : Views) {
        if (!v.valid || v.stale || oldest >= v.built - SettleFrames) continue;
        Frustum frustum(v.viewProj);
        for (const WokenCopy& w : woken)
            if (w.lastMoved < v.built - SettleFrames && frustum.Meets(w.sphere)) {
                v.stale = true;
                break;
            }
    }
}

void ForgetShadowCache(R3D_Light id) {
    for (auto it = Views.begin(); it != Views.end();) {
        if (it->first.first == id) {
            Release(it->second);
            it = Views.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace r3d
