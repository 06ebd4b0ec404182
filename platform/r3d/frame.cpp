// Frame set-up and the passes of R3D_End: shadow maps, the lit scene into
// the HDR target, the sky behind it, then tone mapping to the window.
#include <algorithm>
#include <cmath>

#include "gl_program.h"
#include "internal.h"
#include "shaders.h"

namespace r3d {

namespace {

// Both projections use these planes, so geometry nearer than 0.05 or farther than 4000 units is
// clipped.
constexpr float NearPlane = 0.05f;
constexpr float FarPlane = 4000.0f;
constexpr int ShadowUnit = 1;  // units: 0 albedo, 1 the 2D array, 2.. the cubes

// Look of the world around the models (linear HDR).
constexpr float Zenith[3] = {0.16f, 0.32f, 0.72f};
constexpr float Horizon[3] = {0.68f, 0.78f, 0.90f};
constexpr float Ground[3] = {0.26f, 0.25f, 0.24f};
constexpr float AmbientSky[3] = {0.20f, 0.24f, 0.30f};
constexpr float AmbientGround[3] = {0.10f, 0.09f, 0.08f};
constexpr float Exposure = 1.0f;

// Locations in SceneProgram, filled by Locate. A uniform the linker dropped has location -1, which
// the glUniform calls silently ignore.
struct SceneLocations {
    GLint viewProj, baseColor, material, hasAlbedo, albedo, cameraPos, ambientSky,
        ambientGround, lightCount, lightPos, lightDir, lightColor, lightCone, lightShadow,
        shadowProj, shadowOrigin, shadowMatrix, shadow2D, shadowCube[MaxShadowsCube];
};

// Zero means not created yet; R3D_Init tests these handles so that a repeated call keeps the
// existing programs.
GLuint SceneProgram = 0;
SceneLocations Loc{};
GLuint SkyProgram = 0;
GLint SkyInvViewProj = -1;
GLuint ToneProgram = 0;
GLint ToneExposure = -1;
GLuint EmptyVao = 0;

GLuint HdrFbo = 0;
GLuint HdrColor = 0;
GLuint HdrDepth = 0;
GLint HdrFilter = 0;  // filter the HDR texture is set to

// Written by SetupCamera and read by ScenePass, which draws the models with it and hands its
// inverse to the sky.
Mat4 ViewProj{};

void Locate() {
    auto u = [](const char* name) { return glGetUniformLocation(SceneProgram, name); };
    Loc.viewProj = u("uViewProj");
    Loc.baseColor = u("uBaseColor");
    Loc.material = u("uMaterial");
    Loc.hasAlbedo = u("uHasAlbedo");
    Loc.albedo = u("uAlbedo");
    Loc.cameraPos = u("uCameraPos");
    Loc.ambientSky = u("uAmbientSky");
    Loc.ambientGround = u("uAmbientGround");
    Loc.lightCount = u("uLightCount");
    Loc.lightPos = u("uLightPos");
    Loc.lightDir = u("uLightDir");
    Loc.lightColor = u("uLightColor");
    Loc.lightCone = u("uLightCone");
    Loc.lightShadow = u("uLightShadow");
    Loc.shadowProj = u("uShadowProj");
    Loc.shadowOrigin = u("uShadowOrigin");
    Loc.shadowMatrix = u("uShadowMatrix");
    Loc.shadow2D = u("uShadow2D");
    // The list must grow with MaxShadowsCube: entries it lacks would be null names in the loop
    // below.
    const char* cubes[MaxShadowsCube] = {"uShadowCube0", "uShadowCube1", "uShadowCube2",
                                         "uShadowCube3"};
    for (int i = 0; i < MaxShadowsCube; ++i) Loc.shadowCube[i] = u(cubes[i]);
}

// Replaces the offscreen target, so a second R3D_Init can change the resolution without leaking
// the old objects. Returns false when the framebuffer is incomplete, and leaves the window's
// framebuffer bound either way.
bool MakeTargets(int width, int height) {
    if (HdrFbo) glDeleteFramebuffers(1, &HdrFbo);
    if (HdrColor) glDeleteTextures(1, &HdrColor);
    if (HdrDepth) glDeleteRenderbuffers(1, &HdrDepth);
    glGenTextures(1, &HdrColor);
    glBindTexture(GL_TEXTURE_2D, HdrColor);
    // Half floats keep light values above 1.0 until the tone mapping.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Must match the filter just set, since ToneMapPass skips the GL calls when this value already
    // agrees.
    HdrFilter = GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &HdrDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, HdrDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &HdrFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, HdrFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, HdrColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, HdrDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Camera basis and matrices for this frame; a degenerate camera (target on
// the eye, up along the view) still gets a usable basis.
void SetupCamera() {
    const Camera3D& cam = Frame.camera;
    Vector3 fwd = Vector3Subtract(cam.target, cam.position);
    if (Vector3Length(fwd) < 1e-6f) fwd = {0.0f, 0.0f, -1.0f};
    fwd = Vector3Normalize(fwd);
    Vector3 up = Vector3Length(cam.up) < 1e-6f ? Vector3{0.0f, 1.0f, 0.0f} : cam.up;
    // A zero cross product means that up is parallel to the view and gives no right vector.
    // Looking straight down, forward is (0, -1, 0), so Z replaces Y as up; right becomes (-1, 0,
    // 0) and Frame.up (0, 0, 1).
    if (Vector3Length(Vector3CrossProduct(fwd, up)) < 1e-5f)
        up = std::fabs(fwd.y) < 0.99f ? Vector3{0.0f, 1.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
    Frame.eye = cam.position;
    Frame.forward = fwd;
    Frame.right = Vector3Normalize(Vector3CrossProduct(fwd, up));
    // Right and forward are perpendicular unit vectors, so this needs no normalizing.
    Frame.up = Vector3CrossProduct(Frame.right, fwd);
    Frame.aspect = (float)Frame.width / (float)std::max(Frame.height, 1);
    Frame.orthographic = cam.projection == CAMERA_ORTHOGRAPHIC;
    // The target is rebuilt from the corrected forward vector, because cam.target may coincide
    // with the eye.
    Mat4 view = ToMat4(MatrixLookAt(cam.position, Vector3Add(cam.position, fwd), up));
    Mat4 proj;
    if (Frame.orthographic) {
        // Here fovy is the height of the view in world units, not an angle: 10 at an aspect of 2
        // shows -10 to 10 across and -5 to 5 up. tanHalfFov then holds that half height.
        float half = std::max(cam.fovy, 1e-3f) * 0.5f;
        Frame.tanHalfFov = half;
        proj = ToMat4(MatrixOrtho(-half * Frame.aspect, half * Frame.aspect, -half, half,
                                  NearPlane, FarPlane));
    } else {
        // The clamp keeps the tangent positive and finite; 60 degrees gives tan(30), about 0.577.
        float fovy = std::clamp(cam.fovy, 1.0f, 179.0f) * DEG2RAD;
        Frame.tanHalfFov = std::tan(fovy * 0.5f);
        proj = ToMat4(MatrixPerspective(fovy, Frame.aspect, NearPlane, FarPlane));
    }
    ViewProj = Mul(proj, view);
}

// The active lights this frame, lowest ids first, at most MaxLights.
std::vector<int> ActiveLights() {
    std::vector<int> ids;
    for (const auto& [id, light] : Lights) {
        if (!light.active) continue;
        ids.push_back(id);
        // SetLightUniforms fills arrays of MaxLights rows without checking, so it relies on this
        // limit.
        if ((int)ids.size() == MaxLights) break;
    }
    return ids;
}

// Packs light number n of the list into row n of every array. The arrays start at zero and go up
// whole, so nothing from an earlier frame's lights survives in unused rows. SceneProgram must be
// current, and the shadow maps must have been rendered.
void SetLightUniforms(const std::vector<int>& ids) {
    float pos[MaxLights][4] = {}, dir[MaxLights][4] = {}, col[MaxLights][4] = {},
          cone[MaxLights][4] = {}, shadow[MaxLights][4] = {}, proj[MaxLights][4] = {},
          origin[MaxLights][3] = {};
    float matrices[MaxShadows2D][16] = {};
    int n = 0;
    for (int id : ids) {
        const LightData& l = Lights[id];
        // A light without a direction points straight down, as normalizing a zero vector gives
        // nothing usable.
        Vector3 d = Vector3Length(l.direction) < 1e-6f ? Vector3{0.0f, -1.0f, 0.0f}
                                                       : Vector3Normalize(l.direction);
        pos[n][0] = l.position.x;
        pos[n][1] = l.position.y;
        pos[n][2] = l.position.z;
        pos[n][3] = (float)l.type;
        dir[n][0] = d.x;
        dir[n][1] = d.y;
        dir[n][2] = d.z;
        dir[n][3] = std::max(l.range, 1e-4f);
        // Colours are sRGB bytes; lighting runs in linear space.
        auto lin = [](unsigned char c) { return std::pow(c / 255.0f, 2.2f); };
        // Energy scales the linear value, so the result may exceed 1: byte 128 becomes about 0.22,
        // and energy 10 makes it 2.2.
        col[n][0] = lin(l.color.r) * l.energy;
        col[n][1] = lin(l.color.g) * l.energy;
        col[n][2] = lin(l.color.b) * l.energy;
        col[n][3] = l.specular;
        // Cut-offs given in the wrong order are swapped. The cosine falls as the angle grows, so
        // the inner angle has the larger cosine.
        float inner = std::min(l.innerCutOff, l.outerCutOff);
        float outer = std::max(l.innerCutOff, l.outerCutOff);
        float cosInner = std::cos(std::clamp(inner, 0.0f, 180.0f) * DEG2RAD);
        float cosOuter = std::cos(std::clamp(outer, 0.0f, 180.0f) * DEG2RAD);
        cone[n][0] = cosInner;
        // Keeps the two cosines at least 0.0001 apart even for equal angles: 30 and 30 degrees
        // give about 0.8660 and 0.8659.
        cone[n][1] = std::min(cosOuter, cosInner - 1e-4f);
        cone[n][2] = std::max(l.attenuation, 0.0f);
        cone[n][3] = 0.0f;
        // The fourth cone value tells the shader the kind of shadow: 0 none, 1 a layer of the 2D
        // array, 2 a cube. It stays 0 until the light has both a slot and a rendered map.
        if (l.shadow && l.rendered && l.slot >= 0) {
            bool cube = l.type == R3D_LIGHT_OMNI;
            cone[n][3] = cube ? 2.0f : 1.0f;
            shadow[n][0] = (float)l.slot;
            shadow[n][1] = std::max(l.softness, 0.0f);
            shadow[n][2] = l.depthBias;
            shadow[n][3] = l.slopeBias;
            proj[n][0] = l.texelScale;
            if (cube) {
                float f = l.farPlane, nr = l.nearPlane;
                // With A in proj[2] and B in proj[3], A - B / z is the window depth a perspective
                // projection gives at distance z. For planes 0.1 and 10, A is about 1.0101 and B
                // 0.1010, giving 0 at z = 0.1 and 1 at z = 10.
                proj[n][2] = 0.5f * (f + nr) / (f - nr) + 0.5f;
                proj[n][3] = f * nr / (f - nr);
                origin[n][0] = l.origin.x;
                origin[n][1] = l.origin.y;
                origin[n][2] = l.origin.z;
            } else {
                // Matrices are stored by shadow slot, not by light row; shadow[n][0] carries the
                // slot that links the two.
                std::copy(l.viewProj, l.viewProj + 16, matrices[l.slot]);
            }
        }
        ++n;
    }
    glUniform1i(Loc.lightCount, n);
    glUniform4fv(Loc.lightPos, MaxLights, &pos[0][0]);
    glUniform4fv(Loc.lightDir, MaxLights, &dir[0][0]);
    glUniform4fv(Loc.lightColor, MaxLights, &col[0][0]);
    glUniform4fv(Loc.lightCone, MaxLights, &cone[0][0]);
    glUniform4fv(Loc.lightShadow, MaxLights, &shadow[0][0]);
    glUniform4fv(Loc.shadowProj, MaxLights, &proj[0][0]);
    glUniform3fv(Loc.shadowOrigin, MaxLights, &origin[0][0]);
    glUniformMatrix4fv(Loc.shadowMatrix, MaxShadows2D, GL_FALSE, &matrices[0][0]);
}

void ScenePass(const std::vector<int>& lights) {
    glBindFramebuffer(GL_FRAMEBUFFER, HdrFbo);
    glViewport(0, 0, Frame.width, Frame.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel left empty

    // glUniform calls act on the current program, so this comes before all of them, including
    // those in SetLightUniforms.
    glUseProgram(SceneProgram);
    glUniformMatrix4fv(Loc.viewProj, 1, GL_FALSE, ViewProj.m);
    glUniform3f(Loc.cameraPos, Frame.eye.x, Frame.eye.y, Frame.eye.z);
    glUniform3fv(Loc.ambientSky, 1, AmbientSky);
    glUniform3fv(Loc.ambientGround, 1, AmbientGround);
    glUniform1i(Loc.albedo, 0);
    glUniform1i(Loc.shadow2D, ShadowUnit);
    // Samplers of different types must not share a texture unit, or the draw call fails; cube i
    // therefore gets unit 2 + i.
    for (int i = 0; i < MaxShadowsCube; ++i) glUniform1i(Loc.shadowCube[i], ShadowUnit + 1 + i);
    SetLightUniforms(lights);
    BindShadowTextures(ShadowUnit);
    DrawRecorded(1, true, Loc.baseColor, Loc.material, Loc.hasAlbedo);

    // Sky last, on the far plane, so only uncovered pixels pay for it.
    glDisable(GL_CULL_FACE);
    // Empty pixels hold the cleared depth 1.0, the same as the sky's, and GL_LESS would reject it
    // there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(SkyProgram);
    Mat4 inv = Inverse(ViewProj);
    glUniformMatrix4fv(SkyInvViewProj, 1, GL_FALSE, inv.m);
    // A core profile draws nothing without a bound vertex array, even when the vertex shader reads
    // no attributes.
    glBindVertexArray(EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ToneMapPass() {
    // The window's drawable may differ in size from the scene's resolution; the scene's size
    // stands in when no usable one is reported.
    int w = GetRenderWidth(), h = GetRenderHeight();
    if (w <= 0 || h <= 0) {
        w = Frame.width;
        h = Frame.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(ToneProgram);
    glUniform1f(ToneExposure, Exposure);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, HdrColor);
    // At equal sizes each texel lands on one pixel and needs no blending; otherwise the image is
    // scaled smoothly.
    GLint filter = (w == Frame.width && h == Frame.height) ? GL_NEAREST : GL_LINEAR;
    if (filter != HdrFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        HdrFilter = filter;
    }
    glBindVertexArray(EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// What the caller's overlay drawing finds afterwards: the window's
// framebuffer over the whole drawable, no depth test, no culling, no
// blending, no program, no vertex array, texture unit 0 active and empty.
void LeaveCleanState() {
    glBindVertexArray(0);
    glUseProgram(0);
    // Counts down so that unit 0 is the one left active. The highest unit is that of the last
    // shadow cube.
    for (int unit = ShadowUnit + MaxShadowsCube; unit >= 0; --unit) {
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

}  // namespace

}  // namespace r3d

using namespace r3d;

// May be called again to change the resolution: programs and the empty vertex array are kept, the
// targets are rebuilt. InitShadows runs only once all three programs exist.
bool R3D_Init(int resWidth, int resHeight) {
    Frame.width = std::max(resWidth, 1);
    Frame.height = std::max(resHeight, 1);
    if (!SceneProgram)
        SceneProgram = BuildProgram("scene", shaders::SceneVertex, nullptr, shaders::SceneFragment);
    if (!SkyProgram)
        SkyProgram = BuildProgram("sky", shaders::FullscreenVertex, nullptr, shaders::SkyFragment);
    if (!ToneProgram)
        ToneProgram = BuildProgram("tone map", shaders::FullscreenVertex, nullptr,
                                   shaders::ToneMapFragment);
    if (!SceneProgram || !SkyProgram || !ToneProgram || !InitShadows()) return false;
    Locate();
    SkyInvViewProj = glGetUniformLocation(SkyProgram, "uInvViewProj");
    // Uniform values stay with their program, so these constants are set here and not every frame.
    glUseProgram(SkyProgram);
    glUniform3fv(glGetUniformLocation(SkyProgram, "uZenith"), 1, Zenith);
    glUniform3fv(glGetUniformLocation(SkyProgram, "uHorizon"), 1, Horizon);
    glUniform3fv(glGetUniformLocation(SkyProgram, "uGround"), 1, Ground);
    glUseProgram(ToneProgram);
    ToneExposure = glGetUniformLocation(ToneProgram, "uExposure");
    glUniform1i(glGetUniformLocation(ToneProgram, "uHdr"), 0);
    glUseProgram(0);
    if (!EmptyVao) glGenVertexArrays(1, &EmptyVao);
    Frame.initialized = MakeTargets(Frame.width, Frame.height);
    return Frame.initialized;
}

// Only stores the camera and empties the draw list; all rendering waits for R3D_End.
void R3D_Begin(Camera3D camera) {
    Frame.camera = camera;
    Frame.draws.clear();
}

void R3D_End(void) {
    if (!Frame.initialized) {
        // Dropped here too, so recorded draws never pile up while nothing can be rendered.
        Frame.draws.clear();
        return;
    }
    // The order matters: instance data must be uploaded before the shadow and scene passes draw
    // it, shadow maps must exist before the scene samples them, and tone mapping reads the
    // finished scene. Both lit passes get the same light list.
    SetupCamera();
    UploadRecorded();
    std::vector<int> lights = ActiveLights();
    RenderShadowMaps(lights);
    ScenePass(lights);
    ToneMapPass();
    LeaveCleanState();
    Frame.draws.clear();
}
