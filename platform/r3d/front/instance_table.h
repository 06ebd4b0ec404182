// Instance buffers: the staging arrays the caller maps and writes, one per
// attribute the buffer holds, and what the back end has taken from them.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "r3d.h"

namespace r3d {

// Position, rotation, scale, colour, then the optional emission and
// shadow casting: attribute a is flag bit a.
constexpr int InstanceAttributes = 6;
// The four every buffer is made with; their names are the caller's
// R3D_InstanceBuffer::buffers[0..3].
constexpr int CoreAttributes = 4;
constexpr int EmissionAttribute = 4;
constexpr int CastShadowAttribute = 5;
inline constexpr std::size_t AttributeSize[InstanceAttributes] = {
    sizeof(Vector3), sizeof(Quaternion), sizeof(Vector3), sizeof(Color), sizeof(Vector4), 1};

struct InstanceBufferData {
    int capacity = 0;
    unsigned int flags = 0;  // the attributes held
    // `capacity` elements of each held attribute; empty for the others.
    std::vector<unsigned char> staging[InstanceAttributes];
    // The back end's names for its copies of the held attributes (0 where it
    // keeps none); the caller sees the core ones as R3D_InstanceBuffer::buffers[0..3].
    unsigned int handles[InstanceAttributes] = {};
    // Leading elements the back end's copy matches. R3D_UnmapInstances
    // resets it to 0 for the attributes it commits; the back end raises it
    // as it copies.
    int inSync[InstanceAttributes] = {};

    bool Holds(int attribute) const { return (flags >> attribute) & 1u; }
};

// Serial (R3D_InstanceBuffer::buffers[4], never reused) -> buffer.
extern std::map<unsigned int, InstanceBufferData> InstanceBuffers;

// The live buffer a copy of R3D_InstanceBuffer names, or null.
InstanceBufferData* FindInstanceBuffer(const R3D_InstanceBuffer& buffer);
InstanceBufferData* FindInstanceBuffer(unsigned int serial);

R3D_InstanceBuffer LoadInstanceBuffer(int capacity, int flags);
void UnloadInstanceBuffer(const R3D_InstanceBuffer& buffer);
void* MapInstances(const R3D_InstanceBuffer& buffer, int flag);
void UnmapInstances(const R3D_InstanceBuffer& buffer, int flags);

// Element i's emission (sRGB colour in x, y, z, strength in w) and whether
// it casts shadows, as staged; no emission and casting where the buffer
// lacks the attribute.
Vector4 InstanceEmission(const InstanceBufferData& data, int i);
bool InstanceCastsShadow(const InstanceBufferData& data, int i);

// Element i's transform as staged; attributes the buffer lacks read as
// position 0, no rotation, scale 1.
void InstanceTransform(const InstanceBufferData& data, int i, Vector3& position,
                       Quaternion& rotation, Vector3& scale);

// Unloads every buffer and restarts the serials (ResetFrontEnd).
void ForgetInstanceBuffers();

}  // namespace r3d
