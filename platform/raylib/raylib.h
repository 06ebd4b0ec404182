// Window, input, audio, timing, colour and file helpers for the host.
// Names, types, constants and numbering follow raylib so host code reads as
// raylib code; the implementation sits on SDL2 and OpenGL (libepoxy).
#pragma once

#include <cstdint>

// ---- Basic types ------------------------------------------------------------

struct Vector2 {
    float x;
    float y;
};

struct Vector3 {
    float x;
    float y;
    float z;
};

struct Vector4 {
    float x;
    float y;
    float z;
    float w;
};

using Quaternion = Vector4;

// Column-major 4x4; fields are declared row by row, so m12, m13, m14 (the
// translation) sit at the end of the first three rows.
struct Matrix {
    float m0, m4, m8, m12;
    float m1, m5, m9, m13;
    float m2, m6, m10, m14;
    float m3, m7, m11, m15;
};

struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
};

struct Camera3D {
    Vector3 position;
    Vector3 target;
    Vector3 up;
    float fovy;      // vertical field of view in degrees (perspective)
    int projection;  // CAMERA_PERSPECTIVE or CAMERA_ORTHOGRAPHIC
};

using Camera = Camera3D;

struct Rectangle {
    float x;
    float y;
    float width;
    float height;
};

// A GL texture with its size; id 0 is no texture.
struct Texture {
    unsigned int id;
    int width;
    int height;
    int mipmaps;
    int format;  // PixelFormat
};

using Texture2D = Texture;

// A TrueType or OpenType face. Not raylib's layout: the layer rasterises
// glyphs on demand at every size a font is drawn at (one glyph atlas per
// size, so 12 px and 96 px are both crisp) instead of scaling one atlas
// made at the base size. id 0 is no font.
struct Font {
    int baseSize;
    int id;
};

enum CameraProjection {
    CAMERA_PERSPECTIVE = 0,
    CAMERA_ORTHOGRAPHIC = 1,
};

// ---- Window configuration flags ----------------------------------------------

enum ConfigFlags : unsigned int {
    FLAG_VSYNC_HINT = 0x00000040,
    FLAG_FULLSCREEN_MODE = 0x00000002,
    FLAG_WINDOW_RESIZABLE = 0x00000004,
    FLAG_WINDOW_UNDECORATED = 0x00000008,
    FLAG_WINDOW_HIDDEN = 0x00000080,
    FLAG_WINDOW_MINIMIZED = 0x00000200,
    FLAG_WINDOW_MAXIMIZED = 0x00000400,
    FLAG_WINDOW_UNFOCUSED = 0x00000800,
    FLAG_WINDOW_TOPMOST = 0x00001000,
    FLAG_WINDOW_ALWAYS_RUN = 0x00000100,
    FLAG_WINDOW_HIGHDPI = 0x00002000,
    FLAG_MSAA_4X_HINT = 0x00000020,
};

// ---- Keyboard keys ------------------------------------------------------------
// Printable keys use their ASCII code; the rest follow raylib's numbering.

