// Images from PNG or JPEG files: in memory, or as GL textures drawn through
// the 2D batch.
#include <epoxy/gl.h>

#include <cmath>

#include "batch_2d.h"
#include "core_state.h"
#include "raylib.h"

// The renderer keeps its own copy of stb_image; this one stays private to
// the file, so the two never clash at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

// Decodes PNG or JPEG files into four 8-bit channels per pixel, whatever the file holds, and
// either hands the pixels to the caller or uploads them as a GL texture. Failure shows in the
// result: null data for an image, id 0 for a texture. Only the texture path needs a ready window.
// Drawing funnels through DrawTexturePro, which turns a source and a destination rectangle into
// one quad for the batch.
Image LoadImage(const char* fileName) {
    Image image{nullptr, 0, 0, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    if (fileName == nullptr) return image;
    int width = 0, height = 0, channels = 0;
    // stb allocates with malloc, which UnloadImage's free matches.
    image.data = stbi_load(fileName, &width, &height, &channels, 4);
    if (image.data == nullptr) return image;
    image.width = width;
    image.height = height;
    return image;
}

Texture2D LoadTexture(const char* fileName) {
    Texture2D texture{0, 0, 0, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    if (fileName == nullptr || !rlcore::State().window.ready) return texture;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(fileName, &width, &height, &channels, 4);
    if (pixels == nullptr) return texture;

    // The binding and unpack alignment are shared GL state, so both are saved here and put back
    // after the upload.
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are packed at width * 4 bytes. Under an alignment of 8, a 3-pixel row of 12 bytes would
    // be read as 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    stbi_image_free(pixels);

    texture.id = id;
    texture.width = width;
    texture.height = height;
    return texture;
}

bool IsTextureValid(Texture2D texture) { return texture.id != 0 && texture.width > 0 && texture.height > 0; }

void UnloadTexture(Texture2D texture) {
    if (texture.id == 0 || !rlcore::State().window.ready) return;
    // A draw still waiting in the batch may sample it.
    rlcore::FlushBatch();
    glDeleteTextures(1, &texture.id);
}

void DrawTexture(Texture2D texture, int posX, int posY, Color tint) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    DrawTexturePro(texture, Rectangle{0, 0, w, h},
                   Rectangle{static_cast<float>(posX), static_cast<float>(posY), w, h}, Vector2{0, 0}, 0.0f,
                   tint);
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint) {
    // The negated comparisons also reject NaN sizes.
    if (!IsTextureValid(texture) || !(dest.width > 0.0f) || !(dest.height > 0.0f)) return;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // Texels become 0..1 coordinates: in a 64-wide texture, x 16 and width 32 give u 0.25 to 0.75.
    // A negative width puts u1 below u0, which mirrors the picture.
    const float u0 = source.x / tw, v0 = source.y / th;
    const float u1 = (source.x + source.width) / tw, v1 = (source.y + source.height) / th;
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Corners relative to the origin, turned, then placed at dest's corner.
    const Vector2 local[4] = {{-origin.x, -origin.y},
                              {dest.width - origin.x, -origin.y},
                              {dest.width - origin.x, dest.height - origin.y},
                              {-origin.x, dest.height - origin.y}};
    // Degrees to radians. With y running down, positive angles turn clockwise: at 90, local (10,
    // 0) lands at dest + (0, 10).
    const float radians = rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {dest.x + local[i].x * c - local[i].y * s, dest.y + local[i].x * s + local[i].y * c};
    rlcore::BatchQuad(texture.id, corners, uv, tint);
}
