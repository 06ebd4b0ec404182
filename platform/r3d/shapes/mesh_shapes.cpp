/*
 * Builds each solid as lists of vertices and triangle indices in a local Builder, then copies them
 * into a new aiMesh for the caller. Position, normal and texture coordinate share one index, so
 * faces that meet at a hard edge get vertices of their own. Box, Wedge and Quad place flat faces
 * directly, Cylinder and Cone lay out side columns and caps, and Sphere and Capsule only describe
 * rings, which Lathe turns into a surface. No state outlives a call.
 */
#include "mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace shapes {

namespace {

// Vertex grows pos, nrm and uv together, so one index fits all three; idx holds three entries for
// each triangle.
struct Builder {
    std::vector<aiVector3D> pos, nrm, uv;
    std::vector<unsigned> idx;

    // Returns the new vertex's index without looking for an equal one, so a repeated point stays
    // separate and can carry another normal.
    unsigned Vertex(aiVector3D p, aiVector3D n, float u, float v) {
        pos.push_back(p);
        nrm.push_back(n);
        uv.push_back({u, v, 0.0f});
        return (unsigned)pos.size() - 1;
    }
    void Tri(unsigned a, unsigned b, unsigned c) { idx.insert(idx.end(), {a, b, c}); }
    // Quad a-b-c-d counter-clockwise seen from the side `n` points to.
    void Quad(aiVector3D a, aiVector3D b, aiVector3D c, aiVector3D d, aiVector3D n) {
        unsigned i0 = Vertex(a, n, 0, 0), i1 = Vertex(b, n, 1, 0), i2 = Vertex(c, n, 1, 1),
                 i3 = Vertex(d, n, 0, 1);
        // Both triangles share the a-c diagonal and turn the same way as a-b-c-d, so they face the
        // same side.
        Tri(i0, i1, i2);
        Tri(i0, i2, i3);
    }
    // The arrays come from new[] because the aiMesh and aiFace destructors release them with
    // delete[]. The Builder is only read.
    aiMesh* Finish() const {
        aiMesh* m = new aiMesh();
        m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
        m->mNumVertices = (unsigned)pos.size();
        m->mVertices = new aiVector3D[pos.size()];
        m->mNormals = new aiVector3D[pos.size()];
        m->mTextureCoords[0] = new aiVector3D[pos.size()];
        // Assimp stores texture coordinates as 3D vectors; this marks the third component, 0 here,
        // as unused.
        m->mNumUVComponents[0] = 2;
        for (size_t i = 0; i < pos.size(); ++i) {
            m->mVertices[i] = pos[i];
            m->mNormals[i] = nrm[i];
            m->mTextureCoords[0][i] = uv[i];
        }
        m->mNumFaces = (unsigned)idx.size() / 3;
        m->mFaces = new aiFace[m->mNumFaces];
        for (unsigned f = 0; f < m->mNumFaces; ++f) {
            m->mFaces[f].mNumIndices = 3;
            m->mFaces[f].mIndices = new unsigned[3]{idx[f * 3], idx[f * 3 + 1], idx[f * 3 + 2]};
        }
        return m;
    }
};

}  // namespace