enum KeyboardKey {
    KEY_NULL = 0,
    KEY_APOSTROPHE = 39,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_ZERO = 48, KEY_ONE = 49, KEY_TWO = 50, KEY_THREE = 51, KEY_FOUR = 52,
    KEY_FIVE = 53, KEY_SIX = 54, KEY_SEVEN = 55, KEY_EIGHT = 56, KEY_NINE = 57,
    KEY_SEMICOLON = 59,
    KEY_EQUAL = 61,
    KEY_A = 65, KEY_B = 66, KEY_C = 67, KEY_D = 68, KEY_E = 69, KEY_F = 70,
    KEY_G = 71, KEY_H = 72, KEY_I = 73, KEY_J = 74, KEY_K = 75, KEY_L = 76,
    KEY_M = 77, KEY_N = 78, KEY_O = 79, KEY_P = 80, KEY_Q = 81, KEY_R = 82,
    KEY_S = 83, KEY_T = 84, KEY_U = 85, KEY_V = 86, KEY_W = 87, KEY_X = 88,
    KEY_Y = 89, KEY_Z = 90,
    KEY_LEFT_BRACKET = 91,
    KEY_BACKSLASH = 92,
    KEY_RIGHT_BRACKET = 93,
    KEY_GRAVE = 96,
    KEY_SPACE = 32,
    KEY_ESCAPE = 256,
    KEY_ENTER = 257,
    KEY_TAB = 258,
    KEY_BACKSPACE = 259,
    KEY_INSERT = 260,
    KEY_DELETE = 261,
    KEY_RIGHT = 262,
    KEY_LEFT = 263,
    KEY_DOWN = 264,
    KEY_UP = 265,
    KEY_PAGE_UP = 266,
    KEY_PAGE_DOWN = 267,
    KEY_HOME = 268,
    KEY_END = 269,
    KEY_CAPS_LOCK = 280,
    KEY_SCROLL_LOCK = 281,
    KEY_NUM_LOCK = 282,
    KEY_PRINT_SCREEN = 283,
    KEY_PAUSE = 284,
    KEY_F1 = 290, KEY_F2 = 291, KEY_F3 = 292, KEY_F4 = 293, KEY_F5 = 294,
    KEY_F6 = 295, KEY_F7 = 296, KEY_F8 = 297, KEY_F9 = 298, KEY_F10 = 299,
    KEY_F11 = 300, KEY_F12 = 301,
    KEY_LEFT_SHIFT = 340,
    KEY_LEFT_CONTROL = 341,
    KEY_LEFT_ALT = 342,
    KEY_LEFT_SUPER = 343,
    KEY_RIGHT_SHIFT = 344,
    KEY_RIGHT_CONTROL = 345,
    KEY_RIGHT_ALT = 346,
    KEY_RIGHT_SUPER = 347,
    KEY_KB_MENU = 348,
    KEY_KP_0 = 320, KEY_KP_1 = 321, KEY_KP_2 = 322, KEY_KP_3 = 323, KEY_KP_4 = 324,
    KEY_KP_5 = 325, KEY_KP_6 = 326, KEY_KP_7 = 327, KEY_KP_8 = 328, KEY_KP_9 = 329,
    KEY_KP_DECIMAL = 330,
    KEY_KP_DIVIDE = 331,
    KEY_KP_MULTIPLY = 332,
    KEY_KP_SUBTRACT = 333,
    KEY_KP_ADD = 334,
    KEY_KP_ENTER = 335,
    KEY_KP_EQUAL = 336,
};

enum MouseButton {
    MOUSE_BUTTON_LEFT = 0,
    MOUSE_BUTTON_RIGHT = 1,
    MOUSE_BUTTON_MIDDLE = 2,
    MOUSE_BUTTON_SIDE = 3,
    MOUSE_BUTTON_EXTRA = 4,
    MOUSE_BUTTON_FORWARD = 5,
    MOUSE_BUTTON_BACK = 6,
};

enum MouseCursor {
    MOUSE_CURSOR_DEFAULT = 0,
    MOUSE_CURSOR_ARROW = 1,
    MOUSE_CURSOR_IBEAM = 2,
    MOUSE_CURSOR_CROSSHAIR = 3,
    MOUSE_CURSOR_POINTING_HAND = 4,
    MOUSE_CURSOR_RESIZE_EW = 5,
    MOUSE_CURSOR_RESIZE_NS = 6,
    MOUSE_CURSOR_RESIZE_NWSE = 7,
    MOUSE_CURSOR_RESIZE_NESW = 8,
    MOUSE_CURSOR_RESIZE_ALL = 9,
    MOUSE_CURSOR_NOT_ALLOWED = 10,
};

// ---- Colours --------------------------------------------------------------------

inline constexpr Color WHITE{255, 255, 255, 255};
inline constexpr Color BLACK{0, 0, 0, 255};
inline constexpr Color BLANK{0, 0, 0, 0};
inline constexpr Color RED{230, 41, 55, 255};
inline constexpr Color GREEN{0, 228, 48, 255};
inline constexpr Color LIME{0, 158, 47, 255};
inline constexpr Color ORANGE{255, 161, 0, 255};
inline constexpr Color MAROON{190, 33, 55, 255};
inline constexpr Color SKYBLUE{102, 191, 255, 255};
inline constexpr Color DARKGRAY{80, 80, 80, 255};
inline constexpr Color RAYWHITE{245, 245, 245, 255};

// 0xRRGGBBAA: red in the most significant byte; opaque white is -1.
int ColorToInt(Color color);
Color GetColor(unsigned int hexValue);

// ---- Window and frame -----------------------------------------------------------

void SetConfigFlags(unsigned int flags);
void InitWindow(int width, int height, const char* title);
bool IsWindowReady(void);
// Not in raylib: why the window is not usable, "" when InitWindow opened it
// on a display with an OpenGL 3.3 core context. Names the cause: no display
// reached, SDL's fallback to a driver nobody sees, or the OpenGL version the
// display offers instead.
const char* GetWindowError(void);
bool WindowShouldClose(void);
void CloseWindow(void);
int GetScreenWidth(void);
int GetScreenHeight(void);
int GetRenderWidth(void);   // drawable size in pixels (differs under high DPI)
int GetRenderHeight(void);

