// Prelude shared by every stage, the full-screen triangle, the sky and the
// tone-map pass.
#include "shaders.h"

namespace r3d::shaders {

static_assert(MaxLights == 16 && MaxShadows2D == 8 && MaxShadowsCube == 4,
              "keep the prelude's limits in step with shaders.h");

const char* const Prelude = R"(#define MAX_LIGHTS 16
#define MAX_SHADOWS_2D 8
#define PI 3.14159265

// Rotates v by quaternion q (x, y, z, w); q need not be unit length.
vec3 QuatRotate(vec4 q, vec3 v) {
    float len2 = dot(q, q);
    q = len2 > 0.0 ? q * inversesqrt(len2) : vec4(0.0, 0.0, 0.0, 1.0);
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}

// Per-pixel value in [0, 1) that decorrelates neighbouring pixels (the
// display dither).
float PixelNoise(vec2 p) {
    return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
}

#ifdef FRAGMENT_STAGE
// Linear HDR -> display: exposure, ACES-like curve, sRGB encoding (a
// one-root fit, 1.138 sqrt(x) - 0.138 x, within a step of the exact curve
// above 2% and far cheaper than pow), and half a step of dither so gradients
// do not band in 8 bits.
vec3 ToDisplay(vec3 hdr, float exposure) {
    vec3 x = hdr * exposure;
    x = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    vec3 c = 1.138 * sqrt(x) - 0.138 * x;
    return c + (PixelNoise(gl_FragCoord.xy) - 0.5) / 255.0;
}
#endif
)";

// One triangle covering the screen; no vertex buffer needed.
const char* const FullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Sky grid: positions in clip space, colours worked out per vertex.
const char* const SkyVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
}
)";

// HDR target -> window, scaled to the window's size.
const char* const ToneMapFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uHdr;
uniform float uExposure;
void main() {
    outColor = vec4(ToDisplay(texture(uHdr, vNdc * 0.5 + 0.5).rgb, uExposure), 1.0);
}
)";

// Display-ready colour at the render scale -> window: one bilinear read.
const char* const ScaleUpFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uColor;
void main() {
    outColor = vec4(texture(uColor, vNdc * 0.5 + 0.5).rgb, 1.0);
}
)";

// Display-ready colour -> window, smoothing stair-stepped edges: the
// brightness (green stands for it) of the neighbours gives the gradient, and
// the pixel becomes the mean of two filtered reads along the edge (across
// the gradient), a span that grows as the edge runs closer to a pixel row or
// column, up to a pixel each way. Two gathers fetch the neighbours and two
// reads blend: fetches are what a full-screen pass costs on a software
// rasteriser. Flat areas average the pixel with itself.
const char* const EdgeSmoothFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uColor;
uniform vec2 uTexel;  // one pixel in texture coordinates
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    // Around the pixel's lower-left corner: w, m, s, sw; its upper-right: n, ne, e, m.
    vec4 a = textureGather(uColor, uv - 0.5 * uTexel, 1);
    vec4 b = textureGather(uColor, uv + 0.5 * uTexel, 1);
    float diag = 0.5 * (b.y - a.w);
    vec2 grad = vec2(b.z - a.x + diag, b.x - a.z + diag);
    vec2 dir = vec2(-grad.y, grad.x);
    float reduce = max((a.x + a.z + b.x + b.z) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-4.0), vec2(4.0)) * uTexel;
    outColor = vec4(0.5 * (texture(uColor, uv - 0.25 * dir).rgb + texture(uColor, uv + 0.25 * dir).rgb), 1.0);
}
)";

}  // namespace r3d::shaders
