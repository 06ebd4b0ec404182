/*
 * Mirrors the scene's Models into a collision world made on demand. World() creates it and places
 * the Models already in Instances; after that the change hooks pass each change on, and before it
 * they do no more than record buffer files or write a frame. Files supplies the path when a
 * buffer's triangles are read, and Frames leads from a frame variable's address back to its Model.
 */
#include "SceneCollisions.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "EntryErrors.h"
#include "Instance.h"
#include "World.h"

namespace SceneCollisions {

namespace {

std::unique_ptr<Physics::CollisionWorld> Built;
// Buffer name -> the file it was loaded from.
std::unordered_map<std::string, std::string> Files;
// A Model's "CFrame" variable -> the Model, for the frame entries, which
// get the variable only.
std::unordered_map<const std::any*, std::pair<int, Physics::CollisionWorld::Object*>> Frames;

// The triangles of a buffer that exists and whose model loaded.
void ReadModel(const std::string& buffer) {
    auto name = World::Buffers::Names.find(buffer);
    auto file = Files.find(buffer);
    if (name == World::Buffers::Names.end() || file == Files.end()) return;
    Physics::ModelTriangles triangles;
    // A model whose id is 0 still goes in, with an empty triangle list.
    if (World::Buffers::Models[name->second].id != 0) triangles = Physics::LoadModelTriangles(file->second);
    Built->SetModel(buffer, triangles);
}

void Place(int id) {
    Instance& model = Instances[id];
    auto* frame = std::any_cast<CFrame>(&model.Variables["CFrame"]);
    auto* scale = std::any_cast<Vector3>(&model.Variables["Scale"]);
    auto* tied = std::any_cast<std::string>(&model.Variables["Tied Model"]);
    // An absent variable is created empty by the lookups above, and the cast then gives null, so a
    // Model missing one of the three, or holding another kind, is left out.
    if (frame == nullptr || scale == nullptr || tied == nullptr) return;
    if (!Built->HasModel(*tied)) ReadModel(*tied);
    // The world receives addresses inside the Model's variables, which is why ModelLeaving has to
    // run before those are replaced.
    Built->Place(id, *tied, {&frame->Rotation, &frame->Position, scale});
    Frames[&model.Variables["CFrame"]] = {id, Built->Lookup(id)};
}

}  // namespace

bool Active() { return Built != nullptr; }

Physics::CollisionWorld& World() {
    if (!Built) {
        // Built is set before the loop because Place works through it.
        Built = std::make_unique<Physics::CollisionWorld>();
        for (auto& [id, instance] : Instances)
            if (instance.Type == "Model") Place(id);
    }
    return *Built;
}

// The buffer's name must already be in Names for the triangles to be read here; otherwise
// ReadModel returns early.
void ModelLoaded(const std::string& buffer, const std::string& path) {
    Files[buffer] = path;
    if (Built) ReadModel(buffer);
}

void ModelUnloaded(const std::string& buffer) {
    Files.erase(buffer);
    if (Built) Built->RemoveModel(buffer);
}

void ModelPlaced(int id) {
    if (Built) Place(id);
}

void ModelDestroyed(int id) {
    if (!Built) return;
    Built->Remove(id);
    // Destroyed, its variables are still there: its frame's entry goes by
    // its address, not by a search of every Model's.
    if (auto model = Instances.find(id); model != Instances.end())
        if (auto frame = model->second.Variables.find("CFrame"); frame != model->second.Variables.end())
            Frames.erase(&frame->second);
}

void ModelLeaving(int id) {
    if (Built) Built->Detach(id);
}

void ChangeFrame(const std::any* handle, CFrame& frame, const CFrame& next) {
    auto found = Built ? Frames.find(handle) : Frames.end();
    // No entry means an unbuilt world or a frame that isn't a placed Model's: it is written
    // unchecked.
    if (found == Frames.end()) {
        frame = next;
        return;
    }
    if (!Physics::Finite(next.Position) || !Physics::Finite(next.Rotation))
        throw World::Entries::BadValueError(fmt::format(
            "the frame of Model {} would not be finite (position {{{}, {}, {}}}); it is left as it was",
            found->second.first, next.Position.x, next.Position.y, next.Position.z));
    frame = next;
    Built->Moved(found->second.second);
}

// Only checks and writes nothing, so a throw leaves the old scale; ScaleChanged reports the write
// afterwards.
void ScaleChanging(int id, Vector3 next) {
    if (!Built || !Built->Contains(id)) return;
    if (!Physics::Finite(next))
        throw World::Entries::BadValueError(fmt::format(
            "the scale of Model {} must be finite, got {{{}, {}, {}}}; it is left as it was", id, next.x, next.y,
            next.z));
}

void ScaleChanged(int id) {
    if (Built) Built->Moved(id);
}

void Collect(int id, bool under, std::unordered_set<int>& into) {
    // An id already in the set ends the walk there, so a cycle of children cannot recurse forever.
    if (!into.insert(id).second || !under) return;
    auto found = Instances.find(id);
    if (found == Instances.end()) return;
    for (const auto& [name, child] : found->second.Children) Collect(child, true, into);
}

void Step(float seconds) {
    if (Built) Built->Step(seconds);
}

void Reset() {
    Built.reset();
    Files.clear();
    // Frames holds object pointers obtained from the world, so it is emptied along with it.
    Frames.clear();
}

}  // namespace SceneCollisions
