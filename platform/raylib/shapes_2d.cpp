// Filled and outlined rectangles, thick lines and circles, into the 2D batch.
#include <algorithm>
#include <cmath>

#include "batch_2d.h"
#include "raylib.h"

namespace {

// Texture coordinates for quads drawn with texture 0, where no image is sampled.
constexpr Vector2 NoUV[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};

void Quad(float x, float y, float width, float height, Color color) {
    // The negated tests also reject NaN, which a plain width <= 0 would let through.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    // The corners run round the edge from the top left, since y grows downwards; the coordinates
    // passed beside them must follow the same order.
    const Vector2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    rlcore::BatchQuad(0, corners, NoUV, color);
}

}  // namespace

void DrawRectangle(int posX, int posY, int width, int height, Color color) {
    // Converting before the call makes Quad add position and size as floats, so large values
    // cannot overflow an int.
    Quad(static_cast<float>(posX), static_cast<float>(posY), static_cast<float>(width),
         static_cast<float>(height), color);
}

void DrawRectangleRec(Rectangle rec, Color color) { Quad(rec.x, rec.y, rec.width, rec.height, color); }

void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color) {
    if (!(lineThick > 0.0f) || !(rec.width > 0.0f) || !(rec.height > 0.0f)) return;
    // Once the borders meet there is no hole left. A 10 by 6 rectangle with lineThick 3 gives 6 >=
    // 6 and is filled whole; past this test the side strips have a positive height.
    if (lineThick * 2.0f >= std::min(rec.width, rec.height)) return DrawRectangleRec(rec, color);
    const float t = lineThick;
    // Top and bottom span the width, the sides fit between them: no corner
    // is covered twice, so a translucent outline stays even.
    Quad(rec.x, rec.y, rec.width, t, color);
    Quad(rec.x, rec.y + rec.height - t, rec.width, t, color);
    // For a height of 50 and t of 5, the sides start 5 down and are 40 tall, ending where the
    // bottom strip begins.
    Quad(rec.x, rec.y + t, t, rec.height - 2.0f * t, color);
    Quad(rec.x + rec.width - t, rec.y + t, t, rec.height - 2.0f * t, color);
}

void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color) {
    const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The length is a divisor below, so a line whose ends coincide draws nothing. The finite test
    // also stops coordinates whose squares overflow.
    if (!(thick > 0.0f) || !(length > 0.0f) || !std::isfinite(length)) return;
    // Half the thickness to each side of the line.
    const float nx = -dy / length * thick * 0.5f, ny = dx / length * thick * 0.5f;
    // Down one side and back along the other. From (0,0) to (10,0) with thick 4, the offset is
    // (0,2), giving y values of 2, 2, -2, -2.
    const Vector2 corners[4] = {{startPos.x + nx, startPos.y + ny},
                                {endPos.x + nx, endPos.y + ny},
                                {endPos.x - nx, endPos.y - ny},
                                {startPos.x - nx, startPos.y - ny}};
    rlcore::BatchQuad(0, corners, NoUV, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color) {
    DrawCircleV(Vector2{static_cast<float>(centerX), static_cast<float>(centerY)}, radius, color);
}

void DrawCircleV(Vector2 center, float radius, Color color) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    // Segments about 4 px long keep the rim round at any size, within bounds.
    const int segments = static_cast<int>(std::clamp(radius * 1.5f, 16.0f, 256.0f));
    // Each segment is a separate triangle of three vertices. Radius 10 gives 15, raised to 16
    // segments and 48 vertices; radius 100 gives 150 and 450.
    rlcore::Vertex2D* out = rlcore::BatchReserve(0, static_cast<std::size_t>(segments) * 3);
    if (out == nullptr) return;
    const float step = 2.0f * 3.14159265358979f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        // Both angles come from the index, not a running sum, so one segment's end equals the next
        // one's start exactly and no gap opens between them.
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vector2 points[3] = {center,
                                   {center.x + std::cos(a0) * radius, center.y + std::sin(a0) * radius},
                                   {center.x + std::cos(a1) * radius, center.y + std::sin(a1) * radius}};
        for (int k = 0; k < 3; ++k) {
            rlcore::Vertex2D& v = out[i * 3 + k];
            v.x = points[k].x;
            v.y = points[k].y;
            v.u = v.v = 0.0f;
            v.color = color;
        }
    }
}
