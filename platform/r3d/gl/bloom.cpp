#include "bloom.h"

#include <initializer_list>
#include <string>

#include "gl_program.h"
#include "internal.h"
#include "notices.h"
#include "pass_options.h"
#include "shaders.h"

namespace r3d {

namespace {

// Scene pixels -> glow texels: only the light beyond the threshold, on
// exposed values (1 is where the tone curve reaches four fifths of white;
// the sky's brightest, at the horizon, stays under the knee's foot). Four
// filtered reads, each the mean of a 2 x 2 quad, cover the texel's 4 x 4
// pixels, so a small bright surface does not flicker in and out as it
// moves; each read is cut on its own, so one is not dimmed under the
// threshold by its dark neighbours. Values are bounded first: an emission
// strength far beyond any display gives a flat glow, not an infinite one.
const char* const BrightFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uHdr;
uniform vec2 uTexel;  // one scene pixel in texture coordinates
uniform float uExposure;
const float Threshold = 1.0;
const float Knee = 0.5;  // half the width of the soft start round it
vec3 Bright(vec3 c) {
    c = min(c, vec3(1000.0));
    float m = max(c.r, max(c.g, c.b)) * uExposure;
    float soft = clamp(m - Threshold + Knee, 0.0, 2.0 * Knee);
    soft = soft * soft / (4.0 * Knee);
    return c * (max(soft, m - Threshold) / max(m, 1e-4));
}
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 c = Bright(texture(uHdr, uv + vec2(-uTexel.x, -uTexel.y)).rgb) +
             Bright(texture(uHdr, uv + vec2(uTexel.x, -uTexel.y)).rgb) +
             Bright(texture(uHdr, uv + vec2(-uTexel.x, uTexel.y)).rgb) +
             Bright(texture(uHdr, uv + vec2(uTexel.x, uTexel.y)).rgb);
    outColor = vec4(0.25 * c, 1.0);
}
)";

// One direction of a nine-texel Gaussian (binomial weights) in five
// filtered reads: the pairs of outer texels are read between them, at the
// point their weights put the mean. Nine glow texels are 36 scene pixels.
const char* const BlurFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uGlow;
uniform vec2 uStep;  // one glow texel along the blur, in texture coordinates
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 near = 1.3846153846 * uStep, far = 3.2307692308 * uStep;
    vec3 c = 0.2270270270 * texture(uGlow, uv).rgb +
             0.3162162162 * (texture(uGlow, uv - near).rgb + texture(uGlow, uv + near).rgb) +
             0.0702702703 * (texture(uGlow, uv - far).rgb + texture(uGlow, uv + far).rgb);
    outColor = vec4(c, 1.0);
}
)";

// The tone-map pass with the glow added in linear light, before exposure.
const char* const ToneMapGlowFragment = R"(
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uHdr;
uniform sampler2D uGlow;
uniform float uExposure;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    outColor = vec4(ToDisplay(texture(uHdr, uv).rgb + texture(uGlow, uv).rgb, uExposure), 1.0);
}
)";

bool BloomSwitch = false;

struct Programs {
    GLuint bright = 0, blur = 0, tone = 0;
    GLint brightTexel = -1, brightExposure = -1, blurStep = -1, toneExposure = -1;
} P;
GLuint Vao = 0;
// The bright pass writes Glow; the blur goes across into Across and down
// back into Glow, which the tone map reads.
ColorTarget Glow, Across;
int SceneWidth = 0, SceneHeight = 0;
bool Ready = false;
bool ProgramsTried = false, ProgramsBuilt = false;

GLuint Build(const char* name, const char* fragment, std::initializer_list<const char*> samplers) {
    GLuint program = BuildProgram(name, shaders::FullscreenVertex, fragment);
    if (!program) return 0;
    glUseProgram(program);
    GLint unit = 0;
    for (const char* sampler : samplers) glUniform1i(glGetUniformLocation(program, sampler), unit++);
    glUseProgram(0);
    return program;
}

bool MakePrograms() {
    P.bright = Build("bloom bright pass", BrightFragment, {"uHdr"});
    P.blur = Build("bloom blur", BlurFragment, {"uGlow"});
    P.tone = Build("tone map with bloom", ToneMapGlowFragment, {"uHdr", "uGlow"});
    if (!P.bright || !P.blur || !P.tone) return false;
    P.brightTexel = glGetUniformLocation(P.bright, "uTexel");
    P.brightExposure = glGetUniformLocation(P.bright, "uExposure");
    P.blurStep = glGetUniformLocation(P.blur, "uStep");
    P.toneExposure = glGetUniformLocation(P.tone, "uExposure");
    if (!Vao) glGenVertexArrays(1, &Vao);
    return true;
}

// A full-screen pass reading `source` at unit 0 into `target`.
void Pass(const ColorTarget& target, GLuint source) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

bool BloomReady(int width, int height) {
    if (width == SceneWidth && height == SceneHeight) return Ready;
    SceneWidth = width;
    SceneHeight = height;
    if (!ProgramsTried) {
        ProgramsTried = true;
        ProgramsBuilt = MakePrograms();
        if (!ProgramsBuilt) SayOnce("bloom is off: its shaders do not build: " + Frame.lastError);
    }
    if (!ProgramsBuilt) return Ready = false;
    const int w = (width + 3) / 4, h = (height + 3) / 4;
    Glow.width = Across.width = w;
    Glow.height = Across.height = h;
    Ready = MakeColorTarget(Glow, w, h, GL_RGBA16F, GL_HALF_FLOAT) &&
            MakeColorTarget(Across, w, h, GL_RGBA16F, GL_HALF_FLOAT);
    if (!Ready)
        SayOnce("bloom is off: the driver cannot make its " + std::to_string(w) + " x " + std::to_string(h) +
                " targets");
    return Ready;
}

void ToneMapWithBloom(GLuint hdrColor, GLuint target, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(Vao);

    glUseProgram(P.bright);
    glUniform2f(P.brightTexel, 1.0f / (float)SceneWidth, 1.0f / (float)SceneHeight);
    glUniform1f(P.brightExposure, Exposure);
    Pass(Glow, hdrColor);

    glUseProgram(P.blur);
    glUniform2f(P.blurStep, 1.0f / (float)Glow.width, 0.0f);
    Pass(Across, Glow.color);
    glUniform2f(P.blurStep, 0.0f, 1.0f / (float)Glow.height);
    Pass(Glow, Across.color);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glUseProgram(P.tone);
    glUniform1f(P.toneExposure, Exposure);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hdrColor);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, Glow.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void passes::UseBloom(bool on) { BloomSwitch = on; }
bool passes::BloomOn() { return BloomSwitch; }

}  // namespace r3d
