// Colour packing in the 0xRRGGBBAA layout.
#include "raylib.h"

int ColorToInt(Color color) {
    // Widened to unsigned first, since shifting a promoted int left by 24 could reach the sign
    // bit. Opaque red packs to 0xFF0000FF, negative as an int.
    unsigned int packed = (static_cast<unsigned int>(color.r) << 24) |
                          (static_cast<unsigned int>(color.g) << 16) |
                          (static_cast<unsigned int>(color.b) << 8) | color.a;
    return static_cast<int>(packed);
}

// Undoes ColorToInt: 0x336699FF gives 51, 102, 153, 255.
Color GetColor(unsigned int hexValue) {
    return {static_cast<unsigned char>((hexValue >> 24) & 0xFF),
            static_cast<unsigned char>((hexValue >> 16) & 0xFF),
            static_cast<unsigned char>((hexValue >> 8) & 0xFF),
            static_cast<unsigned char>(hexValue & 0xFF)};
}
