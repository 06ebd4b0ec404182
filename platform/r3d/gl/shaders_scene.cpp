// The scene program: instanced geometry, metallic-roughness shading with
// GGX / Smith / Schlick, up to MAX_LIGHTS lights and filtered shadow lookups.
#include "shaders.h"

namespace r3d::shaders {

// Places each instance by scale, then rotation, then translation. For scale (2, 1, 1) the
// cofactors are (1, 2, 2), parallel to the inverse (0.5, 1, 1); for the mirrored (-1, 1, 1) the
// sign factor turns (1, -1, -1) into (-1, 1, 1), so normals still face outwards. vNormal is not
// unit length, and the fragment stage normalises it. The colour fit's coefficients add up to 1, so
// white stays exactly white. Emission strength multiplies after decoding and can lift the result
// above 1. Outputs must match the inputs of SceneFragmentHead, including the HAS_TEXCOORD
// condition.
const char* const SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;  // sRGB colour, strength

uniform mat4 uViewProj;
// The depth pre-pass draws the same positions with another program: both
// must land on exactly the same depths for the lit pass's equal test.
invariant gl_Position;

out vec3 vWorld;
out vec3 vNormal;
#ifdef HAS_TEXCOORD
out vec2 vTexCoord;
#endif
flat out vec4 vColor;  // per instance: no need to interpolate
flat out vec3 vEmission;

void main() {
    vec3 world = QuatRotate(iRotation, aPosition * iScale) + iPosition;
    // Normals take the inverse scale; the cofactors (det times the inverse)
    // point the same way without dividing, and a zero scale collapses the
    // copy anyway.
    vec3 s = iScale;
    vec3 cofactor = vec3(s.y * s.z, s.x * s.z, s.x * s.y) * sign(s.x * s.y * s.z);
    vNormal = QuatRotate(iRotation, aNormal * cofactor);
    vWorld = world;
#ifdef HAS_TEXCOORD
    vTexCoord = aTexCoord;
#endif
    // Instance colours are sRGB bytes; a cubic fit to the sRGB curve is
    // cheaper than pow on every vertex.
    vec3 c = iColor.rgb;
    vColor = vec4(c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878), iColor.a);
    vec3 e = iEmission.rgb;
    vEmission = e * (e * (e * 0.305306011 + 0.682171111) + 0.012522878) * iEmission.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The fragment program is assembled per light set-up (see scene_programs):
// SceneFragmentHead, then one generated block per light calling the light,
// shadow and BRDF functions below with constant indices, then
// SceneFragmentMain. Nothing is branched on at run time, which matters on a
// software rasteriser that runs both sides of every branch.
const char* const SceneFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
#ifdef HAS_TEXCOORD
in vec2 vTexCoord;
#endif
flat in vec4 vColor;
flat in vec3 vEmission;
out vec4 outColor;

uniform vec4 uBaseColor;
uniform vec2 uMaterial;  // metallic, roughness
uniform vec3 uEmissive;  // linear
uniform sampler2D uAlbedo;
uniform sampler2D uEmissionMap;

uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uExposure;

uniform vec4 uLightPos[MAX_LIGHTS];     // xyz position
uniform vec4 uLightDir[MAX_LIGHTS];     // xyz unit direction of travel, w 1 / range
uniform vec4 uLightColor[MAX_LIGHTS];   // rgb colour * energy, w specular factor
uniform vec4 uLightCone[MAX_LIGHTS];    // cos inner, cos outer, attenuation exponent
uniform vec4 uLightShadow[MAX_LIGHTS];  // slot, filter radius, depth bias, normal bias (texels)
uniform vec4 uShadowProj[MAX_LIGHTS];   // texel scale, unused, cube depth a, cube depth b
uniform vec3 uShadowOrigin[MAX_LIGHTS]; // omni: the cube's centre
uniform mat4 uShadowMatrix[MAX_SHADOWS_2D];
uniform sampler2DArrayShadow uShadow2D;
uniform samplerCubeShadow uShadowCube0;
uniform samplerCubeShadow uShadowCube1;
uniform samplerCubeShadow uShadowCube2;
uniform samplerCubeShadow uShadowCube3;

// Surface state shared by the light blocks.
vec3 gN;
vec3 gV;
float gNdotV;
float gAlpha;
vec3 gF0;
vec3 gDiffuse;

float DirLight(int i, out vec3 L) {
    L = -uLightDir[i].xyz;
    return 1.0;
}

// Linear fade to 0 at the range; a block raises it to the attenuation
// exponent when that is not 1.
float PointLight(int i, out vec3 L) {
    vec3 d = uLightPos[i].xyz - vWorld;
    float d2 = max(dot(d, d), 1e-10);
    float inv = inversesqrt(d2);  // one root and no division for L and dist
    L = d * inv;
    return max(1.0 - d2 * inv * uLightDir[i].w, 0.0);
}

float Curve(int i, float x) {
    return x > 0.0 ? pow(x, uLightCone[i].z) : 0.0;
}

float Cone(int i, vec3 L) {
    return smoothstep(uLightCone[i].y, uLightCone[i].x, dot(-L, uLightDir[i].xyz));
}

// Receiver point moved along its normal (scaled by the slope) and towards
// the light, both in texels of the map at that point.
vec3 Biased(int i, vec3 L, float NdotL, float texel) {
    vec4 sh = uLightShadow[i];
    float sinT = sqrt(max(1.0 - NdotL * NdotL, 0.0));
    return vWorld + gN * (texel * sh.w * sinT) + L * (texel * sh.z);
}

// Shadow lookups, each a hardware-filtered comparison: the 2x2 texels
// around the point, compared and blended bilinearly. A hard light takes one,
// so an edge is one map texel wide. A soft light (radius uLightShadow.y
// texels) takes three on a triangle within a disk of that radius, in the
// receiving surface's plane (so the spread taps do not shadow the surface
// itself) and turned four ways over each 2x2 pixel quad, so that what would
// be banding becomes a fine dither. Why three, and why no branch around
// them: docs/performance.md.
const vec2 Disk[3] = vec2[3](vec2(0.7, 0.0), vec2(-0.35, 0.606), vec2(-0.35, -0.606));
// cos and sin of 0, 60, 90 and 30 degrees (the triangle repeats every 120).
const vec2 Turns[4] = vec2[4](vec2(1.0, 0.0), vec2(0.5, 0.866), vec2(0.0, 1.0), vec2(0.866, 0.5));

// The receiver's tangent frame, turned by the pixel's rotation and scaled
// to the filter radius r.
void KernelFrame(float r, out vec3 T, out vec3 B) {
    vec3 t = normalize(cross(gN, abs(gN.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(gN, t);
    // Four turns of the triangle, one per pixel of each 2x2 quad in a
    // dither order: twelve tap positions over a quad, with neighbouring
    // quads alike so the lookups of a pixel block stay close in memory.
    ivec2 q = ivec2(gl_FragCoord.xy) & 1;
    vec2 rot = Turns[q.x + 2 * q.y];
    T = (t * rot.x + b * rot.y) * r;
    B = (b * rot.x - t * rot.y) * r;
}

float Tap2D(vec4 q, float layer) {
    vec3 s = q.xyz / q.w * 0.5 + 0.5;
    return texture(uShadow2D, vec4(s.xy, layer, s.z));
}

float Shadow2DAt(int i, vec3 L, float NdotL, out vec4 c, out float texel) {
    vec4 sh = uLightShadow[i];
    mat4 M = uShadowMatrix[int(sh.x)];
    texel = uShadowProj[i].x * (M * vec4(vWorld, 1.0)).w;
    c = M * vec4(Biased(i, L, NdotL, texel), 1.0);
    return sh.x;
}

float Shadow2D(int i, vec3 L, float NdotL) {
    vec4 c;
    float texel;
    float layer = Shadow2DAt(i, L, NdotL, c, texel);
    return Tap2D(c, layer);
}

float Shadow2DSoft(int i, vec3 L, float NdotL) {
    vec4 c;
    float texel;
    float layer = Shadow2DAt(i, L, NdotL, c, texel);
    mat4 M = uShadowMatrix[int(layer)];
    vec3 T, B;
    KernelFrame(texel * uLightShadow[i].y, T, B);
    vec4 cT = M * vec4(T, 0.0);
    vec4 cB = M * vec4(B, 0.0);
    float sum = 0.0;
    for (int k = 0; k < 3; k++) sum += Tap2D(c + cT * Disk[k].x + cB * Disk[k].y, layer);
    return sum * (1.0 / 3.0);
}

// One set of functions per cube sampler: GLSL 3.30 indexes sampler arrays
// only with constants.
#define CUBE_SHADOW(HARD, SOFT, TAP, AT, SAMPLER)                              \
float TAP(vec3 v, vec2 depth) {                                                \
    vec3 av = abs(v);                                                          \
    float z = max(av.x, max(av.y, av.z));                                      \
    return texture(SAMPLER, vec4(v, depth.x - depth.y / z));                   \
}                                                                              \
vec3 AT(int i, vec3 L, float NdotL, out float texel) {                         \
    vec3 O = uShadowOrigin[i];                                                 \
    vec3 a = abs(vWorld - O);                                                  \
    texel = uShadowProj[i].x * max(a.x, max(a.y, a.z));                        \
    return Biased(i, L, NdotL, texel) - O;                                     \
}                                                                              \
float HARD(int i, vec3 L, float NdotL) {                                       \
    float texel;                                                               \
    return TAP(AT(i, L, NdotL, texel), uShadowProj[i].zw);                     \
}                                                                              \
float SOFT(int i, vec3 L, float NdotL) {                                       \
    float texel;                                                               \
    vec3 d = AT(i, L, NdotL, texel);                                           \
    vec2 depth = uShadowProj[i].zw;                                            \
    vec3 T, B;                                                                 \
    KernelFrame(texel * uLightShadow[i].y, T, B);                              \
    float sum = 0.0;                                                           \
    for (int k = 0; k < 3; k++)                                                \
        sum += TAP(d + T * Disk[k].x + B * Disk[k].y, depth);                  \
    return sum * (1.0 / 3.0);                                                  \
}
CUBE_SHADOW(CubeShadow0, CubeShadow0Soft, CubeTap0, CubeAt0, uShadowCube0)
CUBE_SHADOW(CubeShadow1, CubeShadow1Soft, CubeTap1, CubeAt1, uShadowCube1)
CUBE_SHADOW(CubeShadow2, CubeShadow2Soft, CubeTap2, CubeAt2, uShadowCube2)
CUBE_SHADOW(CubeShadow3, CubeShadow3Soft, CubeTap3, CubeAt3, uShadowCube3)

// GGX distribution, height-correlated Smith visibility (fast form), Schlick
// Fresnel; diffuse takes what the specular Fresnel leaves.
vec3 Brdf(int i, vec3 L, float NdotL) {
    NdotL = max(NdotL, 0.0);
    vec3 H = normalize(gV + L);
    float NdotH = max(dot(gN, H), 0.0);
    float VdotH = max(dot(gV, H), 0.0);
    float a2 = gAlpha * gAlpha;
    float dd = NdotH * NdotH * (a2 - 1.0) + 1.0;
    // D = a2 / (PI dd^2) and V = 0.5 / smith, in one division.
    float smith = NdotL * (gNdotV * (1.0 - gAlpha) + gAlpha) +
                  gNdotV * (NdotL * (1.0 - gAlpha) + gAlpha) + 1e-5;
    float DV = a2 * (0.5 / PI) / (dd * dd * smith);
    float f = 1.0 - VdotH;
    float f2 = f * f;
    vec3 F = gF0 + (1.0 - gF0) * (f2 * f2 * f);
    vec3 specular = DV * F * uLightColor[i].w;
    return ((1.0 - F) * gDiffuse + specular) * uLightColor[i].rgb * NdotL;
}
)";

// Fills the globals gN to gDiffuse before calling ShadeLights, because the light blocks read them.
// Roughness is held at 0.045 or more, so gAlpha stays at about 0.002 or above and the highlight
// keeps a finite width. Metallic 1 removes the diffuse part and makes gF0 the albedo. Ambient
// blends by the normal's height: straight up takes all sky, straight down all ground, sideways
// half of each. DIRECT_OUTPUT applies exposure and the display curve here; otherwise linear HDR is
// written and a later pass must do that. Output alpha is 1 whatever base.a holds.
const char* const SceneFragmentMain = R"(
void main() {
    vec4 base = uBaseColor * vColor;
#ifdef HAS_ALBEDO
    base *= texture(uAlbedo, vTexCoord);
#endif
    vec3 albedo = base.rgb;
    float metallic = clamp(uMaterial.x, 0.0, 1.0);
    float rough = clamp(uMaterial.y, 0.045, 1.0);
    gAlpha = rough * rough;
    gN = normalize(vNormal);
    gV = normalize(uCameraPos - vWorld);
    gNdotV = max(dot(gN, gV), 1e-4);
    gF0 = mix(vec3(0.04), albedo, metallic);
    gDiffuse = albedo * (1.0 - metallic) * (1.0 / PI);

    vec3 Lo = ShadeLights();

    // Hemispheric sky/ground ambient; its specular part is the reflected
    // hemisphere colour through a roughness-aware Schlick Fresnel.
    vec3 R = reflect(-gV, gN);
    vec3 hemiN = mix(uAmbientGround, uAmbientSky, gN.y * 0.5 + 0.5);
    vec3 hemiR = mix(uAmbientGround, uAmbientSky, R.y * 0.5 + 0.5);
    float f = 1.0 - gNdotV;
    float f2 = f * f;
    vec3 Fr = gF0 + (max(vec3(1.0 - rough), gF0) - gF0) * (f2 * f2 * f);
    vec3 ambient = hemiN * albedo * (1.0 - metallic) + hemiR * Fr * (1.0 - 0.5 * rough);

    // What the surface gives off is added after the lights: it shows in
    // the dark, and nothing shadows it.
    vec3 emitted = uEmissive;
#ifdef HAS_EMISSION_MAP
    emitted *= texture(uEmissionMap, vTexCoord).rgb;
#endif
    emitted += vEmission;

#ifdef DIRECT_OUTPUT
    outColor = vec4(ToDisplay(Lo + ambient + emitted, uExposure), 1.0);
#else
    outColor = vec4(Lo + ambient + emitted, 1.0);
#endif
}
)";

}  // namespace r3d::shaders
