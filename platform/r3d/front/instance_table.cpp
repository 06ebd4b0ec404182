/*
 * Keeps the caller's per-instance data in byte arrays and finds it by the serial carried in the
 * caller's handle. Loading stages defaults and has the back end create its storage; the caller
 * then maps an attribute, writes to it and unmaps it, which marks the back end's copy as out of
 * date. The readers at the end take elements straight from staging, so they see writes before they
 * are unmapped.
 */
#include "instance_table.h"

#include <algorithm>
#include <cstring>

#include "r3d_backend.h"

namespace r3d {

std::map<unsigned int, InstanceBufferData> InstanceBuffers;

namespace {

// Starts at 1, so a zeroed R3D_InstanceBuffer finds no buffer.
unsigned int NextSerial = 1;

// Flag -> attribute, -1 unless exactly one known bit is set.
int AttributeOf(int flag) {
    // Two flags combined match no case, so one call maps one attribute.
    switch (flag) {
        case R3D_INSTANCE_POSITION: return 0;
        case R3D_INSTANCE_ROTATION: return 1;
        case R3D_INSTANCE_SCALE: return 2;
        case R3D_INSTANCE_COLOR: return 3;
        case R3D_INSTANCE_EMISSION: return EmissionAttribute;
        case R3D_INSTANCE_CAST_SHADOW: return CastShadowAttribute;
        default: return -1;
    }
}

// Fills attribute a's staging array with its default: zeros, except that
// every copy casts shadows.
void Stage(InstanceBufferData& data, int a) {
    // The fill value is per byte; 1 works as "casts" because that attribute is a single byte wide.
    data.staging[a].assign(AttributeSize[a] * (std::size_t)data.capacity, a == CastShadowAttribute ? 1 : 0);
}

// T must have the size AttributeSize gives the attribute, and i must lie in [0, capacity): neither
// is checked. When the attribute is not held, out keeps what the caller put there, which is how
// defaults work.
template <typename T>
void ReadElement(const InstanceBufferData& data, int attribute, int i, T& out) {
    if (data.Holds(attribute))
        std::memcpy(&out, data.staging[attribute].data() + (std::size_t)i * sizeof(T), sizeof(T));
}

}  // namespace

InstanceBufferData* FindInstanceBuffer(unsigned int serial) {
    auto it = InstanceBuffers.find(serial);
    return it == InstanceBuffers.end() ? nullptr : &it->second;
}

InstanceBufferData* FindInstanceBuffer(const R3D_InstanceBuffer& buffer) {
    return FindInstanceBuffer(buffer.buffers[4]);
}

R3D_InstanceBuffer LoadInstanceBuffer(int capacity, int flags) {
    R3D_InstanceBuffer buffer{};
    buffer.capacity = std::max(capacity, 0);
    // Six attributes give the mask 63, so bits 6 and up are dropped.
    buffer.flags = (unsigned int)flags & ((1u << InstanceAttributes) - 1u);
    buffer.buffers[4] = NextSerial++;
    InstanceBufferData data;
    data.capacity = buffer.capacity;
    data.flags = buffer.flags;
    for (int a = 0; a < InstanceAttributes; ++a)
        if (data.Holds(a)) Stage(data, a);
    backend::CreateInstanceStorage(data);
    // Must follow CreateInstanceStorage, which has the handles to fill in, and come before data is
    // moved into the table.
    std::copy(data.handles, data.handles + CoreAttributes, buffer.buffers);
    InstanceBuffers.emplace(buffer.buffers[4], std::move(data));
    return buffer;
}

void UnloadInstanceBuffer(const R3D_InstanceBuffer& buffer) {
    auto it = InstanceBuffers.find(buffer.buffers[4]);
    if (it == InstanceBuffers.end()) return;
    backend::ReleaseInstanceStorage(it->second);
    InstanceBuffers.erase(it);
}

void* MapInstances(const R3D_InstanceBuffer& buffer, int flag) {
    InstanceBufferData* data = FindInstanceBuffer(buffer);
    int a = AttributeOf(flag);
    if (!data || a < 0) return nullptr;
    if (!data->Holds(a)) {
        // Core attributes are fixed at load, as the caller already holds their names; emission and
        // shadow casting can be added on first map.
        if (a < CoreAttributes) return nullptr;
        data->flags |= 1u << a;
        Stage(*data, a);
        data->inSync[a] = 0;
        backend::CreateInstanceStorage(*data);
    }
    // Mapping again does not restage, so earlier writes are still there.
    return data->staging[a].data();
}

void UnmapInstances(const R3D_InstanceBuffer& buffer, int flags) {
    InstanceBufferData* data = FindInstanceBuffer(buffer);
    if (!data) return;
    for (int a = 0; a < InstanceAttributes; ++a)
        if (((unsigned int)flags >> a) & 1u && data->Holds(a)) data->inSync[a] = 0;
}

void InstanceTransform(const InstanceBufferData& data, int i, Vector3& position,
                       Quaternion& rotation, Vector3& scale) {
    // Defaults stand only for attributes not held. A held scale that was never written reads as
    // its staged zeros, not 1.
    position = {0, 0, 0};
    rotation = {0, 0, 0, 1};
    scale = {1, 1, 1};
    ReadElement(data, 0, i, position);
    ReadElement(data, 1, i, rotation);
    ReadElement(data, 2, i, scale);
}

Vector4 InstanceEmission(const InstanceBufferData& data, int i) {
    Vector4 emission{0, 0, 0, 0};
    ReadElement(data, EmissionAttribute, i, emission);
    return emission;
}

bool InstanceCastsShadow(const InstanceBufferData& data, int i) {
    unsigned char casts = 1;
    ReadElement(data, CastShadowAttribute, i, casts);
    return casts != 0;
}

void ForgetInstanceBuffers() {
    for (auto& [serial, data] : InstanceBuffers) backend::ReleaseInstanceStorage(data);
    InstanceBuffers.clear();
    NextSerial = 1;
}

}  // namespace r3d
