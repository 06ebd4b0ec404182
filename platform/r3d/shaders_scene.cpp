// The scene program: instanced geometry, metallic-roughness shading with
// GGX / Smith / Schlick, up to MAX_LIGHTS lights and filtered shadow lookups.
#include "shaders.h"

namespace r3d::shaders {

// Holds the GLSL source of the program that shades instanced models. The vertex stage places each
// copy in the world and passes on its position, normal and linear colour; the fragment stage adds
// up the lights, dims each by its shadow lookup, and adds sky and ground ambient. Neither string
// has a #version line, and both use names such as QuatRotate, PixelNoise and MAX_LIGHTS, so
// Prelude must precede them. The result is linear HDR, left for the tone-map pass to convert for
// display.
const char* const SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;

uniform mat4 uViewProj;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vTexCoord;
out vec4 vColor;

void main() {
    vec3 world = QuatRotate(iRotation, aPosition * iScale) + iPosition;
    // Normals take the inverse scale; a zero scale collapses the copy anyway.
    vec3 invScale = vec3(iScale.x != 0.0 ? 1.0 / iScale.x : 0.0,
                         iScale.y != 0.0 ? 1.0 / iScale.y : 0.0,
                         iScale.z != 0.0 ? 1.0 / iScale.z : 0.0);
    vNormal = QuatRotate(iRotation, aNormal * invScale);
    vWorld = world;
    vTexCoord = aTexCoord;
    vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);  // instance colours are sRGB bytes
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Shadow lookups first shift the point along the normal and towards the light by multiples of the
// local texel size, which grows with c.w in a 2D map and with the largest axis distance in a cube.
// Taps then spread along T and B; Shadow2D transforms those offsets with w = 0, as directions, so
// each tap is a sum instead of a matrix product. Four taps totalling 0 or 4 return 0 or 1 at once;
// otherwise eight are averaged, so a total of 5 gives 0.625. The cube version rebuilds the face's
// depth as a - b / z, z being the largest axis component.
const char* const SceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 outColor;

uniform vec4 uBaseColor;
uniform vec2 uMaterial;  // metallic, roughness
uniform int uHasAlbedo;
uniform sampler2D uAlbedo;

uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];     // xyz position, w type (0 dir, 1 spot, 2 omni)
uniform vec4 uLightDir[MAX_LIGHTS];     // xyz unit direction of travel, w range
uniform vec4 uLightColor[MAX_LIGHTS];   // rgb colour * energy, w specular factor
uniform vec4 uLightCone[MAX_LIGHTS];    // cos inner, cos outer, attenuation, shadow kind (0, 1 2D, 2 cube)
uniform vec4 uLightShadow[MAX_LIGHTS];  // slot, filter radius, depth bias, normal bias (texels)
uniform vec4 uShadowProj[MAX_LIGHTS];   // texel scale, unused, cube depth a, cube depth b
uniform vec3 uShadowOrigin[MAX_LIGHTS]; // omni: the cube's centre
uniform mat4 uShadowMatrix[MAX_SHADOWS_2D];
uniform sampler2DArrayShadow uShadow2D;
uniform samplerCubeShadow uShadowCube0;
uniform samplerCubeShadow uShadowCube1;
uniform samplerCubeShadow uShadowCube2;
uniform samplerCubeShadow uShadowCube3;

// Poisson disk; the first four taps alone cover the disk, so a pixel whose
// first four agree (fully lit or fully shadowed) stops there.
const vec2 Disk[8] = vec2[8](
    vec2(-0.613, 0.617), vec2(0.707, 0.439), vec2(0.395, -0.724), vec2(-0.580, -0.470),
    vec2(0.064, 0.969), vec2(0.985, -0.130), vec2(-0.118, -0.189), vec2(-0.967, 0.042));

vec2 gRotation;  // per-pixel kernel rotation (cos, sin)

vec2 Tap(int k) {
    vec2 d = Disk[k];
    return vec2(d.x * gRotation.x - d.y * gRotation.y, d.x * gRotation.y + d.y * gRotation.x);
}

float Shadow2D(int i, vec3 P, vec3 N, vec3 L, float NdotL, vec3 T, vec3 B) {
    vec4 sh = uLightShadow[i];
    mat4 M = uShadowMatrix[int(sh.x)];
    vec4 c = M * vec4(P, 1.0);
    float texel = uShadowProj[i].x * c.w;  // world size of one map texel here
    float sinT = sqrt(max(1.0 - NdotL * NdotL, 0.0));
    vec3 Pb = P + N * (texel * sh.w * sinT) + L * (texel * sh.z);
    c = M * vec4(Pb, 1.0);
    float r = texel * sh.y;
    vec4 cT = M * vec4(T * r, 0.0);
    vec4 cB = M * vec4(B * r, 0.0);
    float sum = 0.0;
    for (int k = 0; k < 8; k++) {
        if (k == 4 && (sum == 0.0 || sum == 4.0)) return sum * 0.25;
        vec2 o = Tap(k);
        vec4 q = c + cT * o.x + cB * o.y;
        vec3 s = q.xyz / q.w * 0.5 + 0.5;
        sum += texture(uShadow2D, vec4(s.xy, sh.x, s.z));
    }
    return sum * 0.125;
}

