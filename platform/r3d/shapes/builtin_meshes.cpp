#include "builtin_meshes.h"

#include "mesh_shapes.h"

namespace r3d {

namespace {

// Enough segments that a shape filling a third of the window shows no
// facets in its outline; a sphere is 1024 triangles.
constexpr int Segments = 32;

}  // namespace

aiMesh* BuiltInMesh(BuiltInShape shape) {
    switch (shape) {
        case BuiltInShape::Cube: return shapes::Box(1.0f, 1.0f, 1.0f);
        case BuiltInShape::Sphere: return shapes::Sphere(0.5f, Segments, Segments / 2);
        case BuiltInShape::Plane: return shapes::Quad(-0.5f, -0.5f, 0.5f, 0.5f);
        case BuiltInShape::Cylinder: return shapes::Cylinder(0.5f, 1.0f, Segments);
        case BuiltInShape::Capsule: return shapes::Capsule(0.25f, 1.0f, Segments, Segments / 4);
        case BuiltInShape::Cone: return shapes::Cone(0.5f, 1.0f, Segments);
        case BuiltInShape::None: break;
    }
    return nullptr;
}

}  // namespace r3d
