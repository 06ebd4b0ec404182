// Named model buffers. A slot keeps four pointers into a Model instance's
// variables and stores no values: every frame copies what they point at into
// the GPU arrays, densely, so moving a Model needs no call here.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "Global.h"
#include "SystemMemory.h"
#include "World.h"

namespace World::Buffers {

std::unordered_map<int, R3D_InstanceBuffer> Buffers;
std::unordered_map<int, std::unordered_map<int, Vector3*>> Positions;
std::unordered_map<int, std::unordered_map<int, Vector4*>> Rotations;
std::unordered_map<int, std::unordered_map<int, Vector3*>> Scales;
std::unordered_map<int, std::unordered_map<int, Color*>> Colors;
std::unordered_map<int, R3D_Model> Models;
std::unordered_map<std::string, int> Names;
int BufferCount = 0;
int InstanceCount = 0;

namespace {

// Memory a slot of capacity takes from the moment its buffer is made, filled
// or not: the renderer's staging copy of position, rotation, scale and
// colour (44 bytes) and the GL driver's copy of the same. Measured: 10 and
// 40 million slots raise the host's peak resident memory by 88 bytes each.
constexpr std::uint64_t BytesPerSlot = 88;

std::string InGiB(std::uint64_t bytes) { return fmt::format("{:.1f} GiB", bytes / double(1ull << 30)); }

}  // namespace

// Each check builds its message first; Crash takes the message and the
// condition together.

void CreateBuffer(std::string name, R3D_Model model, int capacity) {
    std::string message = fmt::format("Could not create buffer \"{}\" because it already exists.", name);
    Crash(message, Names.contains(name));
    // A capacity the machine cannot hold would end in an allocation failure
    // blamed on the module, or in the system's out-of-memory killer.
    const std::uint64_t needed = BytesPerSlot * static_cast<std::uint64_t>(std::max(capacity, 0));
    const std::uint64_t memory = Os::PhysicalMemory();
    std::string tooLarge = fmt::format(
        "Could not create buffer \"{}\" with a capacity of {}: it would need {} of memory, more than the {} "
        "this machine has",
        name, capacity, InGiB(needed), InGiB(memory));
    Crash(tooLarge, memory > 0 && needed > memory);

    Names[name] = BufferCount;
    Buffers[BufferCount] = R3D_LoadInstanceBuffer(capacity, 15);
    Positions[BufferCount] = {};
    Rotations[BufferCount] = {};
    Scales[BufferCount] = {};
    Colors[BufferCount] = {};
    Models[BufferCount] = model;
    BufferCount += 1;
}

void RemoveBuffer(std::string buffer) {
    std::string message = fmt::format("Could not remove buffer \"{}\" because it does not exist.", buffer);
    Crash(message, !Names.contains(buffer));
    int index = Names[buffer];

    R3D_UnloadInstanceBuffer(Buffers[index]);
    Buffers.erase(index);
    Positions.erase(index);
    Rotations.erase(index);
    Scales.erase(index);
    Colors.erase(index);
    R3D_UnloadModel(Models[index], true);
    Models.erase(index);
    Names.erase(buffer);
}

namespace {

// Puts `it` on `slot`'s entry of `map`: it is usually there already (see
// UpdateBuffer); otherwise the entry is looked up, as operator[] would.
template <typename Map>
void InStep(Map& map, typename Map::iterator& it, int slot) {
    if (it == map.end() || it->first != slot) it = map.try_emplace(slot).first;
}

}  // namespace

void UpdateBuffer(std::string buffer) {
    std::string missing = fmt::format("Could not update buffer \"{}\" because it does not exist.", buffer);
    Crash(missing, !Names.contains(buffer));
    int index = Names[buffer];

    std::unordered_map<int, Vector3*>& slots = Positions[index];
    int count = static_cast<int>(slots.size());
    int capacity = Buffers[index].capacity;
    std::string full = fmt::format(
        "Could not update buffer \"{}\" because it has reached its max capacity\nCapacity: {}/{}", buffer,
        count, capacity);
    Crash(full, capacity < count);

    auto* positions = static_cast<Vector3*>(R3D_MapInstances(Buffers[index], 1));
    auto* rotations = static_cast<Vector4*>(R3D_MapInstances(Buffers[index], 2));
    auto* scales = static_cast<Vector3*>(R3D_MapInstances(Buffers[index], 4));
    auto* colors = static_cast<Color*>(R3D_MapInstances(Buffers[index], 8));

    std::unordered_map<int, Vector4*>& rotation_slots = Rotations[index];
    std::unordered_map<int, Vector3*>& scale_slots = Scales[index];
    std::unordered_map<int, Color*>& color_slots = Colors[index];
    // The four maps of a buffer see the same inserts and erases in the same
    // order, so they list their slots in the same order: walking them side
    // by side replaces three hash lookups a slot with three key checks (a
    // lookup remains the fallback should an order ever differ). The values
    // live in scattered Instance variables; fetching a few slots ahead hides
    // most of the wait for them when buffers outgrow the caches.
    constexpr int Ahead = 8;
    auto ahead = slots.begin();
    for (int k = 0; k < Ahead && ahead != slots.end(); ++k) ++ahead;
    auto rotation = rotation_slots.begin();
    auto scale = scale_slots.begin();
    auto color = color_slots.begin();
    int i = 0;
    for (const auto& [inst_index, position] : slots) {
        if (ahead != slots.end()) {
            __builtin_prefetch(ahead->second);
            ++ahead;
        }
        InStep(rotation_slots, rotation, inst_index);
        InStep(scale_slots, scale, inst_index);
        InStep(color_slots, color, inst_index);
        positions[i] = *position;
        rotations[i] = *rotation->second;
        scales[i] = *scale->second;
        colors[i] = *color->second;
        ++rotation;
        ++scale;
        ++color;
        i += 1;
    }

    R3D_UnmapInstances(Buffers[index], 15);
}

void DrawBuffer(std::string buffer) {
    std::string message = fmt::format("Could not draw buffer \"{}\" because it does not exist.", buffer);
    Crash(message, !Names.contains(buffer));
    int index = Names[buffer];

    R3D_DrawModelInstanced(Models[index], Buffers[index], static_cast<int>(Positions[index].size()));
}

int MapInstance(std::string buffer, Vector3* position, Quaternion* rotation, Vector3* scale, Color* color) {
    std::string message =
        fmt::format("Could not map instance to buffer \"{}\" because the buffer does not exist.", buffer);
    Crash(message, !Names.contains(buffer));
    int index = Names[buffer];

    Positions[index][InstanceCount] = position;
    Rotations[index][InstanceCount] = rotation;
    Scales[index][InstanceCount] = scale;
    Colors[index][InstanceCount] = color;
    return InstanceCount++;
}

void UnmapInstance(std::string buffer, int instance) {
    // "becaues" is the message's historical spelling; it stays.
    std::string missing_buffer =
        fmt::format("Could not unmap instance to buffer \"{}\" becaues the buffer does not exist.", buffer);
    Crash(missing_buffer, !Names.contains(buffer));
    int index = Names[buffer];

    std::string missing_slot =
        fmt::format("Could not unmap instance to buffer \"{}\" because the instance does not exist.", buffer);
    Crash(missing_slot, !Positions[index].contains(instance));

    Positions[index].erase(instance);
    Rotations[index].erase(instance);
    Scales[index].erase(instance);
    Colors[index].erase(instance);
}

void Draw() {
    for (const auto& [name, index] : Names) {
        UpdateBuffer(name);
        DrawBuffer(name);
    }
}

}  // namespace World::Buffers
