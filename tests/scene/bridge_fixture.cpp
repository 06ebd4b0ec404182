/*
 * Turns the whole observable scene state into one text, so that two fingerprints compare as plain
 * strings and a mismatch shows the differing line. SceneFingerprint writes the counters, then the
 * instances with their children and variables, then the buffers, the camera and the recorded
 * renderer calls. Instances, children, variables, buffer names and slots are copied into ordered
 * containers first, so iteration order of the source tables cannot change the text.
 */
#include "bridge_fixture.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace {

// The pointer form of any_cast matches the exact stored type and yields null otherwise, so the
// branches can be tried in turn without throwing. A type with no branch here contributes only its
// type name.
std::string ValueText(const std::any& value) {
    if (!value.has_value()) return "empty";
    if (auto* f = std::any_cast<CFrame>(&value))
        return fmt::format("cframe({} {} {} {} | {} {} {})", f->Rotation.x, f->Rotation.y, f->Rotation.z,
                           f->Rotation.w, f->Position.x, f->Position.y, f->Position.z);
    if (auto* c = std::any_cast<Color>(&value)) return fmt::format("color({} {} {} {})", c->r, c->g, c->b, c->a);
    if (auto* v = std::any_cast<Vector3>(&value)) return fmt::format("vec3({} {} {})", v->x, v->y, v->z);
    if (auto* s = std::any_cast<std::string>(&value)) return "string(" + *s + ")";
    if (auto* i = std::any_cast<int>(&value)) return fmt::format("int({})", *i);
    return std::string("other:") + value.type().name();
}

}  // namespace

std::string SceneFingerprint() {
    std::string text = fmt::format("count {} slots {} buffers {}\n", inst_count, World::Buffers::InstanceCount,
                                   World::Buffers::BufferCount);
    std::map<int, const Instance*> sorted;
    for (const auto& [key, inst] : Instances) sorted[key] = &inst;
    for (const auto& [key, inst] : sorted) {
        text += fmt::format("{}: id {} '{}' '{}' parent {} hook {}\n", key, inst->id, inst->Name, inst->Type,
                            inst->Parent, static_cast<bool>(inst->OnDestroy));
        for (const auto& child : std::map<std::string, int>(inst->Children.begin(), inst->Children.end()))
            text += fmt::format("  child {} = {}\n", child.first, child.second);
        std::map<std::string, const std::any*> vars;
        for (const auto& [name, value] : inst->Variables) vars[name] = &value;
        for (const auto& [name, value] : vars) text += fmt::format("  var {} = {}\n", name, ValueText(*value));
    }
    for (const auto& [name, index] : std::map<std::string, int>(World::Buffers::Names.begin(),
                                                                World::Buffers::Names.end())) {
        std::set<int> slots;
        // Only the slot ids go into the text; the pointers stored beside them are left out.
        for (const auto& slot : World::Buffers::Positions[index]) slots.insert(slot.first);
        text += fmt::format("buffer {} = {} slots {}\n", name, index, fmt::join(slots, ","));
    }
    const Camera3D& c = GameCamera;
    text += fmt::format("camera {} {} {} / {} {} {} / {} {} {} / {}\n", c.position.x, c.position.y, c.position.z,
                        c.target.x, c.target.y, c.target.z, c.up.x, c.up.y, c.up.z, c.fovy);
    // Calls keep their recorded order, unlike the sorted tables above, so a reordering counts as a
    // difference.
    for (const auto& call : R3DRecorder::Calls()) text += "call " + call.name + "(" + call.args + ")\n";
    return text;
}
