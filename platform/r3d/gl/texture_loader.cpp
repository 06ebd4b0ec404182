/*
 * Turns image files, encoded images in memory or raw RGBA pixels into mipmapped sRGB textures.
 * Both decoding functions ask stb_image for four channels and pass the result to
 * TextureFromPixels, which shrinks oversized images and uploads them. Failure to decode or resize
 * comes back as 0; otherwise the caller receives a new texture name that nothing here keeps.
 */
#include "texture_loader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <vector>

#include "notices.h"

namespace r3d {

namespace {

// Asked once and kept for the rest of the run, so a GL context must be current at the first call.
int MaxTextureSize() {
    static const int size = [] {
        GLint limit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
        return limit > 0 ? (int)limit : 2048;  // the least GL 3.3 promises
    }();
    return size;
}

}  // namespace

GLuint TextureFromPixels(const unsigned char* rgba, int width, int height, const std::string& name) {
    if (!rgba || width <= 0 || height <= 0) return 0;
    // Past the driver's limit the upload fails and the texture samples
    // black: scale it to fit, keeping its shape.
    const int limit = MaxTextureSize();
    // Lives outside the block below because rgba may point into it until the upload.
    std::vector<unsigned char> fitted;
    if (width > limit || height > limit) {
        double scale = (double)limit / std::max(width, height);
        // With a limit of 4096, 8192 x 2048 becomes 4096 x 1024; the lower bound of 1 keeps a very
        // thin image from rounding down to nothing.
        int w = std::clamp((int)(width * scale), 1, limit), h = std::clamp((int)(height * scale), 1, limit);
        fitted.resize((size_t)w * h * 4);
        // Averages in linear light, with channel 3 as alpha weighting the colours; the zero
        // strides mean tightly packed rows.
        if (!stbir_resize_uint8_srgb(rgba, width, height, 0, fitted.data(), w, h, 0, 4, 3, 0)) return 0;
        Say(name + " is " + std::to_string(width) + " x " + std::to_string(height) +
            " px, more than the driver's " + std::to_string(limit) + ": scaled down to " + std::to_string(w) +
            " x " + std::to_string(h));
        rgba = fitted.data();
        width = w;
        height = h;
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows go up top-first; the loader flips texture coordinates to match.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    // Built from level 0, so it has to follow the upload; the minifying filter needs the whole
    // chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

GLuint TextureFromFile(const std::string& path, const std::string& name) {
    int w = 0, h = 0, n = 0;
    // The 4 forces RGBA output whatever the file holds; n only receives the file's own channel
    // count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) return 0;
    GLuint tex = TextureFromPixels(pixels, w, h, name);
    stbi_image_free(pixels);
    return tex;
}

GLuint TextureFromMemory(const unsigned char* data, int size, const std::string& name) {
    if (!data || size <= 0) return 0;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    if (!pixels) return 0;
    GLuint tex = TextureFromPixels(pixels, w, h, name);
    // GL has taken its own copy by now, so the decoded pixels can go.
    stbi_image_free(pixels);
    return tex;
}

}  // namespace r3d
