// Screen images: the back buffer read into memory and written as a PNG.
#include <epoxy/gl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "AtomicFile.h"
#include "batch_2d.h"
#include "core_state.h"
#include "raylib.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

Image LoadImageFromScreen(void) {
    Image image{nullptr, 0, 0, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    if (!rlcore::State().window.ready) return image;
    const int width = GetRenderWidth(), height = GetRenderHeight();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    auto* pixels = static_cast<unsigned char*>(std::malloc(row * height));
    if (pixels == nullptr) return image;
    // The picture holds every 2D draw made so far.
    rlcore::FlushBatch();
    // Whatever framebuffer the last pass left bound, the picture is the
    // window's own back buffer.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    // What the window shows is opaque, whatever alpha the passes left.
    for (std::size_t i = 3; i < row * height; i += 4) pixels[i] = 255;
    // GL's rows run bottom to top.
    unsigned char* swap = static_cast<unsigned char*>(std::malloc(row));
    if (swap != nullptr) {
        for (int y = 0; y < height / 2; ++y) {
            unsigned char* top = pixels + row * y;
            unsigned char* bottom = pixels + row * (height - 1 - y);
            std::memcpy(swap, top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap, row);
        }
        std::free(swap);
    }
    image.data = pixels;
    image.width = width;
    image.height = height;
    return image;
}

bool ExportImage(Image image, const char* fileName) {
    if (image.data == nullptr || fileName == nullptr || image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        errno = EINVAL;
        return false;
    }
    std::string_view name(fileName);
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png") {
        errno = EINVAL;
        return false;
    }
    // The encoder's own file writing ignores write errors: a full disk would
    // leave a PNG cut short under the final name.
    Os::AtomicFile file(fileName);
    auto append = [](void* context, void* data, int size) {
        static_cast<Os::AtomicFile*>(context)->Write(data, static_cast<std::size_t>(size));
    };
    const bool encoded =
        stbi_write_png_to_func(append, &file, image.width, image.height, 4, image.data, image.width * 4) != 0;
    if (encoded && file.Commit()) return true;
    errno = file.Error() != 0 ? file.Error() : ENOMEM;
    return false;
}

void UnloadImage(Image image) { std::free(image.data); }
