// Frame set-up and the passes of R3D_End: shadow maps, the sky, a depth
// pre-pass, the lit scene, and the pass to the window.
//
// When the window's drawable matches the scene's size (the renderer's
// resolution times the render scale), the scene is shaded straight into
// the window with tone mapping at the end of each
// fragment: HDR lighting, one full-screen pass fewer (or, with edge
// smoothing, into its display-ready target). Otherwise it goes into the
// RGBA16F target and a tone-map pass scales it onto the window (or, with
// edge smoothing, tone maps it into the smoothing's target, and the
// smoothing pass scales). Bloom always takes the HDR target and adds its
// glow in the tone-map pass.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "bloom.h"
#include "edge_smoothing.h"
#include "gl_program.h"
#include "internal.h"
#include "pass_options.h"
#include "pass_times.h"
#include "render_scale.h"
#include "scene_programs.h"
#include "shadow_cache.h"
#include "shadow_casters.h"
#include "shaders.h"
#include "sky.h"

namespace r3d {

FrameState Render;

namespace {

constexpr int ShadowUnit = 1;  // units: 0 albedo, 1 the 2D array, 2.. the cubes, then emission
constexpr int EmissionUnit = ShadowUnit + 1 + MaxShadowsCube;

// Ambient light from the sky and the ground (linear HDR).
constexpr float AmbientSky[3] = {0.26f, 0.31f, 0.40f};
constexpr float AmbientGround[3] = {0.13f, 0.12f, 0.10f};

GLuint ToneProgram = 0;
GLint ToneExposure = -1;
GLuint EmptyVao = 0;
GLuint PrepassProgram = 0;
GLint PrepassViewProj = -1;

bool MakeToneProgram() {
    ToneProgram = BuildProgram("tone map", shaders::FullscreenVertex, shaders::ToneMapFragment);
    if (!ToneProgram) return false;
    ToneExposure = glGetUniformLocation(ToneProgram, "uExposure");
    glUseProgram(ToneProgram);
    glUniform1i(glGetUniformLocation(ToneProgram, "uHdr"), 0);
    glUseProgram(0);
    return true;
}

// The HDR target and its tone-map pass, made on first need and again when
// the scene's size changes (R3D_Init, the render scale); false when they
// cannot be made.
bool HdrReady(int width, int height) {
    ColorTarget& t = Render.hdr;
    if (t.width != width || t.height != height) {
        t.width = width;
        t.height = height;
        t.ok = MakeColorTarget(t, width, height, GL_RGBA16F, GL_HALF_FLOAT) && (ToneProgram || MakeToneProgram());
    }
    return t.ok;
}

// Camera basis and matrices for this frame; a degenerate camera (target on
// the eye, up along the view) still gets a usable basis.
void SetupCamera() {
    const Camera3D& cam = Frame.camera;
    Vector3 fwd = Vector3Subtract(cam.target, cam.position);
    if (Vector3Length(fwd) < 1e-6f) fwd = {0.0f, 0.0f, -1.0f};
    fwd = Vector3Normalize(fwd);
    Vector3 up = Vector3Length(cam.up) < 1e-6f ? Vector3{0.0f, 1.0f, 0.0f} : cam.up;
    if (Vector3Length(Vector3CrossProduct(fwd, up)) < 1e-5f)
        up = std::fabs(fwd.y) < 0.99f ? Vector3{0.0f, 1.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
    Render.eye = cam.position;
    Render.forward = fwd;
    Render.up = Vector3Normalize(Vector3CrossProduct(Vector3CrossProduct(fwd, up), fwd));
    Render.aspect = (float)Frame.width / (float)std::max(Frame.height, 1);
    Render.orthographic = cam.projection == CAMERA_ORTHOGRAPHIC;
    Mat4 view = ToMat4(MatrixLookAt(cam.position, Vector3Add(cam.position, fwd), up));
    Mat4 proj;
    if (Render.orthographic) {
        float half = std::max(cam.fovy, 1e-3f) * 0.5f;
        Render.tanHalfFov = half;
        proj = ToMat4(MatrixOrtho(-half * Render.aspect, half * Render.aspect, -half, half,
                                  NearPlane, FarPlane));
    } else {
        float fovy = std::clamp(cam.fovy, 1.0f, 179.0f) * DEG2RAD;
        Render.tanHalfFov = std::tan(fovy * 0.5f);
        proj = ToMat4(MatrixPerspective(fovy, Render.aspect, NearPlane, FarPlane));
    }
    Render.viewProj = Mul(proj, view);
}

void SetFrameUniforms(const SceneLocations& loc, const std::vector<FrameLight>& lights) {
    glUniformMatrix4fv(loc.viewProj, 1, GL_FALSE, Render.viewProj.m);
    glUniform3f(loc.cameraPos, Render.eye.x, Render.eye.y, Render.eye.z);
    glUniform3fv(loc.ambientSky, 1, AmbientSky);
    glUniform3fv(loc.ambientGround, 1, AmbientGround);
    glUniform1f(loc.exposure, Exposure);
    glUniform1i(loc.albedo, 0);
    glUniform1i(loc.emissionMap, EmissionUnit);
    glUniform1i(loc.shadow2D, ShadowUnit);
    for (int i = 0; i < MaxShadowsCube; ++i) glUniform1i(loc.shadowCube[i], ShadowUnit + 1 + i);
    SetLightUniforms(loc, lights);
}

// The depth pre-pass draws the scene's geometry a second time and spares
// the lit shading of every hidden surface drawn before the nearest. On this
// rasteriser that pays only where lit shading is dear: two shadowed lights
// or more (docs/performance.md has the figures).
bool PrepassPays(const std::vector<FrameLight>& lights) {
    int shadowed = 0;
    for (const FrameLight& light : lights)
        if (ShadowFor(light)) ++shadowed;
    return PrepassProgram && shadowed >= 2;
}

void ScenePass(const std::vector<FrameLight>& lights, bool direct, GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without the pre-pass, the sky first over every pixel and with no depth
    // test (so no colour clear either); the scene then covers it.
    const bool prepass = PrepassPays(lights);
    if (!prepass) DrawSky(Inverse(Render.viewProj), direct, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    // Depth first, with no colour: the lit pass then shades each covered
    // pixel once (its own triangle only, by the equal test) instead of
    // every overlapping surface drawn before the nearest.
    if (prepass) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUseProgram(PrepassProgram);
        glUniformMatrix4fv(PrepassViewProj, 1, GL_FALSE, Render.viewProj.m);
        DrawRecorded([](const Material&) { return true; });
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The sky then fills only the pixels the scene leaves open.
        DrawSky(Inverse(Render.viewProj), direct, true);
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_EQUAL);
        glDepthMask(GL_FALSE);
    }

    BindShadowTextures(ShadowUnit);
    // Up to four variants a frame (materials with and without a base-colour
    // and an emission texture), each built on first need (a scene with no
    // texture never compiles a textured one: a compile costs tens of
    // milliseconds) and given the frame's uniforms once, when first used.
    const SceneProgram* variants[MaterialVariants] = {};
    bool looked[MaterialVariants] = {};
    const SceneProgram* current = nullptr;
    auto onMaterial = [&](const Material& mat) {
        const MaterialMaps maps{mat.albedo != 0, mat.emissiveMap != 0};
        const int v = maps.Index();
        if (!looked[v]) {
            looked[v] = true;
            variants[v] = SceneVariant(lights, maps, direct);
            if (variants[v]) {
                glUseProgram(variants[v]->id);
                current = variants[v];
                SetFrameUniforms(variants[v]->loc, lights);
            }
        }
        const SceneProgram* p = variants[v];
        if (!p) return false;
        if (p != current) {
            glUseProgram(p->id);
            current = p;
        }
        glUniform4fv(p->loc.baseColor, 1, mat.baseColor);
        glUniform2f(p->loc.material, mat.metallic, mat.roughness);
        glUniform3fv(p->loc.emissive, 1, mat.emissive);
        if (mat.emissiveMap) {
            glActiveTexture(GL_TEXTURE0 + EmissionUnit);
            glBindTexture(GL_TEXTURE_2D, mat.emissiveMap);
        }
        if (mat.albedo) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, mat.albedo);
        }
        return true;
    };
    DrawRecorded(onMaterial);
}

