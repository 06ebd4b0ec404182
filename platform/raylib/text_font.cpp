// Fonts through FreeType: glyphs rasterised on first use at the size they are
// drawn at, kept in atlas pages per font and size (one-channel textures read
// as white with the coverage as alpha), drawn as quads through the 2D batch.
#include <epoxy/gl.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "batch_2d.h"
#include "core_state.h"
#include "raylib.h"

#ifndef VOSTREL_DEFAULT_FONT
#define VOSTREL_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {

// Larger sizes draw at this one: a glyph must fit an atlas page.
constexpr int MaxPixelSize = 512;
constexpr int MaxPageSize = 2048;
constexpr int Padding = 1;  // empty texels round each glyph, against bleeding
constexpr int Replacement = 0xFFFD;

struct AtlasPage {
    GLuint texture = 0;
    int size = 0;
    int penX = Padding, penY = Padding, rowHeight = 0;
};

struct Glyph {
    float advance = 0.0f;
    int left = 0, top = 0, width = 0, height = 0;
    bool placed = false;  // in an atlas page (needs a window), or known to have no pixels
    GLuint texture = 0;   // 0: nothing to draw
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// One face at one pixel size.
struct SizedFace {
    int pixelSize = 0;
    float ascender = 0.0f;
    float lineHeight = 0.0f;
    std::vector<AtlasPage> pages;
    std::unordered_map<int, Glyph> glyphs;
};

struct Face {
    FT_Face face = nullptr;
    std::unordered_map<int, SizedFace> sizes;
};

FT_Library Library = nullptr;
// Indexed by Font::id - 1; an unloaded font leaves a null.
std::vector<std::unique_ptr<Face>> Faces;
Font DefaultFont{0, 0};
bool DefaultTried = false;

Face* FaceOf(Font font) {
    if (font.id <= 0 || static_cast<std::size_t>(font.id) > Faces.size()) return nullptr;
    return Faces[static_cast<std::size_t>(font.id) - 1].get();
}

// The pixel size a requested size draws at; 0 for nothing drawn.
int PixelSize(float fontSize) {
    if (!(fontSize >= 0.5f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(fontSize, static_cast<float>(MaxPixelSize))));
}

void ReleasePages(SizedFace& sized) {
    for (AtlasPage& page : sized.pages)
        if (page.texture) glDeleteTextures(1, &page.texture);
    sized.pages.clear();
    for (auto& [codepoint, glyph] : sized.glyphs) glyph.placed = false;
}

SizedFace& Sized(Face& face, int pixelSize) {
    auto found = face.sizes.find(pixelSize);
    if (found != face.sizes.end()) return found->second;
    SizedFace& sized = face.sizes[pixelSize];
    sized.pixelSize = pixelSize;
    FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize));
    sized.ascender = static_cast<float>(face.face->size->metrics.ascender) / 64.0f;
    sized.lineHeight = static_cast<float>(face.face->size->metrics.height) / 64.0f;
    return sized;
}

