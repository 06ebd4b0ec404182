// Named model buffers. A slot keeps four pointers into a Model instance's
// variables and stores no values: every frame copies what they point at into
// the GPU arrays, densely, so moving a Model needs no call here.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>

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
std::unordered_map<int, SlotLook> Looks;
std::unordered_set<int> LookBuffers;

namespace {

// A buffer holds, and every frame rewrites, all four attributes of a copy.
constexpr int AllAttributes =
    R3D_INSTANCE_POSITION | R3D_INSTANCE_ROTATION | R3D_INSTANCE_SCALE | R3D_INSTANCE_COLOR;

// Memory a slot of capacity takes from the moment its buffer is made, filled
// or not: the renderer's staging copy of position, rotation, scale and
// colour (44 bytes) and the GL driver's copy of the same. Measured: 10 and
// 40 million slots raise the host's peak resident memory by 88 bytes each.
constexpr std::uint64_t BytesPerSlot = 88;

constexpr int LookAttributes = R3D_INSTANCE_EMISSION | R3D_INSTANCE_CAST_SHADOW;

std::string InGiB(std::uint64_t bytes) { return fmt::format("{:.1f} GiB", bytes / double(1ull << 30)); }

}  // namespace

// A check formats its message only once it has failed (Crash then ends the
// process): Draw runs every frame over every buffer, and its checks pass.

void CreateBuffer(std::string name, R3D_Model model, int capacity) {
    if (Names.contains(name))
        Crash(fmt::format("Could not create buffer \"{}\" because it already exists.", name), true);
    // A capacity the machine cannot hold would end in an allocation failure
    // blamed on the module, or in the system's out-of-memory killer.
    const std::uint64_t needed = BytesPerSlot * static_cast<std::uint64_t>(std::max(capacity, 0));
    const std::uint64_t memory = Os::PhysicalMemory();
    if (memory > 0 && needed > memory)
        Crash(fmt::format("Could not create buffer \"{}\" with a capacity of {}: it would need {} of memory, "
                          "more than the {} this machine has",
                          name, capacity, InGiB(needed), InGiB(memory)),
              true);

    Names[name] = BufferCount;
    Buffers[BufferCount] = R3D_LoadInstanceBuffer(capacity, AllAttributes);
    Positions[BufferCount] = {};
    Rotations[BufferCount] = {};
    Scales[BufferCount] = {};
    Colors[BufferCount] = {};
    Models[BufferCount] = model;
    BufferCount += 1;
}

void RemoveBuffer(std::string buffer) {
    if (!Names.contains(buffer))
        Crash(fmt::format("Could not remove buffer \"{}\" because it does not exist.", buffer), true);
    int index = Names[buffer];

    for (const auto& [slot, position] : Positions[index]) Looks.erase(slot);
    LookBuffers.erase(index);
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
// Update); otherwise the entry is looked up, as operator[] would.
template <typename Map>
void InStep(Map& map, typename Map::iterator& it, int slot) {
    if (it == map.end() || it->first != slot) it = map.try_emplace(slot).first;
}

// The looks of buffer `index`'s slots, element i for the i-th slot in the
// order Update wrote their values.
void UpdateLooks(int index, const std::unordered_map<int, Vector3*>& slots) {
    auto* emissions = static_cast<Vector4*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_EMISSION));
    auto* casts = static_cast<unsigned char*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_CAST_SHADOW));
    int i = 0;
    for (const auto& entry : slots) {
        SlotLook look = LookOf(entry.first);
        const Color c = look.emissionColor;
        emissions[i] = Vector4{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, look.emissionStrength};
        casts[i] = look.castShadow ? 1 : 0;
        i += 1;
    }
    R3D_UnmapInstances(Buffers[index], LookAttributes);
}

// Copies what buffer `index` (named `name`) maps into its instance arrays.
void Update(const std::string& name, int index) {
    std::unordered_map<int, Vector3*>& slots = Positions[index];
    int count = static_cast<int>(slots.size());
    int capacity = Buffers[index].capacity;
    if (capacity < count)
        Crash(fmt::format("Could not update buffer \"{}\" because it has reached its max capacity\nCapacity: {}/{}",
                          name, count, capacity),
              true);

    auto* positions = static_cast<Vector3*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_POSITION));
    auto* rotations = static_cast<Vector4*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_ROTATION));
    auto* scales = static_cast<Vector3*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_SCALE));
    auto* colors = static_cast<Color*>(R3D_MapInstances(Buffers[index], R3D_INSTANCE_COLOR));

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

    R3D_UnmapInstances(Buffers[index], AllAttributes);
    if (LookBuffers.contains(index)) UpdateLooks(index, slots);
}

void Submit(int index) {
    R3D_DrawModelInstanced(Models[index], Buffers[index], static_cast<int>(Positions[index].size()));
}

}  // namespace

void UpdateBuffer(std::string buffer) {
    if (!Names.contains(buffer))
        Crash(fmt::format("Could not update buffer \"{}\" because it does not exist.", buffer), true);
    Update(buffer, Names[buffer]);
}

void DrawBuffer(std::string buffer) {
    if (!Names.contains(buffer))
        Crash(fmt::format("Could not draw buffer \"{}\" because it does not exist.", buffer), true);
    Submit(Names[buffer]);
}

int MapInstance(std::string buffer, Vector3* position, Quaternion* rotation, Vector3* scale, Color* color) {
    if (!Names.contains(buffer))
        Crash(fmt::format("Could not map instance to buffer \"{}\" because the buffer does not exist.", buffer),
              true);
    int index = Names[buffer];

    Positions[index][InstanceCount] = position;
    Rotations[index][InstanceCount] = rotation;
    Scales[index][InstanceCount] = scale;
    Colors[index][InstanceCount] = color;
    return InstanceCount++;
}

void UnmapInstance(std::string buffer, int instance) {
    // "becaues" is the message's historical spelling; it stays.
    if (!Names.contains(buffer))
        Crash(fmt::format("Could not unmap instance to buffer \"{}\" becaues the buffer does not exist.", buffer),
              true);
    int index = Names[buffer];

    if (!Positions[index].contains(instance))
        Crash(fmt::format("Could not unmap instance to buffer \"{}\" because the instance does not exist.",
                          buffer),
              true);

    Positions[index].erase(instance);
    Rotations[index].erase(instance);
    Scales[index].erase(instance);
    Colors[index].erase(instance);
    Looks.erase(instance);
}

void SetLook(const std::string& buffer, int slot, const SlotLook& look) {
    if (look.IsDefault()) Looks.erase(slot);
    else Looks[slot] = look;
    if (auto found = Names.find(buffer); found != Names.end()) LookBuffers.insert(found->second);
}

SlotLook LookOf(int slot) {
    auto found = Looks.find(slot);
    return found == Looks.end() ? SlotLook{} : found->second;
}

// The names listed are the buffers there are: no lookup, nothing to check
// but the capacity.
void Draw() {
    for (const auto& [name, index] : Names) {
        Update(name, index);
        Submit(index);
    }
}

}  // namespace World::Buffers