void ClearBackground(Color color);
void BeginDrawing(void);
void EndDrawing(void);      // presents, polls input, measures the frame
void PollInputEvents(void); // the input step of EndDrawing on its own
void DrawFPS(int posX, int posY);
void DrawText(const char* text, int posX, int posY, int fontSize, Color color);

void SetTargetFPS(int fps);
float GetFrameTime(void);   // seconds the last frame took
double GetTime(void);       // seconds since InitWindow
int GetFPS(void);
// Not in raylib: GetFrameTime reports `seconds` every frame from now on, so
// runs repeat exactly; 0 measures again. Pacing and the FPS counter keep
// the real clock.
void SetFixedFrameTime(float seconds);
// Not in raylib: the frame cap SetTargetFPS set, 0 for none.
int GetTargetFPS(void);
// Not in raylib: asks the display to wait for vertical sync at each frame
// (on) or not (off), at run time; true when the display now waits. A
// display without it (a virtual X server) answers false to on.
bool SetVSync(bool on);
// The layer's own: the frame clock, seconds since InitWindow as of the end
// of the last frame (the frames' times summed): it steps once a frame, and
// in a replay (input_tape.h) runs as the recorded run's did. What changes
// with time in the picture reads it, so a replay draws the same frames.
double GetFrameClock(void);

// ---- 2D drawing over the scene ---------------------------------------------------
//
// Shapes, text and images drawn between BeginDrawing and EndDrawing, in
// window coordinates (origin top left), alpha-blended in call order. They
// are batched: a frame's draws reach GL in a few calls. Outside a frame, or
// without a window, they draw nothing.

// Not in raylib: whether 2D drawing shows now (a window, between BeginDrawing
// and EndDrawing).
bool IsDrawing(void);
void DrawRectangle(int posX, int posY, int width, int height, Color color);
void DrawRectangleRec(Rectangle rec, Color color);
// The outline lies inside `rec`; a thickness past half the smaller side fills it.
void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color);
void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color);
void DrawCircle(int centerX, int centerY, float radius, Color color);
void DrawCircleV(Vector2 center, float radius, Color color);

// PNG or JPEG (stb_image). A texture with id 0 when the file cannot be
// read, or without a window.
Texture2D LoadTexture(const char* fileName);
bool IsTextureValid(Texture2D texture);
void UnloadTexture(Texture2D texture);
void DrawTexture(Texture2D texture, int posX, int posY, Color tint);
// `source` in texture pixels onto `dest` in window pixels, turned by
// `rotation` degrees round `origin` (relative to dest's corner).
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint);

// Fonts through FreeType. The default font is DejaVu Sans from the system's
// fonts; it is loaded on first use. `fontSize` is the em size in pixels,
// rounded to whole pixels and drawn at 512 at most; below 1 nothing is drawn.
// `spacing` is added between characters; '\n' starts a line.
Font GetFontDefault(void);
Font LoadFont(const char* fileName);
// `fontSize`, `codepoints` and `codepointCount` are accepted for raylib's
// signature: every size and every glyph of the face is available anyway.
Font LoadFontEx(const char* fileName, int fontSize, int* codepoints, int codepointCount);
bool IsFontValid(Font font);
void UnloadFont(Font font);
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);
// {widest line, line height times lines}, in pixels: what DrawTextEx covers.
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing);
// The UTF-8 character at `text` and its length in bytes; an invalid or cut
// sequence is U+FFFD (the replacement character) of one byte, an empty
// string 0 of none.
int GetCodepointNext(const char* text, int* codepointSize);

// ---- Screen images ------------------------------------------------------------

enum PixelFormat {
    PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 = 7,
};

struct Image {
    void* data;    // rows top to bottom
    int width;
    int height;
    int mipmaps;
    int format;    // PixelFormat
};

// The window's back buffer as drawn so far: call it before EndDrawing
// presents the frame. An empty image (null data) without a window.
Image LoadImageFromScreen(void);
// Writes a PNG, completely or not at all (an earlier file of that name stays
// as it was); false for another extension (errno EINVAL) or when the file
// cannot be written (errno says why).
bool ExportImage(Image image, const char* fileName);
// A PNG or JPEG file as an R8G8B8A8 image; an empty image (null data) when
// the file cannot be read or decoded.
Image LoadImage(const char* fileName);
// The icon the desktop shows for the window: an R8G8B8A8 image, copied;
// does nothing without a window or with another format.
void SetWindowIcon(Image image);
void UnloadImage(Image image);

