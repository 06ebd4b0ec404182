// The client API game code is written against. Every function and method is
// a thin wrapper that calls one bridge entry by name (a few call two) and
// unboxes the result. Nothing is cached and nothing is validated here: the
// host decides what an id, a name or a value means.
//
// Vectors are std::vector<float>: {x, y, z} in the scene, {x, y} on the
// screen. Setters read the first three (two) elements; getters return
// exactly three (two). Colours are ints packed 0xRRGGBBAA (see PackColor).
#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "Keys.h"
#include "bridge.h"

namespace Game {

// A handle on one host instance: only its id. Copying a handle copies the
// id; dropping one leaves the host instance where it is.
class Instance {
public:
    int id = 0;  // "Null" until a constructor names an instance

    // Only the derived constructors use it, and they always set `id`.
    Instance() {}
    explicit Instance(int id) : id(id) {}

    // The variable handle of the instance's variable `name` (created empty
    // on the host if missing). Valid while the host instance lives.
    std::any* Get(std::string name);
    std::string GetName();
    // Naming an instance is what lists it among its parent's children.
    void SetName(std::string name);
    // The type word: "CFrame", "Model", "Light"; empty for Root and for an
    // id that names no instance.
    std::string Type();

    // The parent (id 0 when it has none), as a handle of class T.
    template <class T = Instance>
    T GetParent();
    // Moves the instance under `parent`, listed there by its name.
    void SetParent(Instance parent);
    // The child listed under `name` (id 0 when none), as a handle of class T.
    template <class T>
    T GetChild(std::string name);
    // A copy of the children: name to id.
    std::unordered_map<std::string, int> GetChildren();

    // Removes the instance and, first, all its children from the scene: a
    // Model leaves its buffer, a Light is released. Every handle on it (and
    // every variable handle into it) is dead afterwards.
    void Destroy();
};

// A coordinate frame instance; its frame lives in the variable "Value".
// Each frame method fetches that variable's handle afresh, then calls the
// frame entry with it: two bridge calls.
class CFrame : public Instance {
public:
    CFrame();  // creates a new "CFrame" instance on the host
    explicit CFrame(int id) : Instance(id) {}  // no bridge call, no check

    std::vector<float> Position();
    std::vector<float> LookVector();   // +z turned by the frame
    std::vector<float> UpVector();     // +y turned by the frame
    std::vector<float> RightVector();  // +x turned: the left hand of a camera riding it
    // Euler angles {x, y, z} in degrees (the setters take radians).
    std::vector<float> Orientation();
    // 16 floats m0..m15, column after column; 12, 13, 14 the translation.
    std::vector<float> Transform();
    void MoveTo(std::vector<float> position);
    // Adds an offset along the world axes, whatever the frame's turn.
    void MoveBy(std::vector<float> offset);
    // Euler angles in radians, {x, y, z}.
    void RotateTo(std::vector<float> angles);
    void RotateBy(std::vector<float> angles);
};

// A drawn copy of a model loaded earlier with LoadModel; its frame lives in
// the variable "CFrame", and its frame methods work as CFrame's do.
class Model : public Instance {
public:
    explicit Model(std::string buffer);    // a new "Model" instance drawn from `buffer`
    explicit Model(int id) : Instance(id) {}  // no bridge call, no check

    std::vector<float> Position();
    std::vector<float> LookVector();
    std::vector<float> UpVector();
    std::vector<float> RightVector();
    std::vector<float> Orientation();  // degrees
    std::vector<float> Transform();
    void MoveTo(std::vector<float> position);
    void MoveBy(std::vector<float> offset);
    void RotateTo(std::vector<float> angles);  // radians
    void RotateBy(std::vector<float> angles);  // radians

    std::vector<float> GetScale();
    void SetScale(std::vector<float> scale);
    int GetColor();
    // Packed 0xRRGGBBAA; opaque white is -1.
    void SetColor(int color);
    // The model buffer it is drawn from.
    std::string GetModel();
    // Moves it to another buffer. Its frame, colour and scale start over
    // (origin, 0, 0: invisible until set again), and so do its emission and
    // shadow casting.
    void SetModel(std::string buffer);

    // Light it gives off whatever the scene's lights, added to its shaded
    // colour: a packed colour (alpha unused) times a strength of 0 or more
    // (0, the default, is none; about 2 looks fully lit). Throws
    // std::out_of_range for a negative or NaN strength.
    void SetEmission(int color, float strength);
    int GetEmissionColor();
    float GetEmissionStrength();
    // Whether it casts shadows (the default); one that does not is left out
    // of the shadow maps and still receives shadows.
    void SetCastShadow(bool casts);
    bool GetCastShadow();

