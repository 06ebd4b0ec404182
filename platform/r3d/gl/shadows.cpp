// Shadow maps: storage slots, light matrices, and the depth passes. A map is
// drawn only when its light's update mode says so; every pass draws each
// mesh once for all the instances that can reach it. Cube maps are drawn
// face by face, each face with its own culled casters.
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include "gl_program.h"
#include "internal.h"
#include "shaders.h"
#include "shadow_casters.h"

namespace r3d {

std::map<R3D_Light, ShadowMap> ShadowMaps;

constexpr int MapSize2D = 2048;   // directional and spot maps
constexpr int MapSizeCube = 512;  // per omni face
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

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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

// A free slot of the light's kind of map, or null when all are taken.
ShadowMap* AcquireSlot(R3D_Light id, const LightData& light) {
    ShadowMap map;
    map.cube = light.kind->shadow == ShadowProjection::Cube;
    if (map.cube) {
        for (int i = 0; i < MaxShadowsCube; ++i) {
            if (UsedCube[i]) continue;
            if (!Cubes[i]) {
                Cubes[i] = MakeCube(MapSizeCube);
                CubeFbo[i] = DepthOnlyFbo();  // a face is attached per pass
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            UsedCube[i] = true;
            map.slot = i;
            return &(ShadowMaps[id] = map);
        }
        return nullptr;
    }
    for (int i = 0; i < MaxShadows2D; ++i) {
        if (Used2D[i]) continue;
        if (i >= Layers2D) Grow2D(i + 1);
        Used2D[i] = true;
        map.slot = i;
        return &(ShadowMaps[id] = map);
    }
    return nullptr;
}

Vector3 SafeDirection(Vector3 d) {
    if (Vector3Length(d) < 1e-6f) return {0.0f, -1.0f, 0.0f};
    return Vector3Normalize(d);
}

Vector3 UpFor(Vector3 dir) {
    return std::fabs(dir.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
}

// Bounding box of everything recorded this frame, from each instance's
// bounding sphere. False when nothing is drawn.
bool SceneBounds(Vector3& lo, Vector3& hi) {
    lo = {FLT_MAX, FLT_MAX, FLT_MAX};
    hi = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool any = false;
    for (const Vector4& s : CasterSpheres()) {
        if (s.w <= 0.0f) continue;
        lo = Vector3Min(lo, {s.x - s.w, s.y - s.w, s.z - s.w});
        hi = Vector3Max(hi, {s.x + s.w, s.y + s.w, s.z + s.w});
        any = true;
    }
    return any;
}

// Orthographic map over the part of the scene near the camera.
void FitDirectional(const LightData& light, ShadowMap& map) {
    Vector3 dir = SafeDirection(light.direction);
    Vector3 lo, hi;
    if (!SceneBounds(lo, hi)) {
        lo = Vector3Subtract(Render.eye, {1, 1, 1});
        hi = Vector3Add(Render.eye, {1, 1, 1});
    }
    Mat4 view = ToMat4(MatrixLookAt({0, 0, 0}, dir, UpFor(dir)));
    // Scene box in light space.
    Vector3 sLo{FLT_MAX, FLT_MAX, FLT_MAX}, sHi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int k = 0; k < 8; ++k) {
        Vector3 p{(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
        Vector4 q = Transform(view, p, 1.0f);
        sLo = Vector3Min(sLo, {q.x, q.y, q.z});
        sHi = Vector3Max(sHi, {q.x, q.y, q.z});
    }
    // Sphere around the camera's view up to DirShadowDistance, in light space.
    float dist = DirShadowDistance;
    float hh = Render.orthographic ? Render.tanHalfFov : dist * Render.tanHalfFov;
    float hw = hh * Render.aspect;
    float mid = dist * 0.5f;
    Vector3 center = Vector3Add(Render.eye, Vector3Scale(Render.forward, mid));
    float radius = std::sqrt(mid * mid + hh * hh + hw * hw);
    Vector4 c = Transform(view, center, 1.0f);
    float x0 = std::max(sLo.x, c.x - radius), x1 = std::min(sHi.x, c.x + radius);
    float y0 = std::max(sLo.y, c.y - radius), y1 = std::min(sHi.y, c.y + radius);
    if (x0 >= x1 || y0 >= y1) {
        x0 = sLo.x; x1 = sHi.x; y0 = sLo.y; y1 = sHi.y;
    }
    float size = std::max({x1 - x0, y1 - y0, 0.01f}) * 1.02f;
    float texel = size / MapSize2D;
    // Snap the centre to whole texels so a moving camera does not shimmer.
    float cx = std::floor((x0 + x1) * 0.5f / texel) * texel;
    float cy = std::floor((y0 + y1) * 0.5f / texel) * texel;
    float half = size * 0.5f;
    float pad = 1.0f + 0.05f * (sHi.z - sLo.z);
    // View space looks down -z: nearer to the light is larger z.
    Mat4 proj = ToMat4(MatrixOrtho(cx - half, cx + half, cy - half, cy + half, -sHi.z - pad,
                                   -sLo.z + pad));
    Mat4 vp = Mul(proj, view);
    std::copy(vp.m, vp.m + 16, map.viewProj);
    map.texelScale = texel;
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

void Render2D(ShadowMap& map) {
    Mat4 vp;
    std::copy(map.viewProj, map.viewProj + 16, vp.m);
    BeginCasters();
    CasterList runs = GatherFrustum(vp);
    UploadCasters();
    glBindFramebuffer(GL_FRAMEBUFFER, LayerFbo[map.slot]);
    glViewport(0, 0, MapSize2D, MapSize2D);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(DepthProgram);
    glUniformMatrix4fv(DepthViewProj, 1, GL_FALSE, map.viewProj);
    DrawCasters(runs);
}

void RenderCube(const LightData& light, ShadowMap& map) {
    map.origin = light.position;
    map.nearPlane = 0.05f;
    map.farPlane = std::max(light.range, 1.0f);
    map.texelScale = 2.0f / MapSizeCube;
    Mat4 faces[6];
    CubeFaces(map, faces);
    BeginCasters();
    CasterList runs[6];
    for (int f = 0; f < 6; ++f) runs[f] = GatherCubeFace(map.origin, map.farPlane, f);
    UploadCasters();
    glBindFramebuffer(GL_FRAMEBUFFER, CubeFbo[map.slot]);
    glViewport(0, 0, MapSizeCube, MapSizeCube);
    glUseProgram(DepthProgram);
    for (int f = 0; f < 6; ++f) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, Cubes[map.slot], 0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(DepthViewProj, 1, GL_FALSE, faces[f].m);
        DrawCasters(runs[f]);
    }
}

// Draws the light's map the way its kind projects it.
void RenderMap(const LightData& light, ShadowMap& map) {
    switch (light.kind->shadow) {
        case ShadowProjection::Fitted:
            FitDirectional(light, map);
            Render2D(map);
            break;
        case ShadowProjection::Perspective:
            FitPerspective(light, map);
            Render2D(map);
            break;
        case ShadowProjection::Cube:
            RenderCube(light, map);
            break;
    }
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

void backend::ReleaseShadowMap(R3D_Light id) {
    auto it = ShadowMaps.find(id);
    if (it == ShadowMaps.end()) return;
    const ShadowMap& map = it->second;
    (map.cube ? UsedCube : Used2D)[map.slot] = false;
    ShadowMaps.erase(it);
}

void RenderShadowMaps(const std::vector<R3D_Light>& activeLights) {
    double now = Now();
    bool drew = false;
    // Slots first: growing the 2D array discards maps drawn before it grows.
    std::vector<ShadowMap*> maps;
    for (R3D_Light id : activeLights) {
        const LightData& light = Lights[id];
        auto it = ShadowMaps.find(id);
        ShadowMap* map = it != ShadowMaps.end() ? &it->second : nullptr;
        if (light.shadow && !map) map = AcquireSlot(id, light);
        maps.push_back(light.shadow ? map : nullptr);
    }
    for (size_t i = 0; i < activeLights.size(); ++i) {
        LightData& light = Lights[activeLights[i]];
        ShadowMap* map = maps[i];
        if (!map || !Due(light, *map, now)) continue;
        if (!drew) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glDepthMask(GL_TRUE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 2.0f);
            drew = true;
        }
        RenderMap(light, *map);
        light.mapRequested = false;
        map->rendered = true;
        map->lastUpdate = now;
    }
    if (drew) glDisable(GL_POLYGON_OFFSET_FILL);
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
