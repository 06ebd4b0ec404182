// Placeholder until the scene lands: registers nothing, draws nothing.
#include "World.h"

namespace World {
void Initialize() {}
namespace Buffers {
void Draw() {}
}  // namespace Buffers
}  // namespace World
