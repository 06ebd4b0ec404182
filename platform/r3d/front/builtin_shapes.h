// Models the renderer makes itself instead of reading a file: a name with
// the prefix "shape:" that names one of them loads the generated mesh, and
// no file is looked at. Every shape fits the box from -0.5 to 0.5 on each
// axis, centred on the origin, with outward normals and texture
// coordinates. A name with the prefix that is no shape is an ordinary path
// (a missing one gives the missing file's warning).
#pragma once

#include <string>

namespace r3d {

enum class BuiltInShape {
    None,
    Cube,      // 1 x 1 x 1
    Sphere,    // diameter 1
    Plane,     // 1 x 1 on y = 0, facing +y, one-sided
    Cylinder,  // diameter 1, height 1, axis y
    Capsule,   // diameter 0.5, height 1 from end to end, axis y
    Cone,      // base diameter 1 at y = -0.5, apex at y = 0.5
};

// The shape `path` names, or None.
BuiltInShape BuiltInShapeOf(const std::string& path);

}  // namespace r3d