// A new page, sized for the pixel size (a few dozen glyphs a row).
AtlasPage& NewPage(SizedFace& sized) {
    AtlasPage page;
    page.size = 256;
    while (page.size < sized.pixelSize * 8 && page.size < MaxPageSize) page.size *= 2;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    std::vector<unsigned char> zeros(static_cast<std::size_t>(page.size) * page.size, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in the red channel reads as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    sized.pages.push_back(page);
    return sized.pages.back();
}

// Copies the glyph's bitmap (FreeType's slot) into a page with room for it.
void Place(SizedFace& sized, Glyph& glyph, const FT_Bitmap& bitmap) {
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A glyph without pixels (a space), or one no page can hold, is done
    // too: drawn as nothing, never rasterised again.
    if (w == 0 || h == 0 || w + 2 * Padding > MaxPageSize || h + 2 * Padding > MaxPageSize) {
        glyph.placed = true;
        glyph.texture = 0;
        return;
    }
    AtlasPage* page = sized.pages.empty() ? nullptr : &sized.pages.back();
    if (page != nullptr && page->penX + w + Padding > page->size) {
        page->penX = Padding;
        page->penY += page->rowHeight + Padding;
        page->rowHeight = 0;
    }
    if (page == nullptr || page->penY + h + Padding > page->size || w + 2 * Padding > page->size) {
        page = &NewPage(sized);
    }
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page->penX, page->penY, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    const float size = static_cast<float>(page->size);
    glyph.texture = page->texture;
    glyph.u0 = static_cast<float>(page->penX) / size;
    glyph.v0 = static_cast<float>(page->penY) / size;
    glyph.u1 = static_cast<float>(page->penX + w) / size;
    glyph.v1 = static_cast<float>(page->penY + h) / size;
    glyph.placed = true;
    page->penX += w + Padding;
    page->rowHeight = std::max(page->rowHeight, h);
}

// The glyph of `codepoint`, rasterised on first use; placed in an atlas when
// `draw` asks and a window is there to hold it.
const Glyph& GlyphOf(Face& face, SizedFace& sized, int codepoint, bool draw) {
    auto found = sized.glyphs.find(codepoint);
    if (found != sized.glyphs.end() && (found->second.placed || !draw)) return found->second;
    Glyph& glyph = sized.glyphs[codepoint];
    FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(sized.pixelSize));
    // A character the face lacks is its glyph 0, the face's own box.
    if (FT_Load_Char(face.face, static_cast<FT_ULong>(codepoint), FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face.face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    if (draw && rlcore::State().window.ready) Place(sized, glyph, slot->bitmap);
    return glyph;
}

// Walks the text as DrawTextEx lays it out, calling `each(glyph, x, baseline)`
// for every character; returns the measured box.
template <class Each>
Vector2 Layout(Face& face, SizedFace& sized, const char* text, Vector2 position, float spacing, bool draw,
               Each each) {
    float x = position.x, baseline = position.y + sized.ascender;
    float widest = 0.0f, lineWidth = 0.0f;
    int lines = 1;
    bool lineStarted = false;
    for (const char* at = text; *at != '\0';) {
        int length = 0;
        int codepoint = GetCodepointNext(at, &length);
        at += length;
        if (codepoint == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            lineStarted = false;
            x = position.x;
            baseline += sized.lineHeight;
            ++lines;
            continue;
        }
        if (lineStarted) {
            x += spacing;
            lineWidth += spacing;
        }
        const Glyph& glyph = GlyphOf(face, sized, codepoint, draw);
        each(glyph, x, baseline);
        x += glyph.advance;
        lineWidth += glyph.advance;
        lineStarted = true;
    }
    widest = std::max(widest, lineWidth);
    return Vector2{widest, sized.lineHeight * static_cast<float>(lines)};
}

}  // namespace

namespace rlcore {

void ShutdownFonts() {
    for (auto& face : Faces)
        if (face)
            for (auto& [size, sized] : face->sizes) ReleasePages(sized);
}

}  // namespace rlcore

int GetCodepointNext(const char* text, int* codepointSize) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    *codepointSize = 0;
    if (s == nullptr || s[0] == 0) return 0;
    *codepointSize = 1;
    if (s[0] < 0x80) return s[0];
    int length = 0, codepoint = 0, least = 0;
    if ((s[0] & 0xE0) == 0xC0) length = 2, codepoint = s[0] & 0x1F, least = 0x80;
    else if ((s[0] & 0xF0) == 0xE0) length = 3, codepoint = s[0] & 0x0F, least = 0x800;
    else if ((s[0] & 0xF8) == 0xF0) length = 4, codepoint = s[0] & 0x07, least = 0x10000;
    else return Replacement;  // a continuation byte or 0xF8..0xFF
    for (int i = 1; i < length; ++i) {
        // A cut sequence ends at the byte that breaks it (NUL included).
        if ((s[i] & 0xC0) != 0x80) return Replacement;
        codepoint = (codepoint << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are invalid.
    if (codepoint < least || (codepoint >= 0xD800 && codepoint <= 0xDFFF) || codepoint > 0x10FFFF)
        return Replacement;
    *codepointSize = length;
    return codepoint;
}

Font LoadFontEx(const char* fileName, int fontSize, int* /*codepoints*/, int /*codepointCount*/) {
    Font font{fontSize > 0 ? fontSize : 32, 0};
    if (fileName == nullptr) return font;
    if (Library == nullptr && FT_Init_FreeType(&Library) != 0) return font;
    FT_Face face = nullptr;
    if (FT_New_Face(Library, fileName, 0, &face) != 0) return font;
    // Only scalable faces: a bitmap-only face has no size of our choosing.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return font;
    }
    auto loaded = std::make_unique<Face>();
    loaded->face = face;
    Faces.push_back(std::move(loaded));
    font.id = static_cast<int>(Faces.size());
    return font;
}

Font LoadFont(const char* fileName) { return LoadFontEx(fileName, 32, nullptr, 0); }

Font GetFontDefault(void) {
    if (!DefaultTried) {
        DefaultTried = true;
        DefaultFont = LoadFont(VOSTREL_DEFAULT_FONT);
    }
    return DefaultFont;
}

bool IsFontValid(Font font) { return FaceOf(font) != nullptr; }

void UnloadFont(Font font) {
    Face* face = FaceOf(font);
    if (face == nullptr || font.id == DefaultFont.id) return;
    if (rlcore::State().window.ready) {
        rlcore::FlushBatch();
        for (auto& [size, sized] : face->sizes) ReleasePages(sized);
    }
    FT_Done_Face(face->face);
    Faces[static_cast<std::size_t>(font.id) - 1].reset();
}

void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint) {
    Face* face = FaceOf(font);
    const int pixelSize = PixelSize(fontSize);
    if (face == nullptr || text == nullptr || pixelSize == 0 || !rlcore::BatchOpen()) return;
    SizedFace& sized = Sized(*face, pixelSize);
    Layout(*face, sized, text, position, spacing, true, [&](const Glyph& glyph, float x, float baseline) {
        if (glyph.texture == 0) return;
        // Whole pixels: a glyph rasterised for the pixel grid stays crisp.
        const float left = std::round(x) + static_cast<float>(glyph.left);
        const float top = std::round(baseline) - static_cast<float>(glyph.top);
        const float w = static_cast<float>(glyph.width), h = static_cast<float>(glyph.height);
        const Vector2 corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
        const Vector2 uv[4] = {{glyph.u0, glyph.v0}, {glyph.u1, glyph.v0}, {glyph.u1, glyph.v1}, {glyph.u0, glyph.v1}};
        rlcore::BatchQuad(glyph.texture, corners, uv, tint);
    });
}

Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing) {
    Face* face = FaceOf(font);
    const int pixelSize = PixelSize(fontSize);
    if (face == nullptr || text == nullptr || pixelSize == 0) return Vector2{0.0f, 0.0f};
    SizedFace& sized = Sized(*face, pixelSize);
    return Layout(*face, sized, text, Vector2{0.0f, 0.0f}, spacing, false, [](const Glyph&, float, float) {});
}