// ---- Audio ----------------------------------------------------------------------

// Without a device sound is off: one line on stderr says so and why, every
// call below still works and returns at once, and nothing is heard.
void InitAudioDevice(void);
void CloseAudioDevice(void);
bool IsAudioDeviceReady(void);
void SetMasterVolume(float volume);  // 0 to 1, over everything
float GetMasterVolume(void);

struct AudioBuffer;  // the layer's own: decoded samples or a music's decoder

struct AudioStream {
    AudioBuffer* buffer;      // null when nothing is loaded
    unsigned int sampleRate;  // of the file
    unsigned int sampleSize;  // bits per sample as decoded: 32 (float)
    unsigned int channels;    // 1 or 2 (more fold to two)
};

// A sound is decoded whole when loaded (WAV or Ogg Vorbis). It has one voice
// of its own: PlaySound restarts it, and its volume, pitch and pan apply to
// it at once. For several plays at once see audio_voices.h.
struct Sound {
    AudioStream stream;
    unsigned int frameCount;
};

// Music is decoded as it plays, on the device's thread, from the file read
// into memory at load; set `looping` before PlayMusicStream (or pass the
// changed value to UpdateMusicStream).
struct Music {
    AudioStream stream;
    unsigned int frameCount;
    bool looping;  // true after loading
};

// A missing, unreadable, non-audio or damaged file gives an invalid sound
// or music; audio_errors.h tells why.
Sound LoadSound(const char* fileName);
bool IsSoundValid(Sound sound);
void UnloadSound(Sound sound);  // stops its voices first
void PlaySound(Sound sound);
void StopSound(Sound sound);
void PauseSound(Sound sound);
void ResumeSound(Sound sound);
bool IsSoundPlaying(Sound sound);  // false once paused, stopped or ended
void SetSoundVolume(Sound sound, float volume);  // 0 to 1
void SetSoundPitch(Sound sound, float pitch);    // 1 as recorded, 2 an octave up
void SetSoundPan(Sound sound, float pan);        // 0.5 centre, 1 left, 0 right

Music LoadMusicStream(const char* fileName);
bool IsMusicValid(Music music);
void UnloadMusicStream(Music music);
void PlayMusicStream(Music music);  // from the start, unless it is already playing
void UpdateMusicStream(Music music);  // only takes up a change of `looping`
void StopMusicStream(Music music);
void PauseMusicStream(Music music);
void ResumeMusicStream(Music music);
bool IsMusicStreamPlaying(Music music);
void SetMusicVolume(Music music, float volume);
float GetMusicTimeLength(Music music);  // seconds

// ---- Keyboard ---------------------------------------------------------------------

bool IsKeyPressed(int key);
bool IsKeyPressedRepeat(int key);
bool IsKeyDown(int key);
bool IsKeyReleased(int key);
bool IsKeyUp(int key);
int GetKeyPressed(void);   // next queued key press, 0 when none
int GetCharPressed(void);  // next queued character (Unicode), 0 when none
void SetExitKey(int key);

// ---- Mouse ---------------------------------------------------------------------------

bool IsMouseButtonPressed(int button);
bool IsMouseButtonDown(int button);
bool IsMouseButtonReleased(int button);
bool IsMouseButtonUp(int button);
int GetMouseX(void);
int GetMouseY(void);
Vector2 GetMousePosition(void);
Vector2 GetMouseDelta(void);
void SetMousePosition(int x, int y);
void SetMouseOffset(int offsetX, int offsetY);
void SetMouseScale(float scaleX, float scaleY);
float GetMouseWheelMove(void);
Vector2 GetMouseWheelMoveV(void);
void SetMouseCursor(int cursor);

// ---- Cursor -------------------------------------------------------------------------------

void ShowCursor(void);
void HideCursor(void);
bool IsCursorHidden(void);
void EnableCursor(void);
void DisableCursor(void);
bool IsCursorOnScreen(void);

// ---- Files and text ---------------------------------------------------------------------

bool DirectoryExists(const char* dirPath);
bool FileExists(const char* fileName);
const char* GetWorkingDirectory(void);
const char* GetApplicationDirectory(void);  // ends with a separator
bool ChangeDirectory(const char* dir);
const char* TextFormat(const char* text, ...) __attribute__((format(printf, 1, 2)));
