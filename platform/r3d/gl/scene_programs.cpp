#include "scene_programs.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "gl_program.h"
#include "shaders.h"

namespace r3d {

namespace {

std::map<std::string, SceneProgram> Variants;

// Four characters per light: its type, its map (none, which 2D layer, or
// which cube), the filter and the falloff curve.
std::string Key(const std::vector<R3D_Light>& lights, bool albedo, bool direct, bool masked) {
    std::string key = albedo ? "T" : "P";
    key += direct ? "W" : "H";
    if (masked) key += 'M';
    for (R3D_Light id : lights) {
        const LightData& l = Lights[id];
        const ShadowMap* map = DrawnShadowMap(id);
        key += (char)('0' + (int)l.kind->type);
        key += !map ? '-' : map->cube ? (char)('a' + map->slot) : (char)('A' + map->slot);
        key += map && SoftShadow(l) ? '~' : '|';
        key += LinearFalloff(l) ? 'l' : 'c';
    }
    return key;
}

// The call that filters light `i`'s own map at this pixel.
std::string ShadowCall(const LightData& l, const ShadowMap& map, size_t i) {
    const char* soft = SoftShadow(l) ? "Soft" : "";
    if (map.cube) return fmt::format("CubeShadow{}{}({}, L, NdotL)", map.slot, soft, i);
    return fmt::format("Shadow2D{}({}, {}, L, NdotL)", soft, i, map.slot);
}

// Direction to light `i` into L, and its falloff into a.
std::string LightDirection(const LightData& l, size_t i) {
    std::string code = "        vec3 L;\n";
    if (l.kind->positioned) {
        code += fmt::format("        float a = PointLight({}, L);\n", i);
        if (!LinearFalloff(l)) code += fmt::format("        a = Curve({}, a);\n", i);
    } else {
        code += fmt::format("        float a = DirLight({}, L);\n", i);
    }
    return code;
}

// Masked: the first MaskChannels shadowed lights read their factor from the
// shadow mask instead of their maps.
std::string LightBlocks(const std::vector<R3D_Light>& lights, bool masked) {
    std::string code;
    if (masked) code += shaders::ShadowMaskRead;
    code += "vec3 ShadeLights() {\n    vec3 Lo = vec3(0.0);\n";
    if (masked) code += "    vec4 mask = ShadowMask();\n";
    int channel = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightData& l = Lights[lights[i]];
        const ShadowMap* map = DrawnShadowMap(lights[i]);
        code += "    {\n" + LightDirection(l, i);
        if (l.kind->coned) code += fmt::format("        a *= Cone({}, L);\n", i);
        code += "        float NdotL = dot(gN, L);\n";
        if (map && masked && channel < MaskChannels)
            code += fmt::format("        a *= mask[{}];\n", channel++);
        else if (map)
            code += "        a *= " + ShadowCall(l, *map, i) + ";\n";
        code += fmt::format("        Lo += Brdf({}, L, NdotL) * a;\n    }}\n", i);
    }
    code += "    return Lo;\n}\n";
    return code;
}

// The mask program's main: the shadow factor of each of the first
// MaskChannels shadowed lights into its channel, 1 where there is none.
std::string MaskMain(const std::vector<R3D_Light>& lights) {
    std::string code = "void main() {\n    gN = normalize(vNormal);\n    vec4 m = vec4(1.0);\n";
    int channel = 0;
    for (size_t i = 0; i < lights.size() && channel < MaskChannels; ++i) {
        const LightData& l = Lights[lights[i]];
        const ShadowMap* map = DrawnShadowMap(lights[i]);
        if (!map) continue;
        code += "    {\n" + LightDirection(l, i) + "        float NdotL = dot(gN, L);\n";
        code += fmt::format("        m[{}] = {};\n    }}\n", channel++, ShadowCall(l, *map, i));
    }
    code += "    outColor = m;\n}\n";
    return code;
}

SceneLocations Locate(GLuint program) {
    auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
    SceneLocations loc{};
    loc.viewProj = u("uViewProj");
    loc.baseColor = u("uBaseColor");
    loc.material = u("uMaterial");
    loc.albedo = u("uAlbedo");
    loc.cameraPos = u("uCameraPos");
    loc.ambientSky = u("uAmbientSky");
    loc.ambientGround = u("uAmbientGround");
    loc.exposure = u("uExposure");
    loc.lightPos = u("uLightPos");
    loc.lightDir = u("uLightDir");
    loc.lightColor = u("uLightColor");
    loc.lightCone = u("uLightCone");
    loc.lightShadow = u("uLightShadow");
    loc.shadowProj = u("uShadowProj");
    loc.shadowOrigin = u("uShadowOrigin");
    loc.shadowMatrix = u("uShadowMatrix");
    loc.shadow2D = u("uShadow2D");
    const char* cubes[MaxShadowsCube] = {"uShadowCube0", "uShadowCube1", "uShadowCube2",
                                              "uShadowCube3"};
    for (int i = 0; i < MaxShadowsCube; ++i) loc.shadowCube[i] = u(cubes[i]);
    loc.shadowMask = u("uShadowMask");
    loc.maskScale = u("uMaskScale");
    loc.maskDepth = u("uMaskDepth");
    loc.maskSize = u("uMaskSize");
    loc.depthLinear = u("uDepthLinear");
    return loc;
}

const SceneProgram* Build(const std::string& key, const std::string& vertex,
                          const std::string& fragment) {
    SceneProgram program;
    program.id = BuildProgram(("scene " + key).c_str(), vertex.c_str(), fragment.c_str());
    if (program.id) program.loc = Locate(program.id);
    auto& stored = Variants[key] = program;
    return stored.id ? &stored : nullptr;
}

}  // namespace

bool LinearFalloff(const LightData& light) { return light.attenuation == 1.0f; }

float FilterRadius(const LightData& light) { return 0.25f * std::max(light.softness, 0.0f); }

bool SoftShadow(const LightData& light) { return FilterRadius(light) >= 0.5f; }

int ShadowedLights(const std::vector<R3D_Light>& lights) {
    int shadowed = 0;
    for (R3D_Light id : lights)
        if (DrawnShadowMap(id)) ++shadowed;
    return shadowed;
}

const SceneProgram* SceneVariant(const std::vector<R3D_Light>& lights, bool albedo, bool direct,
                                 bool masked) {
    std::string key = Key(lights, albedo, direct, masked);
    auto found = Variants.find(key);
    if (found != Variants.end()) return found->second.id ? &found->second : nullptr;
    std::string defines = std::string(albedo ? "#define HAS_ALBEDO\n" : "") +
                          (direct ? "#define DIRECT_OUTPUT\n" : "");
    return Build(key, defines + shaders::SceneVertex,
                 defines + shaders::SceneFragmentHead + LightBlocks(lights, masked) +
                     shaders::SceneFragmentMain);
}

const SceneProgram* MaskVariant(const std::vector<R3D_Light>& lights) {
    std::string key = "mask " + Key(lights, false, false, false);
    auto found = Variants.find(key);
    if (found != Variants.end()) return found->second.id ? &found->second : nullptr;
    return Build(key, shaders::SceneVertex, shaders::SceneFragmentHead + MaskMain(lights));
}

}  // namespace r3d