// Four vertices for each of six faces, 24 in all, keep the normals flat across the edges.
aiMesh* Box(float sx, float sy, float sz) {
    float x = sx * 0.5f, y = sy * 0.5f, z = sz * 0.5f;
    Builder b;
    b.Quad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
    b.Quad({x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
    b.Quad({x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});
    b.Quad({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
    b.Quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});
    b.Quad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
    return b.Finish();
}

// The side and the two caps share no vertices, since their normals differ at the rim. With 8
// segments that is 18 side vertices plus 10 for each cap, 38 in all, and 32 triangles. At least 3
// segments are needed to enclose a volume, and 0 would divide by zero.
aiMesh* Cylinder(float radius, float height, int segments) {
    Builder b;
    float h = height * 0.5f;
    const float step = 6.2831853f / (float)segments;
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the closing segment.
    for (int i = 0; i <= segments; ++i) {
        float a = step * (float)i;
        aiVector3D n(std::sin(a), 0.0f, std::cos(a));
        float u = (float)i / (float)segments;
        b.Vertex({n.x * radius, -h, n.z * radius}, n, u, 0.0f);
        b.Vertex({n.x * radius, h, n.z * radius}, n, u, 1.0f);
    }
    for (int i = 0; i < segments; ++i) {
        unsigned a = (unsigned)i * 2;
        // Column i has its bottom vertex at 2i and its top at 2i + 1, so segment 0 gives triangles
        // 0-2-3 and 0-3-1.
        b.Tri(a, a + 2, a + 3);
        b.Tri(a, a + 3, a + 1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        aiVector3D n(0.0f, cap ? 1.0f : -1.0f, 0.0f);
        unsigned centre = b.Vertex({0.0f, y, 0.0f}, n, 0.5f, 0.5f);
        unsigned first = (unsigned)b.pos.size();
        for (int i = 0; i <= segments; ++i) {
            float a = step * (float)i;
            b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                     0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
        }
        for (int i = 0; i < segments; ++i) {
            // Rising angles run counter-clockwise seen from above, so the bottom cap swaps its rim
            // vertices to face down.
            if (cap) b.Tri(centre, first + i, first + i + 1);
            else b.Tri(centre, first + i + 1, first + i);
        }
    }
    return b.Finish();
}

namespace {

// Rings of a round solid from top to bottom: ring k has its angle from the
// top (which gives its normal) and the height of the centre its points are
// pushed out from. Neighbouring rings are joined by quads; the triangles
// that would collapse into the two poles are left out.
struct Ring {
    // In radians: 0 is the top pole, half of pi the equator and pi the bottom pole.
    float phi;
    float centreY;
};

// Needs rings in order from top pole to bottom pole, as the first and last bands are treated as
// pole caps. `bottom` and `height` only scale v, which runs from 0 at the lowest point to 1 at the
// top; they do not move vertices.
aiMesh* Lathe(float radius, const std::vector<Ring>& rings, int slices, float bottom, float height) {
    Builder b;
    for (const Ring& ring : rings) {
        for (int i = 0; i <= slices; ++i) {
            float theta = 6.2831853f * (float)i / (float)slices;
            aiVector3D n(std::sin(ring.phi) * std::sin(theta), std::cos(ring.phi),
                         std::sin(ring.phi) * std::cos(theta));
            aiVector3D p = n * radius + aiVector3D(0.0f, ring.centreY, 0.0f);
            b.Vertex(p, n, (float)i / (float)slices, (p.y - bottom) / height);
        }
    }
    const int last = (int)rings.size() - 1;
    for (int s = 0; s < last; ++s)
        for (int i = 0; i < slices; ++i) {
            unsigned a = (unsigned)(s * (slices + 1) + i), c = a + (unsigned)slices + 1;
            // In the first band a and a + 1 are the same pole point, and in the last band c and c
            // + 1 are, so each of those bands keeps one triangle per slice.
            if (s != 0) b.Tri(a, c, a + 1);
            if (s != last - 1) b.Tri(a + 1, c, c + 1);
        }
    return b.Finish();
}

}  // namespace

aiMesh* Sphere(float radius, int slices, int stacks) {
    std::vector<Ring> rings;
    // Four stacks give rings at 0, 45, 90, 135 and 180 degrees, all pushed out from the origin.
    for (int s = 0; s <= stacks; ++s) rings.push_back({3.14159265f * (float)s / (float)stacks, 0.0f});
    return Lathe(radius, rings, slices, -radius, 2.0f * radius);
}

aiMesh* Capsule(float radius, float height, int slices, int capStacks) {
    // The equator is there twice, once for each end: the quads between the
    // two copies are the straight side, with the same outward normals.
    const float centre = std::max(height * 0.5f - radius, 0.0f);
    // With radius 0.5, height 2 and 2 cap stacks, three rings are centred at y = 0.5 and three at
    // -0.5, spanning -1 to 1. A height below twice the radius gives centre 0, and so a full
    // sphere.
    std::vector<Ring> rings;
    for (int s = 0; s <= capStacks; ++s) rings.push_back({1.5707963f * (float)s / (float)capStacks, centre});
    for (int s = 0; s <= capStacks; ++s)
        rings.push_back({1.5707963f * (1.0f + (float)s / (float)capStacks), -centre});
    return Lathe(radius, rings, slices, -centre - radius, 2.0f * (centre + radius));
}

aiMesh* Cone(float radius, float height, int segments) {
    Builder b;
    const float h = height * 0.5f;
    const float step = 6.2831853f / (float)segments;
    // The side's normal leans up by the slope; the apex gets one vertex per
    // segment, with the normal halfway round it, so the tip shades smoothly.
    const float len = std::sqrt(height * height + radius * radius);
    // Perpendicular to the side line, which falls by height while moving out by radius: radius 3
    // and height 4 give 0.8 outwards and 0.6 up.
    auto sideNormal = [&](float a) {
        return aiVector3D(std::sin(a) * height / len, radius / len, std::cos(a) * height / len);
    };
    for (int i = 0; i <= segments; ++i) {
        float a = step * (float)i;
        float u = (float)i / (float)segments;
        b.Vertex({std::sin(a) * radius, -h, std::cos(a) * radius}, sideNormal(a), u, 0.0f);
        b.Vertex({0.0f, h, 0.0f}, sideNormal(a + step * 0.5f), u, 1.0f);
    }
    for (int i = 0; i < segments; ++i) {
        unsigned a = (unsigned)i * 2;
        // Base vertex i, base vertex i + 1, then apex i, whose normal points midway between those
        // two.
        b.Tri(a, a + 2, a + 1);
    }
    aiVector3D down(0.0f, -1.0f, 0.0f);
    unsigned centre = b.Vertex({0.0f, -h, 0.0f}, down, 0.5f, 0.5f);
    unsigned first = (unsigned)b.pos.size();
    for (int i = 0; i <= segments; ++i) {
        float a = step * (float)i;
        b.Vertex({std::sin(a) * radius, -h, std::cos(a) * radius}, down, 0.5f + 0.5f * std::sin(a),
                 0.5f + 0.5f * std::cos(a));
    }
    for (int i = 0; i < segments; ++i) b.Tri(centre, first + i + 1, first + i);
    return b.Finish();
}

aiMesh* Wedge(float sx, float sy, float sz) {
    float x = sx * 0.5f, z = sz * 0.5f;
    Builder b;
    // At right angles to the ramp: sy = 3 and sz = 4 give (0, 0.8, -0.6).
    aiVector3D slope = aiVector3D(0.0f, sz, -sy).Normalize();
    b.Quad({x, 0, -z}, {-x, 0, -z}, {-x, sy, z}, {x, sy, z}, slope);
    b.Quad({-x, 0, z}, {x, 0, z}, {x, sy, z}, {-x, sy, z}, {0, 0, 1});
    b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, -1, 0});
    unsigned r0 = b.Vertex({x, 0, -z}, {1, 0, 0}, 0, 0), r1 = b.Vertex({x, 0, z}, {1, 0, 0}, 1, 0),
             r2 = b.Vertex({x, sy, z}, {1, 0, 0}, 1, 1);
    // r0, r1, r2 run clockwise seen from outside, so the last two are swapped; the left side does
    // the same.
    b.Tri(r0, r2, r1);
    unsigned l0 = b.Vertex({-x, 0, z}, {-1, 0, 0}, 0, 0),
             l1 = b.Vertex({-x, 0, -z}, {-1, 0, 0}, 1, 0),
             l2 = b.Vertex({-x, sy, z}, {-1, 0, 0}, 0, 1);
    b.Tri(l0, l2, l1);
    return b.Finish();
}

// The winding matches the upward normal when x0 < x1 and z0 < z1; reversing just one pair turns
// the front face down.
aiMesh* Quad(float x0, float z0, float x1, float z1) {
    Builder b;
    b.Quad({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {0, 1, 0});
    return b.Finish();
}

}  // namespace shapes
