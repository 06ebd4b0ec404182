/*
 * Packs the copies that can cast into a shadow view and draws them instanced. For each view the
 * order is BeginCasters, one or more gathers, UploadCasters, then DrawCasters. Gathers append to
 * Packed and return runs that index into it, so a run is good only until the next BeginCasters.
 * CasterSpheres gives a bounding sphere per copy in draw-list order, and `only` and `picked` use
 * that same index. Vertex counts and group times add up across views until reset or taken.
 */
#include "shadow_casters.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstring>
#include <utility>

namespace r3d {

namespace {

// One packed caster: position, rotation, scale (the colour is not needed).
struct Caster {
    Vector3 position;
    Vector4 rotation;
    Vector3 scale;
};
// Ten floats without padding: rotation starts at byte 12 and scale at byte 28.
static_assert(sizeof(Caster) == 40, "the attribute pointers assume 40-byte casters");

std::vector<Caster> Packed;
// Indices times copies, not distinct vertices: a 36-index mesh drawn 10 times adds 360.
long long Vertices = 0;
GLuint Buffer = 0;
size_t BufferBytes = 0;

std::vector<passes::GroupTime> Groups;
bool GroupsTimed = false;

// Walks the draws in the order CasterSpheres does. `s` advances for skipped copies as well, or
// later ones would be tested against the wrong sphere.
template <typename Visible>
CasterList Gather(Visible visible, const std::vector<unsigned char>* only, std::vector<int>* picked) {
    const std::vector<Vector4>& spheres = CasterSpheres();
    CasterList runs;
    size_t s = 0;
    for (const DrawCommand& cmd : Frame.draws) {
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        bool known = data && Models.count(cmd.model);
        // With 5 casters already packed and 3 of this draw accepted, the run is first 5, count 3.
        CasterRun run{cmd.model, (int)Packed.size(), 0};
        for (int i = 0; i < cmd.count; ++i, ++s) {
            // `known` comes first because the later tests read the instance buffer. `only`, when
            // given, needs an entry for every copy in the draw list.
            if (!known || (only && !(*only)[s]) || spheres[s].w <= 0.0f || !InstanceCastsShadow(*data, i) ||
                !visible(spheres[s]))
                continue;
            if (picked) picked->push_back((int)s);
            Caster c;
            InstanceTransform(*data, i, c.position, c.rotation, c.scale);
            Packed.push_back(c);
            ++run.count;
        }
        if (run.count > 0) runs.push_back(run);
    }
    return runs;
}

}  // namespace

// Worked out once and shared by the views until spheresReady is cleared.
const std::vector<Vector4>& CasterSpheres() {
    std::vector<Vector4>& spheres = Render.casterSpheres;
    if (Render.spheresReady) return spheres;
    spheres.clear();
    for (const DrawCommand& cmd : Frame.draws) {
        auto m = Models.find(cmd.model);
        const InstanceBufferData* data = FindInstanceBuffer(cmd.buffer);
        for (int i = 0; i < cmd.count; ++i) {
            if (m == Models.end() || !data) {
                // A zero radius holds the copy's place in the numbering and makes Gather pass over
                // it.
                spheres.push_back({0, 0, 0, 0});
                continue;
            }
            Vector3 pos, scale;
            Vector4 rot;
            InstanceTransform(*data, i, pos, rot, scale);
            // The largest absolute scale keeps the sphere around a stretched or mirrored model:
            // (1, -3, 2) triples the radius.
            float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            // Scale, rotate, then move, as the depth vertex shader does, so the sphere's centre
            // follows the drawn mesh.
            Vector3 local = Vector3Multiply(m->second.center, scale);
            Vector3 c = Vector3Add(Vector3RotateByQuaternion(local, QuaternionNormalize(rot)), pos);
            spheres.push_back({c.x, c.y, c.z, m->second.radius * s});
        }
    }
    Render.spheresReady = true;
    return spheres;
}

void BeginCasters() { Packed.clear(); }

// Planes from the matrix rows (left, right, bottom, top, near, far),
// normalised so a sphere's radius compares directly.
Frustum::Frustum(const Mat4& vp) {
    const float* m = vp.m;
    for (int p = 0; p < 6; ++p) {
        int row = p / 2;
        float sign = (p % 2 == 0) ? 1.0f : -1.0f;
        float len = 0.0f;
        for (int k = 0; k < 4; ++k) {
            // Matrices are stored by column, so m[k * 4 + 3] walks the w row. Plane 0 is w + x >=
            // 0 (left) and plane 1 is w - x >= 0 (right).
            planes[p][k] = m[k * 4 + 3] + sign * m[k * 4 + row];
            if (k < 3) len += planes[p][k] * planes[p][k];
        }
        // A plane with no direction becomes all zeros and then rejects no sphere with a radius of
        // zero or more.
        len = len > 0.0f ? 1.0f / std::sqrt(len) : 0.0f;
        for (float& v : planes[p]) v *= len;
    }
}

// Rejects only spheres wholly outside one plane. One near a corner may pass without touching the
// view, which costs a draw but loses no shadow.
bool Frustum::Meets(const Vector4& s) const {
    for (const auto& p : planes)
        if (p[0] * s.x + p[1] * s.y + p[2] * s.z + p[3] < -s.w) return false;
    return true;
}

CasterList GatherFrustum(const Mat4& vp, const std::vector<unsigned char>* only, std::vector<int>* picked) {
    const Frustum frustum(vp);
    return Gather([&](const Vector4& s) { return frustum.Meets(s); }, only, picked);
}

CasterList GatherCubeFace(Vector3 origin, float range, int face, const std::vector<unsigned char>* only,
                          std::vector<int>* picked) {
    // Faces run +x, -x, +y, -y, +z, -z, the order of GL's cube map faces: face 3 is axis 1 with
    // sign -1.
    int axis = face / 2;
    float sign = (face % 2 == 0) ? 1.0f : -1.0f;
    const float root2 = 1.41421356f;
    return Gather([&](const Vector4& s) {
        float d[3] = {s.x - origin.x, s.y - origin.y, s.z - origin.z};
        float along = sign * d[axis];
        if (along < -s.w) return false;
        // The distance to a side plane is (|d| - along) / root2, so a sphere touches it up to |d|
        // = along + radius * root2: along 2 and radius 1 reach 3.41.
        float reach = along + s.w * root2;  // the face's 45-degree side planes
        for (int k = 0; k < 3; ++k)
            if (k != axis && std::fabs(d[k]) > reach) return false;
        return d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= (range + s.w) * (range + s.w);
    }, only, picked);
}

void UploadCasters() {
    if (!Buffer) glGenBuffers(1, &Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    size_t bytes = Packed.size() * sizeof(Caster);
    // Orphan the old store: the previous map may still be reading it.
    if (bytes > BufferBytes) BufferBytes = std::max(bytes, BufferBytes * 2);
    // The store never shrinks, and growth at least doubles it: holding 4000 bytes and needing 4040
    // makes it 8000.
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)BufferBytes, nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)bytes, Packed.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Expects the depth program, its matrix and the target to be set by the caller. Leaves no vertex
// array bound and culling off.
void DrawCasters(const CasterList& runs) {
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    const bool timed = passes::TimingEnabled() && GroupsTimed;
    for (const CasterRun& run : runs) {
        auto m = Models.find(run.model);
        if (m == Models.end()) continue;
        auto start = std::chrono::steady_clock::now();
        long long before = Vertices;
        if (timed) glFinish();
        for (const Mesh& mesh : m->second.meshes) {
            // An open mesh is drawn from both sides, so a sheet facing away from the light still
            // casts.
            if (mesh.closed) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, Buffer);
            // A byte offset into Buffer, not an address: a run starting at caster 5 begins at byte
            // 200.
            const char* base = (const char*)(size_t)(run.first * sizeof(Caster));
            // These pointers are kept in the mesh's vertex array, which DrawRecorded binds too, so
            // each pass must set its own before drawing.
            glEnableVertexAttribArray(ATTR_INST_POSITION);
            glVertexAttribPointer(ATTR_INST_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Caster), base);
            glVertexAttribDivisor(ATTR_INST_POSITION, 1);
            glEnableVertexAttribArray(ATTR_INST_ROTATION);
            glVertexAttribPointer(ATTR_INST_ROTATION, 4, GL_FLOAT, GL_FALSE, sizeof(Caster),
                                  base + offsetof(Caster, rotation));
            glVertexAttribDivisor(ATTR_INST_ROTATION, 1);
            glEnableVertexAttribArray(ATTR_INST_SCALE);
            glVertexAttribPointer(ATTR_INST_SCALE, 3, GL_FLOAT, GL_FALSE, sizeof(Caster),
                                  base + offsetof(Caster, scale));
            glVertexAttribDivisor(ATTR_INST_SCALE, 1);
            // Depth needs neither, and an array left enabled would still point at another pass's
            // instance data.
            glDisableVertexAttribArray(ATTR_INST_COLOR);
            glDisableVertexAttribArray(ATTR_INST_EMISSION);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    run.count);
            Vertices += (long long)mesh.indexCount * run.count;
        }
        if (timed) {
            glFinish();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            auto g = std::find_if(Groups.begin(), Groups.end(),
                                  [&](const passes::GroupTime& t) { return t.model == run.model; });
            // One entry per model, so its further runs, in this view or later ones, add to the
            // same totals.
            if (g == Groups.end()) g = Groups.insert(Groups.end(), passes::GroupTime{run.model});
            g->ms += ms;
            g->vertices += Vertices - before;
            g->copies += run.count;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void passes::TimeCasterGroups(bool on) { GroupsTimed = on; }
bool passes::CasterGroupsTimed() { return GroupsTimed; }

// Hands the totals over and leaves the list empty for the next round.
std::vector<passes::GroupTime> TakeGroupTimes() { return std::exchange(Groups, {}); }

long long CasterVertices() { return Vertices; }
void ResetCasterVertices() { Vertices = 0; }

}  // namespace r3d
