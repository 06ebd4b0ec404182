/*
 * Builds and keeps one GLSL program per combination of lights, material textures and output kind.
 * SceneVariant turns the combination into a key and looks it up; on a miss it puts generated
 * ShadeLights code between fixed fragment sources, compiles the result and records its uniform
 * locations. Key and LightBlocks must stay in step: whatever changes the generated text must
 * change the key, or two light set-ups would share one program.
 */
#include "scene_programs.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "gl_program.h"
#include "shaders.h"

namespace r3d {

namespace {

// Map nodes stay put as entries are added, so the pointers SceneVariant hands out remain good. A
// failed build is kept too, with id 0.
std::map<std::string, SceneProgram> Variants;

// Four characters per light: its type, its map (none, a 2D layer, or which
// cube), the filter and the falloff curve.
std::string Key(const std::vector<FrameLight>& lights, MaterialMaps maps, bool direct) {
    std::string key = maps.albedo ? "T" : "P";
    key += maps.emission ? "E" : "";
    key += direct ? "W" : "H";
    for (const FrameLight& light : lights) {
        const LightData& l = *light.light;
        const ShadowMap* map = ShadowFor(light);
        key += (char)('0' + (int)l.kind->type);
        // Both textures, direct output and one light of type 1 with a soft map in cube slot 2 and
        // linear falloff give "TEW1c~l".
        key += !map ? '-' : map->cube ? (char)('a' + map->slot) : 's';
        // Softness counts only with a map: without one no lookup is generated, and a second key
        // would build the same program twice.
        key += map && SoftShadow(l) ? '~' : '|';
        key += LinearFalloff(l) ? 'l' : 'c';
    }
    return key;
}

// Writes one scoped block per light with its index as a constant, so the shader neither loops over
// lights nor tests their type.
std::string LightBlocks(const std::vector<FrameLight>& lights) {
    std::string code = "vec3 ShadeLights() {\n    vec3 Lo = vec3(0.0);\n";
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightData& l = *lights[i].light;
        const ShadowMap* map = ShadowFor(lights[i]);
        code += "    {\n        vec3 L;\n";
        if (l.kind->positioned) {
            code += fmt::format("        float a = PointLight({}, L);\n", i);
            if (!LinearFalloff(l)) code += fmt::format("        a = Curve({}, a);\n", i);
        } else {
            code += fmt::format("        float a = DirLight({}, L);\n", i);
        }
        if (l.kind->coned) code += fmt::format("        a *= Cone({}, L);\n", i);
        code += "        float NdotL = dot(gN, L);\n";
        const char* soft = SoftShadow(l) ? "Soft" : "";
        // A cube's slot is part of the function name, such as CubeShadow2Soft, so the key must
        // name the slot; a 2D map's function gets only the light's index.
        if (map && map->cube)
            code += fmt::format("        a *= CubeShadow{}{}({}, L, NdotL);\n", map->slot, soft, i);
        else if (map)
            code += fmt::format("        a *= Shadow2D{}({}, L, NdotL);\n", soft, i);
        code += fmt::format("        Lo += Brdf({}, L, NdotL) * a;\n    }}\n", i);
    }
    code += "    return Lo;\n}\n";
    return code;
}

SceneLocations Locate(GLuint program) {
    // A uniform this variant does not use gives -1, which glUniform calls ignore.
    auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
    SceneLocations loc{};
    loc.viewProj = u("uViewProj");
    loc.baseColor = u("uBaseColor");
    loc.material = u("uMaterial");
    loc.emissive = u("uEmissive");
    loc.albedo = u("uAlbedo");
    loc.emissionMap = u("uEmissionMap");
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
    return loc;
}

}  // namespace

bool LinearFalloff(const LightData& light) { return light.attenuation == 1.0f; }

float FilterRadius(const LightData& light) { return 0.25f * std::max(light.softness, 0.0f); }

// Softness 2 gives a radius of 0.5 and is the least that counts as soft; 1.9 gives 0.475 and stays
// hard.
bool SoftShadow(const LightData& light) { return Settings.softShadows && FilterRadius(light) >= 0.5f; }

const SceneProgram* SceneVariant(const std::vector<FrameLight>& lights, MaterialMaps maps, bool direct) {
    std::string key = Key(lights, maps, direct);
    auto found = Variants.find(key);
    if (found != Variants.end()) return found->second.id ? &found->second : nullptr;
    std::string defines = std::string(maps.albedo ? "#define HAS_ALBEDO\n" : "") +
                          (maps.emission ? "#define HAS_EMISSION_MAP\n" : "") +
                          (maps.albedo || maps.emission ? "#define HAS_TEXCOORD\n" : "") +
                          (direct ? "#define DIRECT_OUTPUT\n" : "");
    std::string vertex = defines + shaders::SceneVertex;
    std::string fragment = defines + shaders::SceneFragmentHead + LightBlocks(lights) +
                           shaders::SceneFragmentMain;
    SceneProgram program;
    program.id = BuildProgram(("scene " + key).c_str(), vertex.c_str(), fragment.c_str());
    if (program.id) program.loc = Locate(program.id);
    // Stored even when the build failed, so the next request returns null without compiling again.
    auto& stored = Variants[key] = program;
    return stored.id ? &stored : nullptr;
}

}  // namespace r3d