    // As a body in the collision world. Every Model starts static: in the
    // world for rays and overlaps and as ground, never moved by it.
    // Dynamic: moved by gravity, collisions and impulses, `mass` above 0;
    // the host writes its position and turn into its frame every frame,
    // and moving the frame puts it there. Kinematic: moved by its frame
    // alone, and pushes dynamic bodies out of its way.
    void MakeDynamic(float mass = 1.0f);
    void MakeKinematic();
    void MakeStatic();
    // "Static", "Dynamic" or "Kinematic".
    std::string GetBodyKind();
    // Units a second, and radians a second about each axis; a dynamic
    // body's own (others report and keep 0).
    std::vector<float> GetVelocity();
    void SetVelocity(std::vector<float> velocity);
    std::vector<float> GetAngularVelocity();
    void SetAngularVelocity(std::vector<float> velocity);
    // Mass times velocity, at the body's centre or at a point in the scene
    // (which also turns it).
    void ApplyImpulse(std::vector<float> impulse);
    void ApplyImpulseAt(std::vector<float> impulse, std::vector<float> point);
    // 0 or more (0.5 by default; 0 slides like ice); bounciness from 0 (none,
    // the default) to 1 (bounces back as high).
    void SetFriction(float friction);
    void SetBounciness(float bounciness);
};

// A renderer light; kind is "Global", "Spot" or "Point". A new light is off
// (SetState(true) turns it on). Values pass to the renderer unchanged: no
// degree or radian conversion either way.
class Light : public Instance {
public:
    explicit Light(std::string kind);     // a new "Light" instance
    explicit Light(int id) : Instance(id) {}  // no bridge call, no check

    // "Global", "Spot" or "Point".
    std::string GetType();
    bool IsActive();
    void Toggle();
    void SetState(bool on);
    int GetColor();
    void SetColor(int color);
    std::vector<float> GetPosition();
    void SetPosition(std::vector<float> position);
    std::vector<float> GetDirection();
    void SetDirection(std::vector<float> direction);  // not normalised
    float GetEnergy();
    void SetEnergy(float energy);
    float GetSpecular();
    void SetSpecular(float specular);
    float GetRange();
    void SetRange(float range);
    float GetAttenuation();
    void SetAttenuation(float attenuation);
    // Spot cone half-angles, in degrees: full light inside the inner one,
    // fading to none at the outer one.
    float GetInnerCutoff();
    void SetInnerCutoff(float cutoff);
    float GetOuterCutoff();
    void SetOuterCutoff(float cutoff);

