// The 2D batch: every shape, text glyph and image a frame draws over the
// scene goes into one vertex list and reaches GL in as few draw calls as
// possible. The list is flushed when it is full, when a ninth texture is
// needed, and before anything else draws over it (the FPS counter, a screen
// read, EndDrawing), so draws keep their call order.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

#include "raylib.h"

namespace rlcore {

struct Vertex2D {
    float x, y;  // window coordinates, origin top left
    float u, v;
    Color color;
    int slot;  // texture unit sampled, -1 for the colour alone
};

// Whether 2D drawing shows now: a window, between BeginDrawing and EndDrawing.
bool BatchOpen();
// Room for `count` more vertices (triangles, three each) drawn with
// `texture` (0: the vertex colour alone), their `slot` already set; null when
// nothing is drawn now. Valid until the next call.
Vertex2D* BatchReserve(GLuint texture, std::size_t count);
// One quad from its four corners in turn, as two triangles.
void BatchQuad(GLuint texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], Color color);
// Draws what the batch holds and empties it.
void FlushBatch();
// Releases the batch's GL objects (needs the context current).
void ShutdownBatch();

}  // namespace rlcore
