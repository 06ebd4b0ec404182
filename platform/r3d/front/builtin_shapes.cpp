/*
 * Matches a model path against a fixed table of names, so the loader can tell a generated shape
 * from a file.
 */
#include "builtin_shapes.h"

#include <utility>

namespace r3d {

namespace {

const std::pair<const char*, BuiltInShape> Names[] = {
    {"shape:cube", BuiltInShape::Cube},         {"shape:sphere", BuiltInShape::Sphere},
    {"shape:plane", BuiltInShape::Plane},       {"shape:cylinder", BuiltInShape::Cylinder},
    {"shape:capsule", BuiltInShape::Capsule},   {"shape:cone", BuiltInShape::Cone},
};

}  // namespace

BuiltInShape BuiltInShapeOf(const std::string& path) {
    // Compares text exactly: "shape:Cube" or "shape:cube.obj" gives None.
    for (const auto& [name, shape] : Names)
        if (path == name) return shape;
    return BuiltInShape::None;
}

}  // namespace r3d
