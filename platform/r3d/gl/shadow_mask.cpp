/*
 * Keeps one off-screen target, colour plus depth, at half the requested size, along with an on/off
 * switch. ShadowMaskTarget rebuilds it only when the requested size changes and remembers whether
 * that worked, so a failed size is not tried again until another one is asked for. The switch is
 * only stored here: ShadowMaskTarget does not look at it, so callers have to check it themselves.
 */
#include "shadow_mask.h"

#include "pass_options.h"

namespace r3d {

namespace {

// The one target. Callers get a pointer to this same object, whose GL names and sizes change when
// a new size is requested.
MaskTarget Target;
bool MaskOn = true;

// Replaces the GL objects of t, whose width and height must already be set. Old objects are
// deleted first, so names copied from an earlier target are dead afterwards.
bool Make(MaskTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteTextures(1, &t.depth);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering blends neighbouring texels when the half-size colour is read at full
    // resolution. Depth uses nearest, since a mean of two depths across an edge lies on neither
    // surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps reads at the border from blending in texels of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, t.width, t.height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    // The check applies to the bound framebuffer, so it has to come before the unbind. Afterwards
    // framebuffer 0 is bound, and a caller drawing elsewhere must bind its own again.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

}  // namespace

const MaskTarget* ShadowMaskTarget(int width, int height) {
    if (Target.forWidth != width || Target.forHeight != height) {
        // The size is recorded before building, so a failure is remembered for it too.
        Target.forWidth = width;
        Target.forHeight = height;
        // Rounds up, so odd sizes are covered to the last pixel and 1 does not become 0: 1281
        // gives 641.
        Target.width = (width + 1) / 2;
        Target.height = (height + 1) / 2;
        // A zero or negative size stops before Make, so no empty textures are created. The old
        // objects are then kept until the next real size replaces them, and the caller gets null.
        Target.ok = width > 0 && height > 0 && Make(Target);
    }
    return Target.ok ? &Target : nullptr;
}

void passes::UseShadowMask(bool on) { MaskOn = on; }
bool passes::ShadowMaskOn() { return MaskOn; }

}  // namespace r3d
