/*
 * Ranks the active lights by what they bring to the camera, cuts the list to MaxLights, then hands
 * out shadow slots in that same order. Lights that miss a place or a slot are collected by id and
 * named in a notice. The ranking serves only the choosing: the result goes back to id order before
 * it is returned. The light table is read and not changed.
 */
#include "frame_lights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "notices.h"
#include "raymath.h"

namespace r3d {

namespace {

// "light 3", "lights 3 and 7", "lights 3, 7 and 9".
std::string IdList(const std::vector<R3D_Light>& ids) {
    std::string text = ids.size() == 1 ? "light " : "lights ";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += i + 1 == ids.size() ? " and " : ", ";
        text += std::to_string(ids[i]);
    }
    return text;
}

// Takes its list by value, so sorting for the message leaves the caller's list in order of
// importance.
std::vector<R3D_Light> Sorted(std::vector<R3D_Light> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Why those lights, said of one light or of several.
std::string Why(std::size_t lights) {
    return std::string(lights == 1 ? "it brings" : "they bring") +
           " the least light near the camera (energy, colour and reach)";
}

// One line for the shaded lights of some kinds that cast no shadow for
// want of slots, when there are any.
void SayShadowless(const char* kinds, int casting, int slots, const std::vector<R3D_Light>& left) {
    if (left.empty()) return;
    SayForNewIds(std::string("shadowless ") + kinds, left, [&] {
        // Casting plus left gives the total: 8 casting and 2 left read as "10 shaded ... have
        // shadows on and 8 cast them at once".
        return std::to_string(casting + left.size()) + " shaded " + kinds + " have shadows on and " +
               std::to_string(slots) + " cast them at once: " + IdList(Sorted(left)) +
               (left.size() == 1 ? " casts" : " cast") + " none, as " + Why(left.size());
    });
}

}  // namespace

int ShadowSlots(const LightKind& kind) {
    return kind.shadow == ShadowProjection::Cube ? MaxShadowsCube : MaxShadows2D;
}

float LightImportance(const LightData& light, Vector3 eye) {
    // The strongest channel counts, so pure blue (0, 0, 255) is as bright as white: 1.0.
    float brightness = std::max({light.color.r, light.color.g, light.color.b}) / 255.0f;
    float value = (light.energy > 0.0f ? light.energy : 0.0f) * brightness;
    if (light.kind->positioned) {
        float range = light.range > 0.0f ? light.range : 0.0f;
        float d = Vector3Distance(light.position, eye);
        // With range 16, distance 16 gives 16 / 32 = 0.5 and distance 48 gives 16 / 64 = 0.25. The
        // test avoids 0 / 0 for a light of range 0 right at the eye.
        value *= range + d > 0.0f ? range / (range + d) : 1.0f;
    }
    return value >= 0.0f ? value : 0.0f;  // NaN from odd positions counts as nothing
}

std::vector<FrameLight> ChooseFrameLights(Vector3 eye) {
    struct Candidate {
        R3D_Light id;
        // Points into the Lights map, whose elements stay in place until erased, so it can be
        // passed on in FrameLight.
        const LightData* light;
        float importance;
    };
    std::vector<Candidate> on;
    for (const auto& [id, light] : Lights)
        if (light.active) on.push_back({id, &light, LightImportance(light, eye)});
    // Most important first; equals keep id order, so a scene within the
    // limits is shaded as it always was.
    std::stable_sort(on.begin(), on.end(),
                     [](const Candidate& a, const Candidate& b) { return a.importance > b.importance; });

    std::vector<R3D_Light> unshaded;
    for (std::size_t i = MaxLights; i < on.size(); ++i) unshaded.push_back(on[i].id);
    if (!unshaded.empty())
        SayForNewIds("unshaded", unshaded, [&] {
            return std::to_string(on.size()) + " lights are on and " + std::to_string(MaxLights) +
                   " are shaded at once: " + IdList(Sorted(unshaded)) + " left out, as " +
                   Why(unshaded.size());
        });
    // Cut only after the loop above has read the ids past the limit: with 18 lights on, places 16
    // and 17 are left out.
    on.resize(std::min<std::size_t>(on.size(), MaxLights));

    std::vector<FrameLight> chosen;
    int cube = 0, flat = 0;
    std::vector<R3D_Light> noCube, noFlat;
    // Still most important first, so when slots run out it is the lesser lights that go without.
    // They are shaded all the same.
    for (const Candidate& c : on) {
        bool shadow = c.light->shadow;
        if (shadow) {
            bool isCube = c.light->kind->shadow == ShadowProjection::Cube;
            // A reference, so ++used below raises the count of the right pool.
            int& used = isCube ? cube : flat;
            shadow = used < ShadowSlots(*c.light->kind);
            if (shadow) ++used;
            else (isCube ? noCube : noFlat).push_back(c.id);
        }
        chosen.push_back({c.id, c.light, shadow});
    }
    SayShadowless("directional and spot lights", flat, MaxShadows2D, noFlat);
    SayShadowless("omni lights", cube, MaxShadowsCube, noCube);
    // Ids are unique, so a plain sort gives one fixed order, whatever the camera did to the
    // ranking.
    std::sort(chosen.begin(), chosen.end(),
              [](const FrameLight& a, const FrameLight& b) { return a.id < b.id; });
    return chosen;
}

}  // namespace r3d
