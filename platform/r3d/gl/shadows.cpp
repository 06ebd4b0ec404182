// Shadow maps: storage slots, light matrices, and the depth passes. A map is
// drawn only when its light's update mode says so; every pass draws each
// mesh once for all the instances that can reach it. Cube maps are drawn
// face by face, each face with its own culled casters. What stood still
// is kept between draws of a map (shadow_cache.h).
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <utility>

#include "gl_program.h"
#include "internal.h"
#include "pass_options.h"
#include "pass_times.h"
#include "shaders.h"
#include "shadow_cache.h"
#include "shadow_casters.h"

namespace r3d {

std::map<R3D_Light, ShadowMap> ShadowMaps;

// Directional and spot maps, and each omni face: the sizes the maps were
// made at (FollowMapSize).
int MapSize2D = DefaultShadowMapSize;
int MapSizeCube = DefaultShadowMapSize / 4;
constexpr float DirShadowDistance = 60.0f;  // camera distance a directional map covers

namespace {

GLuint DepthProgram = 0;
GLint DepthViewProj = -1;

GLuint Array2D = 0;  // depth texture array, one layer per shadowed dir/spot light
int Layers2D = 0;
std::vector<GLuint> LayerFbo;
bool Used2D[MaxShadows2D] = {};

GLuint Cubes[MaxShadowsCube] = {};
GLuint CubeFbo[MaxShadowsCube] = {};
bool UsedCube[MaxShadowsCube] = {};

GLuint Dummy2D = 0;  // complete stand-ins so every shadow sampler has a texture
GLuint DummyCube = 0;

bool FillDiscarded = false;
std::vector<passes::MapTime> MapTimes;  // timed frames

// Interval updates go by the window layer's frame clock, which a replay
// feeds: a replayed run draws its maps in the same frames.
double Now() { return GetFrameClock(); }

void CompareParameters(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

GLuint MakeCube(int size) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_CUBE_MAP, tex);
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_DEPTH_COMPONENT24, size, size, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    CompareParameters(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return tex;
}

GLuint MakeArray(int size, int layers) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    CompareParameters(GL_TEXTURE_2D_ARRAY);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return tex;
}

GLuint DepthOnlyFbo() {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return fbo;
}

// Grows the 2D array to hold `needed` layers; the old content is lost, so
// every light drawn into it must render again.
void Grow2D(int needed) {
    int layers = std::max(1, Layers2D);
    while (layers < needed) layers *= 2;
    layers = std::min(layers, MaxShadows2D);
    if (Array2D) glDeleteTextures(1, &Array2D);
    if (!LayerFbo.empty()) glDeleteFramebuffers((GLsizei)LayerFbo.size(), LayerFbo.data());
    Array2D = MakeArray(MapSize2D, layers);
    LayerFbo.assign(layers, 0);
    for (int i = 0; i < layers; ++i) {
        LayerFbo[i] = DepthOnlyFbo();
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, Array2D, 0, i);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Layers2D = layers;
    for (auto& [id, map] : ShadowMaps)
        if (!map.cube) map.rendered = false;
}

// A new map size (R3D_SetShadowMapSize): the storage is made again at it,
// and every map is drawn anew.
void FollowMapSize() {
    if (MapSize2D == Settings.shadowMapSize) return;
    MapSize2D = Settings.shadowMapSize;
    MapSizeCube = ShadowMapSizeCube();
    if (Layers2D) Grow2D(Layers2D);
    for (int slot = 0; slot < MaxShadowsCube; ++slot) {
        if (!Cubes[slot]) continue;
        glDeleteTextures(1, &Cubes[slot]);
        Cubes[slot] = MakeCube(MapSizeCube);
    }
    for (auto& [id, map] : ShadowMaps) map.rendered = false;
}

// Gives up a map: its slot is free again.
void Release(std::map<R3D_Light, ShadowMap>::iterator it) {
    const ShadowMap& map = it->second;
    ForgetShadowCache(it->first);
    (map.cube ? UsedCube : Used2D)[map.slot] = false;
    ShadowMaps.erase(it);
}

// Whether `id` casts its shadow this frame.
bool CastsThisFrame(R3D_Light id, const std::vector<FrameLight>& lights) {
    for (const FrameLight& l : lights)
        if (l.id == id) return l.shadow;
    return false;
}

// A slot of the light's kind of map. A light keeps its map while its shadows
// are on, so that a light switched off and on again need not draw it anew;
// when every slot is held, one held by a light that casts no shadow this
// frame is given up (the front end hands out no more shadows than slots).
ShadowMap* AcquireSlot(R3D_Light id, const LightData& light, const std::vector<FrameLight>& lights) {
    ShadowMap map;
    map.cube = light.kind->shadow == ShadowProjection::Cube;
    bool* used = map.cube ? UsedCube : Used2D;
    const int slots = ShadowSlots(*light.kind);
    int slot = 0;
    while (slot < slots && used[slot]) ++slot;
    if (slot == slots) {
        for (auto it = ShadowMaps.begin(); it != ShadowMaps.end(); ++it) {
            if (it->second.cube != map.cube || CastsThisFrame(it->first, lights)) continue;
            slot = it->second.slot;
            Release(it);
            break;
        }
        if (slot == slots) return nullptr;
    }
    if (map.cube && !Cubes[slot]) {
        Cubes[slot] = MakeCube(MapSizeCube);
        CubeFbo[slot] = DepthOnlyFbo();  // a face is attached per pass
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!map.cube && slot >= Layers2D) Grow2D(slot + 1);
    used[slot] = true;
    map.slot = slot;
    return &(ShadowMaps[id] = map);
}

Vector3 SafeDirection(Vector3 d) {
    if (Vector3Length(d) < 1e-6f) return {0.0f, -1.0f, 0.0f};
    return Vector3Normalize(d);
}

Vector3 UpFor(Vector3 dir) {
    return std::fabs(dir.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
}

// World bounding box of everything recorded this frame, from each
// instance's own box turned into the world (tighter than its sphere: a flat
// floor stays flat). False when nothing is drawn. Worked out once a frame,
// however many directional lights fit their maps.
bool SceneBox(Vector3& lo, Vector3& hi) {
    if (Render.sceneBoxReady) {
        lo = Render.sceneLo;
        hi = Render.sceneHi;
        return !Render.sceneEmpty;
    }
    lo = {FLT_MAX, FLT_MAX, FLT_MAX};
    hi = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool any = false;
    for (const DrawCommand& cmd : Frame.draws) {
        auto m = Models.find(cmd.model);
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        if (m == Models.end() || !data || m->second.radius <= 0.0f) continue;
        Vector3 localMid = Vector3Scale(Vector3Add(m->second.boundsMin, m->second.boundsMax), 0.5f);
        Vector3 localHalf = Vector3Scale(Vector3Subtract(m->second.boundsMax, m->second.boundsMin), 0.5f);
        for (int i = 0; i < cmd.count; ++i) {
            Vector3 pos, scale;
            Quaternion rot;
            InstanceTransform(*data, i, pos, rot, scale);
            Matrix r = QuaternionToMatrix(QuaternionNormalize(rot));
            Vector3 h = Vector3Multiply(localHalf, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            Vector3 c = Vector3Add(Vector3Transform(Vector3Multiply(localMid, scale), r), pos);
            // Half extents of the turned box along the world axes.
            Vector3 e{std::fabs(r.m0) * h.x + std::fabs(r.m4) * h.y + std::fabs(r.m8) * h.z,
                      std::fabs(r.m1) * h.x + std::fabs(r.m5) * h.y + std::fabs(r.m9) * h.z,
                      std::fabs(r.m2) * h.x + std::fabs(r.m6) * h.y + std::fabs(r.m10) * h.z};
            lo = Vector3Min(lo, Vector3Subtract(c, e));
            hi = Vector3Max(hi, Vector3Add(c, e));
            any = true;
        }
    }
    Render.sceneLo = lo;
    Render.sceneHi = hi;
    Render.sceneEmpty = !any;
    Render.sceneBoxReady = true;
    return any;
}

// The map of a directional light covers the part of the camera's view (up
// to DirShadowDistance) that holds something, seen from the light, in depth
// everything that may cast into it. A map drawn earlier is kept while it
// still covers that part and is not far larger: a still or slowly moving
// camera keeps the same map (no shimmering edges, and a Manual light is not
// redrawn), and a camera that leaves it gets a new one. True when the map
// has moved and must be drawn again.
bool FitDirectional(const LightData& light, ShadowMap& map) {
    Vector3 dir = SafeDirection(light.direction);
    Mat4 view = ToMat4(MatrixLookAt({0, 0, 0}, dir, UpFor(dir)));
    Vector3 lo, hi;
    if (!SceneBox(lo, hi)) {
        lo = Vector3Subtract(Render.eye, {1, 1, 1});
        hi = Vector3Add(Render.eye, {1, 1, 1});
    }
    std::vector<Vector3> box;
    for (int k = 0; k < 8; ++k)
        box.push_back({(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z});
    ViewVolume volume{Render.eye,         Render.forward, Render.up,
                      Render.tanHalfFov,  Render.aspect,  Render.orthographic,
                      NearPlane,          std::min(DirShadowDistance, FarPlane)};
    // A view that meets nothing of the scene falls back on the whole scene.
    LightRect need = LightBounds(view, ViewInsideBox(volume, lo, hi), box);
    bool sameLight = map.fitDirection.x == dir.x && map.fitDirection.y == dir.y && map.fitDirection.z == dir.z;
    if (map.fitted && sameLight && StillServes(map.fit, need)) return false;

    const LightRect r = WithRoom(need);
    // View space looks down -z: nearer to the light is larger z.
    Mat4 proj = ToMat4(MatrixOrtho(r.x0, r.x1, r.y0, r.y1, -r.z1, -r.z0));
    Mat4 vp = Mul(proj, view);
    std::copy(vp.m, vp.m + 16, map.viewProj);
    map.texelScale = std::max(r.Width(), r.Height()) / MapSize2D;
    map.fit = r;
    map.fitDirection = dir;
    map.fitted = true;
    return true;
}

float SpotFov(const LightData& light) {
    float outer = std::max(light.outerCutOff, light.innerCutOff);
    return std::clamp(2.0f * outer + 4.0f, 2.0f, 170.0f);  // a margin for the filter
}

void FitPerspective(const LightData& light, ShadowMap& map) {
    Vector3 dir = SafeDirection(light.direction);
    float range = std::max(light.range, 0.1f);
    float fov = SpotFov(light) * DEG2RAD;
    map.nearPlane = std::min(0.05f, range * 0.5f);
    map.farPlane = range;
    Mat4 view = ToMat4(MatrixLookAt(light.position, Vector3Add(light.position, dir), UpFor(dir)));
    Mat4 proj = ToMat4(MatrixPerspective(fov, 1.0, map.nearPlane, map.farPlane));
    Mat4 vp = Mul(proj, view);
    std::copy(vp.m, vp.m + 16, map.viewProj);
    map.texelScale = 2.0f * std::tan(fov * 0.5f) / MapSize2D;
}

void CubeFaces(const ShadowMap& map, Mat4 faces[6]) {
    static const Vector3 Axis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                    {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const Vector3 Up[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                                  {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    Mat4 proj = ToMat4(MatrixPerspective(PI * 0.5, 1.0, map.nearPlane, map.farPlane));
    for (int f = 0; f < 6; ++f) {
        Mat4 view = ToMat4(MatrixLookAt(map.origin, Vector3Add(map.origin, Axis[f]), Up[f]));
        faces[f] = Mul(proj, view);
    }
}

// What drawing a map's views did.
struct MapResult {
    int views = 0;  // views drawn (not left as they were)
    int casters = 0;
    bool cached = false;
    double restoreMs = 0.0;

    void Add(const ViewResult& r) {
        views += r.drawn ? 1 : 0;
        casters += r.casters;
        cached = cached || r.cached;
        restoreMs += r.restoreMs;
    }
};

MapResult Render2D(R3D_Light id, ShadowMap& map, bool lost) {
    Mat4 vp;
    std::copy(map.viewProj, map.viewProj + 16, vp.m);
    glUseProgram(DepthProgram);
    const DepthTarget live{Array2D, GL_TEXTURE_2D_ARRAY, map.slot, LayerFbo[map.slot], MapSize2D};
    MapResult result;
    result.Add(DrawShadowView(id, 0, live, vp, lost, DepthViewProj,
                              [&](const std::vector<unsigned char>* only, std::vector<int>* picked) {
                                  return GatherFrustum(vp, only, picked);
                              }));
    return result;
}

// Each face is its own view: a face that sees nothing that moved is left
// as it is.
MapResult RenderCube(R3D_Light id, const LightData& light, ShadowMap& map, bool lost) {
    map.origin = light.position;
    map.nearPlane = 0.05f;
    map.farPlane = std::max(light.range, 1.0f);
    map.texelScale = 2.0f / MapSizeCube;
    Mat4 faces[6];
    CubeFaces(map, faces);
    glUseProgram(DepthProgram);
    MapResult result;
    for (int f = 0; f < 6; ++f) {
        glBindFramebuffer(GL_FRAMEBUFFER, CubeFbo[map.slot]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, Cubes[map.slot], 0);
        const DepthTarget live{Cubes[map.slot], GL_TEXTURE_CUBE_MAP, f, CubeFbo[map.slot], MapSizeCube};
        result.Add(DrawShadowView(id, f, live, faces[f], lost, DepthViewProj,
                                  [&](const std::vector<unsigned char>* only, std::vector<int>* picked) {
                                      return GatherCubeFace(map.origin, map.farPlane, f, only, picked);
                                  }));
    }
    return result;
}

// Draws the light's map the way its kind projects it.
MapResult RenderMap(R3D_Light id, const LightData& light, ShadowMap& map) {
    const bool lost = !map.rendered;
    switch (light.kind->shadow) {
        case ShadowProjection::Fitted:  // fitted before it was found due
            return Render2D(id, map, lost);
        case ShadowProjection::Perspective:
            FitPerspective(light, map);
            return Render2D(id, map, lost);
        case ShadowProjection::Cube:
            return RenderCube(id, light, map, lost);
    }
    return {};
}

bool Due(const LightData& light, const ShadowMap& map, double now) {
    if (light.mapRequested || !map.rendered) return true;
    switch (light.updateMode) {
        case R3D_SHADOW_UPDATE_CONTINUOUS: return true;
        case R3D_SHADOW_UPDATE_INTERVAL:
            return (now - map.lastUpdate) * 1000.0 >= (double)light.updateFrequency;
        default: return false;
    }
}

}  // namespace

bool InitShadows() {
    if (!DepthProgram)
        DepthProgram = BuildProgram("shadow depth", shaders::DepthVertex, shaders::DepthFragment);
    if (!DepthProgram) return false;
    DepthViewProj = glGetUniformLocation(DepthProgram, "uViewProj");
    if (!Dummy2D) Dummy2D = MakeArray(1, 1);
    if (!DummyCube) DummyCube = MakeCube(1);
    return true;
}

const ShadowMap* DrawnShadowMap(R3D_Light id) {
    auto it = ShadowMaps.find(id);
    return it != ShadowMaps.end() && it->second.rendered ? &it->second : nullptr;
}

const ShadowMap* ShadowFor(const FrameLight& light) {
    return light.shadow ? DrawnShadowMap(light.id) : nullptr;
}

void backend::ReleaseShadowMap(R3D_Light id) {
    auto it = ShadowMaps.find(id);
    if (it != ShadowMaps.end()) Release(it);
}

void passes::DiscardShadowFill(bool on) { FillDiscarded = on; }
bool passes::ShadowFillDiscarded() { return FillDiscarded; }

std::vector<passes::MapTime> TakeMapTimes() { return std::exchange(MapTimes, {}); }

std::vector<R3D_Light> RenderShadowMaps(const std::vector<FrameLight>& lights) {
    double now = Now();
    std::vector<R3D_Light> drawn;
    FollowMapSize();
    // What moved is worked out only while some light casts a shadow: in
    // between, no map is drawn, and a copy back where it was when the maps
    // last saw it has not moved for them.
    if (std::any_of(lights.begin(), lights.end(), [](const FrameLight& l) { return l.shadow; })) {
        TrackMotion();
        NoteMotionInShadowCaches();
    }
    const bool timed = passes::TimingEnabled();
    // Slots first: growing the 2D array discards maps drawn before it grows.
    std::vector<ShadowMap*> maps;
    for (const FrameLight& l : lights) {
        ShadowMap* map = nullptr;
        if (l.shadow) {
            auto it = ShadowMaps.find(l.id);
            map = it != ShadowMaps.end() ? &it->second : AcquireSlot(l.id, *l.light, lights);
        }
        maps.push_back(map);
    }
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightData& light = *lights[i].light;
        ShadowMap* map = maps[i];
        if (!map) continue;
        bool moved = light.kind->shadow == ShadowProjection::Fitted && FitDirectional(light, *map);
        if (!moved && !Due(light, *map, now)) continue;
        if (drawn.empty()) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glDepthMask(GL_TRUE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 2.0f);
            if (FillDiscarded) glEnable(GL_RASTERIZER_DISCARD);
        }
        if (timed) glFinish();
        const auto start = std::chrono::steady_clock::now();
        const long long vertices = CasterVertices();
        MapResult result = RenderMap(lights[i].id, light, *map);
        if (timed) {
            glFinish();
            passes::MapTime t;
            t.light = lights[i].id;
            t.kind = light.kind->type;
            t.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            t.restoreMs = result.restoreMs;
            t.vertices = CasterVertices() - vertices;
            t.casters = result.casters;
            t.faces = result.views;
            t.cached = result.cached;
            t.groups = TakeGroupTimes();
            MapTimes.push_back(std::move(t));
        }
        // A map left as it was is as up to date as one drawn again.
        map->rendered = true;
        map->lastUpdate = now;
        drawn.push_back(lights[i].id);
    }
    if (!drawn.empty()) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    return drawn;
}

void BindShadowTextures(int firstUnit) {
    glActiveTexture(GL_TEXTURE0 + firstUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, Array2D ? Array2D : Dummy2D);
    for (int i = 0; i < MaxShadowsCube; ++i) {
        glActiveTexture(GL_TEXTURE0 + firstUnit + 1 + i);
        glBindTexture(GL_TEXTURE_CUBE_MAP, Cubes[i] ? Cubes[i] : DummyCube);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace r3d
