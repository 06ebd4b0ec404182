// Base-colour textures: decoding (stb_image) and upload as sRGB mipmapped
// GL textures. Each returns 0 when the image cannot be decoded.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace r3d {

GLuint TextureFromFile(const std::string& path);
GLuint TextureFromMemory(const unsigned char* data, int size);
// Tightly packed 8-bit RGBA rows, first row at the top of the image.
GLuint TextureFromPixels(const unsigned char* rgba, int width, int height);

}  // namespace r3d