// Display values from the HDR target onto `target` (the window, 0, or the
// edge smoothing's target), over width x height pixels.
void ToneMapPass(GLuint target, int width, int height, bool bloom) {
    if (bloom) {
        ToneMapWithBloom(Render.hdr.color, target, width, height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(ToneProgram);
    glUniform1f(ToneExposure, Exposure);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Render.hdr.color);
    glBindVertexArray(EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// What the caller's overlay drawing finds afterwards: the window's
// framebuffer over the whole drawable, no depth test, no culling, no
// blending, no program, no vertex array, texture unit 0 active and empty.
void LeaveCleanState(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    for (int unit = EmissionUnit; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

bool TimingOn = false;
passes::Times LastTimes;

// With timing on: waits for the rasteriser, then returns the ms since the
// previous mark.
class PassClock {
public:
    double Mark() {
        if (!TimingOn) return 0.0;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

void passes::EnableTiming(bool on) { TimingOn = on; }
bool passes::TimingEnabled() { return TimingOn; }
const passes::Times& passes::Last() { return LastTimes; }

float DisplayValue(float linear) {
    float x = linear * Exposure;
    x = std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
    return x <= 0.0031308f ? 12.92f * x : 1.055f * std::pow(x, 1.0f / 2.4f) - 0.055f;
}

bool backend::Init() {
    if (!InitSky()) return false;
    if (!InitShadows()) return false;
    if (!EmptyVao) glGenVertexArrays(1, &EmptyVao);
    // Without it the lit pass simply runs with its own depth test.
    if (!PrepassProgram) {
        PrepassProgram = BuildProgram("depth pre-pass", shaders::DepthVertex, shaders::DepthFragment);
        if (PrepassProgram) PrepassViewProj = glGetUniformLocation(PrepassProgram, "uViewProj");
    }
    // The HDR target and the tone-map program are made when a frame first
    // needs them: a window of the renderer's own size never does, and the
    // target's 12 MB would sit unused.
    return true;
}

backend::FrameReport backend::RenderFrame() {
    int width = GetRenderWidth(), height = GetRenderHeight();
    if (width <= 0 || height <= 0) {
        width = Frame.width;
        height = Frame.height;
    }
    // The scene's own size: the renderer's resolution times the render
    // scale. Without the HDR target the scene still goes straight to the
    // window (unscaled, over a corner of it when the scale is below 1).
    const int sceneWidth = ScaledSceneWidth(), sceneHeight = ScaledSceneHeight();
    const bool bloom = passes::BloomOn() && BloomReady(sceneWidth, sceneHeight);
    // Below scale 1, and with nothing else between the scene and the
    // window, display values at the scene's size and a blit (render_scale.h).
    const bool smoothing = passes::EdgeSmoothingOn();
    GLuint scaled = Settings.scale < 1.0f && !bloom && !smoothing ? ScaledTarget(sceneWidth, sceneHeight) : 0;
    bool direct = scaled || (width == sceneWidth && height == sceneHeight && !bloom) ||
                  !HdrReady(sceneWidth, sceneHeight);
    PassClock clock;
    clock.Mark();
    SetupCamera();
    UploadRecorded();
    passes::Times times;
    times.upload = clock.Mark();
    FrameReport report;
    ResetCasterVertices();
    report.mapsDrawn = RenderShadowMaps(Frame.lights);
    times.mapsDrawn = (int)report.mapsDrawn.size();
    times.shadowVertices = CasterVertices();
    if (TimingOn) times.maps = TakeMapTimes();
    times.shadows = clock.Mark();
    // Smoothing works on display values at the scene's size: the scene pass
    // writes them into its target when drawn straight, the tone map does
    // when the scene went through the HDR target; the smoothing pass then
    // writes the window, scaling as it goes (bilinear reads, as the tone
    // map's are when it scales).
    GLuint smoothed = smoothing ? EdgeTarget(sceneWidth, sceneHeight) : 0;
    ScenePass(Frame.lights, direct, scaled ? scaled : direct ? smoothed : Render.hdr.fbo, sceneWidth, sceneHeight);
    times.scene = clock.Mark();
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ScaleUpPass(width, height);
    }
    if (!direct) {
        if (smoothed) ToneMapPass(smoothed, sceneWidth, sceneHeight, bloom);
        else ToneMapPass(0, width, height, bloom);
    }
    if (smoothed) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SmoothEdgesPass(width, height);
    }
    LeaveCleanState(width, height);
    times.post = clock.Mark();
    if (TimingOn) LastTimes = times;
    Render.spheresReady = false;
    Render.sceneBoxReady = false;
    return report;
}

}  // namespace r3d
