// Base-colour textures: decoding (stb_image) and upload as sRGB mipmapped
// GL textures. Each returns 0 when the image cannot be decoded. An image
// larger than the driver takes is scaled down to fit, with one line on
// standard error naming it by `name` (e.g. model "m.obj": texture "t.png").
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace r3d {

GLuint TextureFromFile(const std::string& path, const std::string& name);
GLuint TextureFromMemory(const unsigned char* data, int size, const std::string& name);
// Tightly packed 8-bit RGBA rows, first row at the top of the image.
GLuint TextureFromPixels(const unsigned char* rgba, int width, int height, const std::string& name);

}  // namespace r3d
