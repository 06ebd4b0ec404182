// Depth-only programs for the shadow maps: a plain one for directional and
// spot maps, and a layered one that fills all six faces of a cube in one
// pass, sending each triangle only to the faces it can touch.
#include "shaders.h"

namespace r3d::shaders {

#define R3D_INSTANCE_INPUTS                       \
    "layout(location = 0) in vec3 aPosition;\n"   \
    "layout(location = 3) in vec3 iPosition;\n"   \
    "layout(location = 4) in vec4 iRotation;\n"   \
    "layout(location = 5) in vec3 iScale;\n"

const char* const DepthVertex = R3D_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
void main() {
    vec3 world = QuatRotate(iRotation, aPosition * iScale) + iPosition;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const DepthFragment = R"(
void main() {}
)";

const char* const CubeDepthVertex = R3D_INSTANCE_INPUTS R"(
void main() {
    gl_Position = vec4(QuatRotate(iRotation, aPosition * iScale) + iPosition, 1.0);
}
)";

const char* const CubeDepthGeometry = R"(
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;
uniform mat4 uFaceViewProj[6];
void main() {
    for (int face = 0; face < 6; face++) {
        vec4 c0 = uFaceViewProj[face] * gl_in[0].gl_Position;
        vec4 c1 = uFaceViewProj[face] * gl_in[1].gl_Position;
        vec4 c2 = uFaceViewProj[face] * gl_in[2].gl_Position;
        // Skip the face when all three corners lie outside one frustum plane.
        if (c0.x > c0.w && c1.x > c1.w && c2.x > c2.w) continue;
        if (c0.x < -c0.w && c1.x < -c1.w && c2.x < -c2.w) continue;
        if (c0.y > c0.w && c1.y > c1.w && c2.y > c2.w) continue;
        if (c0.y < -c0.w && c1.y < -c1.w && c2.y < -c2.w) continue;
        if (c0.z > c0.w && c1.z > c1.w && c2.z > c2.w) continue;
        if (c0.z < -c0.w && c1.z < -c1.w && c2.z < -c2.w) continue;
        gl_Layer = face; gl_Position = c0; EmitVertex();
        gl_Layer = face; gl_Position = c1; EmitVertex();
        gl_Layer = face; gl_Position = c2; EmitVertex();
        EndPrimitive();
    }
}
)";

}  // namespace r3d::shaders