// One function per cube sampler: GLSL 3.30 indexes sampler arrays only with
// constants.
#define CUBE_SHADOW(NAME, SAMPLER)                                              \
float NAME(vec3 d, vec3 T, vec3 B, vec2 depth) {                               \
    float sum = 0.0;                                                           \
    for (int k = 0; k < 8; k++) {                                              \
        if (k == 4 && (sum == 0.0 || sum == 4.0)) return sum * 0.25;           \
        vec2 o = Tap(k);                                                       \
        vec3 v = d + T * o.x + B * o.y;                                        \
        vec3 a = abs(v);                                                       \
        float z = max(a.x, max(a.y, a.z));                                     \
        sum += texture(SAMPLER, vec4(v, depth.x - depth.y / z));              \
    }                                                                          \
    return sum * 0.125;                                                        \
}
CUBE_SHADOW(CubeShadow0, uShadowCube0)
CUBE_SHADOW(CubeShadow1, uShadowCube1)
CUBE_SHADOW(CubeShadow2, uShadowCube2)
CUBE_SHADOW(CubeShadow3, uShadowCube3)

float ShadowCube(int i, vec3 P, vec3 N, vec3 L, float NdotL, vec3 T, vec3 B) {
    vec4 sh = uLightShadow[i];
    vec3 O = uShadowOrigin[i];
    vec3 a = abs(P - O);
    float texel = uShadowProj[i].x * max(a.x, max(a.y, a.z));
    float sinT = sqrt(max(1.0 - NdotL * NdotL, 0.0));
    vec3 d = P + N * (texel * sh.w * sinT) + L * (texel * sh.z) - O;
    float r = texel * sh.y;
    vec2 depth = uShadowProj[i].zw;
    int slot = int(sh.x);
    if (slot == 0) return CubeShadow0(d, T * r, B * r, depth);
    if (slot == 1) return CubeShadow1(d, T * r, B * r, depth);
    if (slot == 2) return CubeShadow2(d, T * r, B * r, depth);
    return CubeShadow3(d, T * r, B * r, depth);
}

void main() {
    vec4 base = uBaseColor * vColor;
    if (uHasAlbedo != 0) base *= texture(uAlbedo, vTexCoord);
    vec3 albedo = base.rgb;
    float metallic = clamp(uMaterial.x, 0.0, 1.0);
    float rough = clamp(uMaterial.y, 0.045, 1.0);
    float alpha = rough * rough;
    float alpha2 = alpha * alpha;

    vec3 N = normalize(vNormal);
    vec3 V = normalize(uCameraPos - vWorld);
    float NdotV = max(dot(N, V), 1e-4);
    vec3 F0 = mix(vec3(0.04), albedo, metallic);
    vec3 diffuseColor = albedo * (1.0 - metallic) * (1.0 / PI);

    // Tangent frame of the receiving surface: shadow taps spread within it,
    // so wide kernels do not shadow the surface they sit on.
    vec3 T = normalize(cross(N, abs(N.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 B = cross(N, T);
    float angle = 6.2831853 * PixelNoise(gl_FragCoord.xy);
    gRotation = vec2(cos(angle), sin(angle));

    vec3 Lo = vec3(0.0);
    for (int i = 0; i < uLightCount; i++) {
        vec4 lp = uLightPos[i];
        vec4 ld = uLightDir[i];
        vec4 cone = uLightCone[i];
        vec3 L;
        float atten = 1.0;
        if (lp.w == 0.0) {
            L = -ld.xyz;
        } else {
            vec3 toLight = lp.xyz - vWorld;
            float dist = length(toLight);
            if (dist >= ld.w) continue;
            L = toLight / dist;
            atten = pow(1.0 - dist / ld.w, cone.z);
            if (lp.w == 1.0) {
                float cd = dot(-L, ld.xyz);
                if (cd <= cone.y) continue;
                atten *= smoothstep(cone.y, cone.x, cd);
            }
        }
        float NdotL = dot(N, L);
        if (NdotL <= 0.0 || atten <= 0.0) continue;

        if (cone.w == 1.0) atten *= Shadow2D(i, vWorld, N, L, NdotL, T, B);
        else if (cone.w == 2.0) atten *= ShadowCube(i, vWorld, N, L, NdotL, T, B);
        if (atten <= 0.0) continue;

        vec3 H = normalize(V + L);
        float NdotH = max(dot(N, H), 0.0);
        float VdotH = max(dot(V, H), 0.0);
        float dd = NdotH * NdotH * (alpha2 - 1.0) + 1.0;
        float D = alpha2 / (PI * dd * dd);
        float vis = 0.5 / (NdotL * (NdotV * (1.0 - alpha) + alpha) +
                           NdotV * (NdotL * (1.0 - alpha) + alpha));
        vec3 F = F0 + (1.0 - F0) * pow(1.0 - VdotH, 5.0);
        vec3 spec = D * vis * F * uLightColor[i].w;
        vec3 kd = (1.0 - F) * diffuseColor;
        Lo += (kd + spec) * uLightColor[i].rgb * (NdotL * atten);
    }

    // Hemispheric sky/ground ambient with an analytic split-sum estimate for
    // its specular part, so unlit sides and metals stay readable.
    vec3 R = reflect(-V, N);
    vec3 hemiN = mix(uAmbientGround, uAmbientSky, N.y * 0.5 + 0.5);
    vec3 hemiR = mix(uAmbientGround, uAmbientSky, R.y * 0.5 + 0.5);
    vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 rr = rough * c0 + c1;
    float a004 = min(rr.x * rr.x, exp2(-9.28 * NdotV)) * rr.x + rr.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + rr.zw;
    vec3 ambient = hemiN * albedo * (1.0 - metallic) + hemiR * (F0 * ab.x + ab.y);

    outColor = vec4(Lo + ambient, 1.0);
}
)";

}  // namespace r3d::shaders
