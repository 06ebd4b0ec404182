// Prelude shared by every stage, the full-screen triangle, the sky and the
// tone-map pass.
#include "shaders.h"

namespace r3d::shaders {

static_assert(MaxLights == 16 && MaxShadows2D == 8 && MaxShadowsCube == 4,
              "keep the prelude's limits in step with shaders.h");

const char* const Prelude = R"(#version 330 core
#define MAX_LIGHTS 16
#define MAX_SHADOWS_2D 8
#define PI 3.14159265

// Rotates v by quaternion q (x, y, z, w); q need not be unit length.
vec3 QuatRotate(vec4 q, vec3 v) {
    float len2 = dot(q, q);
    q = len2 > 0.0 ? q * inversesqrt(len2) : vec4(0.0, 0.0, 0.0, 1.0);
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}

// Per-pixel value in [0, 1) that decorrelates neighbouring pixels; rotating
// filter kernels with it turns banding into fine noise.
float PixelNoise(vec2 p) {
    return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
}
)";

// One triangle covering the screen; no vertex buffer needed.
const char* const FullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing stands
}
)";

// Sky gradient in linear HDR, looked up by view direction so the horizon
// stays put when the camera pitches.
const char* const SkyFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.55))
                          : mix(uHorizon, uGround, pow(-dir.y, 0.35));
    outColor = vec4(c, 1.0);
}
)";

// HDR -> display: exposure, ACES-like curve, sRGB encoding, and a half-step
// of dither so smooth gradients do not band in 8 bits.
const char* const ToneMapFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uHdr;
uniform float uExposure;
vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 ToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
    vec3 c = texture(uHdr, vNdc * 0.5 + 0.5).rgb * uExposure;
    c = ToSrgb(Aces(c));
    c += (PixelNoise(gl_FragCoord.xy) - 0.5) / 255.0;
    outColor = vec4(c, 1.0);
}
)";

}  // namespace r3d::shaders