    void EnableShadow();
    void DisableShadow();
    bool IsShadowEnabled();
    // "Manual" (drawn once, then again on UpdateShadow), "Interval" (every
    // SetShadowUpdateFrequency milliseconds) or "Continuous" (every frame).
    // Any other word ends the host.
    std::string GetShadowUpdateMode();
    void SetShadowUpdateMode(std::string mode);
    int GetShadowUpdateFrequency();
    void SetShadowUpdateFrequency(int milliseconds);
    // Manual mode: the shadow map is drawn again in the next frame.
    void UpdateShadow();
    float GetSoftness();
    void SetSoftness(float softness);
    float GetDepthBias();
    void SetDepthBias(float bias);
    float GetSlopeBias();
    void SetSlopeBias(float bias);
};

// The host's root instance, id 1. New instances start as its children.
extern Instance Root;

template <class T>
T Instance::GetParent() {
    return T(std::any_cast<int>(Bridge::Op("Instance.GetParent", {id})));
}

template <class T>
T Instance::GetChild(std::string name) {
    return T(std::any_cast<int>(Bridge::Op("Instance.GetChild", {id, std::move(name)})));
}

// Packs a colour the way the host reads it: 0xRRGGBBAA in an int.
constexpr int PackColor(int red, int green, int blue, int alpha = 255) {
    return static_cast<int>((static_cast<unsigned>(red & 255) << 24) |
                            (static_cast<unsigned>(green & 255) << 16) |
                            (static_cast<unsigned>(blue & 255) << 8) |
                            static_cast<unsigned>(alpha & 255));
}

// Keyboard (codes in Game::Key).
bool IsKeyPressed(int key);
bool IsKeyPressedRepeat(int key);
bool IsKeyDown(int key);
bool IskeyDown(int key);  // the same as IsKeyDown
bool IsKeyReleased(int key);
bool IsKeyUp(int key);
// One queued key (character) per call; 0 when none is left.
int GetKeyPressed();
int GetCharPressed();
void SetExitKey(int key);  // Key::Null: no key closes the window

// Mouse (buttons in Game::MouseButton; positions and deltas in pixels, {x, y}).
bool IsMouseButtonPressed(int button);
bool IsMouseButtonDown(int button);
bool IsMouseButtonReleased(int button);
bool IsMouseButtonUp(int button);
int GetMouseX();
int GetMouseY();
std::vector<float> GetMousePosition();
std::vector<float> GetMouseDelta();
void SetMousePosition(std::vector<float> position);  // truncated to whole pixels
void SetMouseOffset(std::vector<float> offset);
// Wheel movement since the last frame, {horizontal, vertical}.
std::vector<float> GetMouseWheel();

// Cursor (shapes in Game::MouseCursor). DisableCursor hides the cursor and
// holds it in the window, so that GetMouseDelta keeps reporting travel.
void SetMouseCursor(int cursor);
void ShowCursor();
void HideCursor();
bool IsCursorHidden();
void EnableCursor();
void DisableCursor();
bool IsCursorOnScreen();

// Camera: directions and positions {x, y, z}; field of view in degrees.
// Set the position before the look direction: the host adds the direction
// to the position current at that moment.
void SetCameraLookDirection(std::vector<float> direction);
void SetCameraUpDirection(std::vector<float> up);
void SetCameraPosition(std::vector<float> position);
void SetCameraFOV(float fov);

// Seconds taken by the last frame.
float DeltaTime();

// Model buffers: `name` is what Model instances are tied to; `capacity` is
// how many of them it draws at once. `path` is relative to assets/, or one
// of the built-in shapes, which need no file: "shape:cube", "shape:sphere",
// "shape:plane", "shape:cylinder", "shape:capsule", "shape:cone".
void LoadModel(std::string name, std::string path, int capacity);
void UnloadModel(std::string name);

// Drawing over the scene. Calls made during tick draw over this frame's
// scene, in call order, under the FPS counter; made anywhere else they draw
// nothing (the host says so once). Positions and sizes are window pixels
// from the top left corner, {x, y}; a rectangle is {x, y, width, height};
// colours are packed (PackColor), alpha blended.
//
// Text is UTF-8; an invalid sequence draws the replacement character.
// `size` is the font's em size in pixels (below 1 nothing, above 512 drawn
// at 512). `font` names a font loaded with LoadFont; "" (or a name whose
// file could not be loaded) is the default font, DejaVu Sans. `position` is
// the top left corner of the text's box, MeasureText's {width, height}.
void DrawText(std::string text, std::vector<float> position, float size, int color, std::string font = "");
std::vector<float> MeasureText(std::string text, float size, std::string font = "");
void DrawRectangle(std::vector<float> rectangle, int color);
// The outline lies inside the rectangle.
void DrawRectangleLines(std::vector<float> rectangle, float thickness, int color);
void DrawLine(std::vector<float> from, std::vector<float> to, float thickness, int color);
void DrawCircle(std::vector<float> centre, float radius, int color);
// An image loaded with LoadImage, stretched over the rectangle, tinted
// (opaque white, -1, keeps its colours).
void DrawImage(std::string name, std::vector<float> rectangle, int tint = -1);

// Fonts (TrueType, OpenType) and images (PNG, JPEG) from the asset
// directory, loaded once under a name; loading a name again replaces it. A
// file that cannot be read is reported on standard error and the game goes on.
void LoadFont(std::string name, std::string path);
void LoadImage(std::string name, std::string path);

// The window's size in pixels, {width, height}.
std::vector<float> ScreenSize();
// Shows the FPS counter with its top left corner at `position`, or hides it.
void SetFPSCounter(bool shown, std::vector<float> position = {10.0f, 10.0f});

// Sound. Sounds (WAV, Ogg Vorbis) are loaded once from the asset directory
// under a name; loading a name again replaces it. A file that cannot be read
// is reported on standard error and the name then plays nothing.
void LoadSound(std::string name, std::string path);
// Each play is a voice of its own (up to 32 sound at once; one more cuts the
// oldest): the id returned stops or moves that play alone, and stays
// harmless after the voice ends. 0 is no voice (a name never loaded).
// Volume 0 and up (above 1 plays at 1); pitch above 0 (2 an octave up);
// pan 0.5 centre, 1 left, 0 right. Anything else raises std::out_of_range.
int PlaySound(std::string name, float volume = 1.0f, float pitch = 1.0f, float pan = 0.5f);
// A play at a point in the scene: heard from the camera, fainter with
// distance (half as loud at twice the distance, full within 1 unit) and to
// the left or right as the camera faces, each frame anew.
int PlaySoundAt(std::string name, std::vector<float> position, float volume = 1.0f);
void StopVoice(int voice);
// Moves a voice from PlaySoundAt (a sound on a moving object); others stay.
void SetVoicePosition(int voice, std::vector<float> position);
bool IsVoicePlaying(int voice);

// One music at a time, streamed from a file in the asset directory. Asking
// for the file already playing changes nothing (call it every frame if you
// like); another file replaces it from its start.
void PlayMusic(std::string path, bool looping = true);
void StopMusic();
void SetMusicVolume(float volume);
// Over every sound and the music, 0 to 1.
void SetMasterVolume(float volume);

// Repeatable runs. A game that reads time and chance only through these (and
// DeltaTime) goes through the same states when vostrel-dev replays a
// recording: the wall clock and an unseeded generator differ every run.
//
// The frame being drawn: 0 in init, 1 in the first tick, one more each
// frame; it goes on counting across a reload.
int FrameNumber();
// The host's random numbers: one sequence a run, kept across a reload,
// seeded anew each run (a recording keeps the seed, a replay reuses it).
// SetRandomSeed starts it again from `seed`.
void SetRandomSeed(int seed);
// Uniform in [low, high], both included; high below low raises
// std::out_of_range.
int RandomInteger(int low, int high);
// Uniform in [0, 1).
float RandomFloat();

// Graphics settings a game offers its players: picture traded for speed.
// Each holds until changed, across a reload too.
//
// The 3D scene drawn at `scale` (0.5 to 1) of the window's size and brought
// up to it filtered: fewer pixels to shade, softer edges; text, 2D drawing
// and the FPS counter stay sharp. Turns the automatic scale off.
void SetRenderScale(float scale);
// The scale the next frame is drawn at (the automatic scale's, when on).
float RenderScale();
// The scale follows a frame-time target in milliseconds (1 to 1000):
// lower when frames take longer, higher when a step up still fits, settling
// within a few seconds. 0 turns it off and keeps the scale it reached. The
// frame time is the whole frame's, a frame cap's wait included: keep the
// target above the cap's frame time.
void SetAutoScale(float targetMs);
float AutoScaleTarget();  // 0 when off
// Smoothed silhouettes (a post pass: cheap on a graphics card, about a third
// of the frame rate on a software rasteriser); the start-up default is off
// (VOSTREL_SMOOTH_EDGES=1: on).
void SetEdgeSmoothing(bool on);
bool EdgeSmoothing();
// At most `fps` frames a second (1 to 1000), 0 for no cap.
void SetFPSCap(int fps);
int FPSCap();
// Waiting for the display's vertical sync at each frame, on from start-up
// where the display has it; true when the display now waits (false on a
// display without it).
bool SetVSync(bool on);
// Shadow quality for every light. The map size is the side of directional
// and spot lights' maps in texels, a power of two from 256 to 4096 (2048
// by default; point lights' faces are a quarter of it): smaller maps draw
// faster and show their texels along shadow edges. Soft shadows off gives
// every shadow a hard edge, one lookup a pixel instead of three, whatever
// the light's softness; on (the default), each light's softness decides.
void SetShadowMapSize(int size);
int ShadowMapSize();
void SetSoftShadows(bool on);
bool SoftShadows();
// Collisions. The host keeps every Model in a collision world with the
// triangles of its model under its frame and scale; it is built the first
// time one of these is called, and from then on follows every Model.
// Faces count from the side they are drawn on: a ray that starts inside a
// model leaves it without a hit. Every value must be finite; a direction
// of length 0 or a distance of 0 or less raises std::out_of_range naming
// the entry.
struct RayHit {
    int instance = 0;            // 0: nothing was hit
    std::vector<float> point;    // {x, y, z} where the ray met it
    std::vector<float> normal;   // the surface's unit normal there, facing the ray
    float distance = 0.0f;       // from the ray's origin
    explicit operator bool() const { return instance != 0; }
};
// The nearest Model along the ray from `origin` in `direction` (any length)
// within `maxDistance`, skipping the ids in `ignore` and, when
// `ignoreUnder`, everything below them (a player's parts).
RayHit Raycast(std::vector<float> origin, std::vector<float> direction, float maxDistance,
               std::vector<int> ignore = {}, bool ignoreUnder = true);
// The Model under a point of the window ({x, y} pixels, GetMousePosition()),
// seen through the camera: what the mouse is over.
RayHit PickAt(std::vector<float> screenPoint, float maxDistance = 1000.0f, std::vector<int> ignore = {},
              bool ignoreUnder = true);
// The Models whose shapes touch a box (full sizes, turned by Euler angles
// in radians) or a sphere, ids in increasing order.
std::vector<int> OverlapBox(std::vector<float> centre, std::vector<float> size,
                            std::vector<float> angles = {0.0f, 0.0f, 0.0f});
std::vector<int> OverlapSphere(std::vector<float> centre, float radius);
// Gravity for every dynamic body, units a second a second ({0, -9.81, 0}).
void SetGravity(std::vector<float> gravity);
std::vector<float> GetGravity();
// The pairs of Models that began or stopped touching since the last frame
// (the smaller id first). The simulation runs 60 fixed steps a second
// after each tick, whatever the frame rate.
struct Contact {
    int a = 0;
    int b = 0;
    bool operator==(const Contact&) const = default;
};
std::vector<Contact> ContactsBegun();
std::vector<Contact> ContactsEnded();

}  // namespace Game
