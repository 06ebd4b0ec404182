// Light parameters as the scene programs read them: one slot per shaded
// light, in shading order, with the shadow map data of those that have one.
#include <algorithm>
#include <cmath>

#include "scene_programs.h"

namespace r3d {

// Packs the lights into zero-filled arrays on the stack, then sends each array with a single GL
// call. The counter n ties a light's entries together across the arrays, while shadow matrices are
// filed under their map's slot instead. glUniform calls write to the program in use, so the one
// `loc` was looked up in must be bound first. Nothing here bounds n, so `lights` may hold at most
// MaxLights entries.
void SetLightUniforms(const SceneLocations& loc, const std::vector<FrameLight>& lights) {
    float pos[MaxLights][4] = {}, dir[MaxLights][4] = {}, col[MaxLights][4] = {},
          cone[MaxLights][4] = {}, shadow[MaxLights][4] = {}, proj[MaxLights][4] = {},
          origin[MaxLights][3] = {};
    float matrices[MaxShadows2D][16] = {};
    int n = 0;
    for (const FrameLight& frameLight : lights) {
        const LightData& l = *frameLight.light;
        // A direction too short to normalize falls back to straight down.
        Vector3 d = Vector3Length(l.direction) < 1e-6f ? Vector3{0.0f, -1.0f, 0.0f}
                                                       : Vector3Normalize(l.direction);
        pos[n][0] = l.position.x;
        pos[n][1] = l.position.y;
        pos[n][2] = l.position.z;
        dir[n][0] = d.x;
        dir[n][1] = d.y;
        dir[n][2] = d.z;
        // Stored as a reciprocal; the floor keeps a range of zero finite, at 10000.
        dir[n][3] = 1.0f / std::max(l.range, 1e-4f);
        // Colours are sRGB bytes; lighting runs in linear space.
        auto lin = [](unsigned char c) { return std::pow(c / 255.0f, 2.2f); };
        col[n][0] = lin(l.color.r) * l.energy;
        col[n][1] = lin(l.color.g) * l.energy;
        col[n][2] = lin(l.color.b) * l.energy;
        col[n][3] = l.specular;
        // Sorting the two angles lets them be given in either order.
        float inner = std::min(l.innerCutOff, l.outerCutOff);
        float outer = std::max(l.innerCutOff, l.outerCutOff);
        float cosInner = std::cos(std::clamp(inner, 0.0f, 180.0f) * DEG2RAD);
        float cosOuter = std::cos(std::clamp(outer, 0.0f, 180.0f) * DEG2RAD);
        cone[n][0] = cosInner;
        // Keeps the cosines at least 1e-4 apart even for equal angles: 30 and 30 degrees give
        // 0.8660 and 0.8659.
        cone[n][1] = std::min(cosOuter, cosInner - 1e-4f);
        cone[n][2] = std::max(l.attenuation, 0.0f);
        if (const ShadowMap* map = ShadowFor(frameLight)) {
            shadow[n][0] = (float)map->slot;
            shadow[n][1] = FilterRadius(l);
            shadow[n][2] = l.depthBias;
            shadow[n][3] = l.slopeBias;
            proj[n][0] = map->texelScale;
            if (map->cube) {
                float f = map->farPlane, nr = map->nearPlane;
                // These two terms turn a distance z along a cube face's axis into window depth,
                // proj[2] - proj[3] / z. With near 1 and far 10 both are 1.111, giving 0 at z = 1
                // and 1 at z = 10.
                proj[n][2] = 0.5f * (f + nr) / (f - nr) + 0.5f;
                proj[n][3] = f * nr / (f - nr);
                origin[n][0] = map->origin.x;
                origin[n][1] = map->origin.y;
                origin[n][2] = map->origin.z;
            } else {
                std::copy(map->viewProj, map->viewProj + 16, matrices[map->slot]);
            }
        }
        ++n;
    }
    // With no lights the program keeps whatever values it held before.
    if (n == 0) return;
    glUniform4fv(loc.lightPos, n, &pos[0][0]);
    glUniform4fv(loc.lightDir, n, &dir[0][0]);
    glUniform4fv(loc.lightColor, n, &col[0][0]);
    glUniform4fv(loc.lightCone, n, &cone[0][0]);
    glUniform4fv(loc.lightShadow, n, &shadow[0][0]);
    glUniform4fv(loc.shadowProj, n, &proj[0][0]);
    glUniform3fv(loc.shadowOrigin, n, &origin[0][0]);
    // Sent whole, not cut to n, since a lone light may own a higher slot.
    glUniformMatrix4fv(loc.shadowMatrix, MaxShadows2D, GL_FALSE, &matrices[0][0]);
}

}  // namespace r3d
