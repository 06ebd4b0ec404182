// The depth-only program every shadow map pass uses.
#include "shaders.h"

namespace r3d::shaders {

const char* const DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
uniform mat4 uViewProj;
void main() {
    vec3 world = QuatRotate(iRotation, aPosition * iScale) + iPosition;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const DepthFragment = R"(
void main() {}
)";

}  // namespace r3d::shaders
