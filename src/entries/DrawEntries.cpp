// 2D drawing over the scene, fonts and images from the asset directory, and
// the window's size and FPS counter: entries beside the 95, for modules that
// ask for them. Draws forward to the raylib-compatible layer, which batches
// them; only draws made during tick show (Overlay::Drawable says why not).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Entries.h"
#include "Overlay.h"
#include "Params.h"

// The handlers share their names with the layer's functions: every call to
// the layer is qualified with :: so it does not find the handler instead.
namespace World::Entries {

namespace {

Color ColorArg(const Params& params, std::size_t i) { return GetColor(static_cast<unsigned>(Arg<int>(params, i))); }

Rectangle RectangleArg(const Params& params, std::size_t i) {
    const std::vector<float>& v = FloatsArg(params, i, 4);
    return Rectangle{v[0], v[1], v[2], v[3]};
}

// The font an optional position names: the default one when it is absent.
Font FontArg(const Params& params, std::size_t i) {
    return Overlay::FontNamed(params.size() > i ? Arg<std::string>(params, i) : std::string());
}

// A window coordinate from a float: whole pixels, NaN at 0, and far outside
// any window at most, so no conversion overflows.
int Pixel(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

// Why a file could not be used: the usual cause first.
std::string Cause(const std::string& path, const char* what) {
    return FileExists(path.c_str()) ? fmt::format("not a {} it can read", what) : "no such file";
}

}  // namespace

void DrawText(Params params) {
    // Every argument is read before anything is drawn, so a bad one draws nothing.
    std::string text = Arg<std::string>(params, 0);
    Vector2 position = Vector2Arg(params, 1);
    float size = Arg<float>(params, 2);
    Color color = ColorArg(params, 3);
    Font font = FontArg(params, 4);
    if (Overlay::Drawable("Draw.Text")) ::DrawTextEx(font, text.c_str(), position, size, 0.0f, color);
}

std::any DrawMeasureText(Params params) {
    std::string text = Arg<std::string>(params, 0);
    float size = Arg<float>(params, 1);
    return FromVector2(::MeasureTextEx(FontArg(params, 2), text.c_str(), size, 0.0f));
}

void DrawRectangle(Params params) {
    Rectangle rectangle = RectangleArg(params, 0);
    Color color = ColorArg(params, 1);
    if (Overlay::Drawable("Draw.Rectangle")) ::DrawRectangleRec(rectangle, color);
}

void DrawRectangleLines(Params params) {
    Rectangle rectangle = RectangleArg(params, 0);
    float thickness = Arg<float>(params, 1);
    Color color = ColorArg(params, 2);
    if (Overlay::Drawable("Draw.RectangleLines")) ::DrawRectangleLinesEx(rectangle, thickness, color);
}

void DrawLine(Params params) {
    Vector2 from = Vector2Arg(params, 0);
    Vector2 to = Vector2Arg(params, 1);
    float thickness = Arg<float>(params, 2);
    Color color = ColorArg(params, 3);
    if (Overlay::Drawable("Draw.Line")) ::DrawLineEx(from, to, thickness, color);
}

void DrawCircle(Params params) {
    Vector2 centre = Vector2Arg(params, 0);
    float radius = Arg<float>(params, 1);
    Color color = ColorArg(params, 2);
    if (Overlay::Drawable("Draw.Circle")) ::DrawCircleV(centre, radius, color);
}

void DrawImage(Params params) {
    std::string name = Arg<std::string>(params, 0);
    Rectangle dest = RectangleArg(params, 1);
    Color tint = ColorArg(params, 2);
    if (!Overlay::Drawable("Draw.Image")) return;
    auto image = Overlay::Images.find(name);
    if (image == Overlay::Images.end()) {
        Overlay::ReportOnce(fmt::format("Draw.Image: no image named \"{}\" (load it with Image.Load first)", name));
        return;
    }
    const Texture2D& texture = image->second;
    Rectangle source{0.0f, 0.0f, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    ::DrawTexturePro(texture, source, dest, Vector2{0.0f, 0.0f}, 0.0f, tint);
}

// A file that cannot be used is reported, naming the entry and the file, and
// the game goes on, as with a model file: text falls back to the default
// font, an image that is not there draws nothing.
void FontLoad(Params params) {
    std::string name = Arg<std::string>(params, 0);
    std::string path = Arg<std::string>(params, 1);
    Font font = ::LoadFont(path.c_str());
    if (!IsFontValid(font)) {
        Overlay::ReportOnce(fmt::format("Font.Load: could not load \"{}\" as font \"{}\": {}; text in it "
                                        "draws with the default font",
                                        path, name, Cause(path, "TrueType or OpenType font")));
        return;
    }
    auto [slot, inserted] = Overlay::Fonts.try_emplace(name, font);
    if (!inserted) {
        ::UnloadFont(slot->second);
        slot->second = font;
    }
}

void ImageLoad(Params params) {
    std::string name = Arg<std::string>(params, 0);
    std::string path = Arg<std::string>(params, 1);
    Texture2D texture = ::LoadTexture(path.c_str());
    if (!IsTextureValid(texture)) {
        Overlay::ReportOnce(fmt::format("Image.Load: could not load \"{}\" as image \"{}\": {}", path, name,
                                        IsWindowReady() ? Cause(path, "PNG or JPEG image") : "no window"));
        return;
    }
    auto [slot, inserted] = Overlay::Images.try_emplace(name, texture);
    if (!inserted) {
        ::UnloadTexture(slot->second);
        slot->second = texture;
    }
}

std::any ScreenSize(Params) {
    return std::vector<float>{static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight())};
}

void ScreenSetFPSCounter(Params params) {
    bool shown = Arg<bool>(params, 0);
    Vector2 position = Vector2Arg(params, 1);
    Overlay::FPSCounterShown = shown;
    Overlay::FPSCounterX = Pixel(position.x);
    Overlay::FPSCounterY = Pixel(position.y);
}

}  // namespace World::Entries
