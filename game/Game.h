// The client API game code is written against. Every function and method is
// a thin wrapper that calls one bridge entry by name (a few call two) and
// unboxes the result. Nothing is cached and nothing is validated here: the
// host decides what an id, a name or a value means.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "bridge.h"

namespace Game {

// A handle on one host instance: only its id. Copying a handle copies the
// id; dropping one leaves the host instance where it is.
class Instance {
public:
    int id;

    // Leaves `id` unset; only the derived constructors use it, and they
    // always set `id`.
    Instance() {}
    explicit Instance(int id) : id(id) {}

    // The variable handle of the instance's variable `name` (created empty
    // on the host if missing). Valid while the host instance lives.
    std::any* Get(std::string name);
    // Naming an instance is what lists it among its parent's children.
    void SetName(std::string name);
    // The child listed under `name` (id 0 when none), as a handle of class T.
    template <class T>
    T GetChild(std::string name);
};

// A coordinate frame instance; its frame lives in the variable "Value".
class CFrame : public Instance {
public:
    CFrame();  // creates a new "CFrame" instance on the host
    explicit CFrame(int id) : Instance(id) {}  // no bridge call, no check

    std::vector<float> Position();
    std::vector<float> LookVector();
    std::vector<float> UpVector();
    void MoveTo(std::vector<float> position);
    // Euler angles in radians, {x, y, z}.
    void RotateTo(std::vector<float> angles);
};

// A drawn copy of a model loaded earlier with LoadModel; its frame lives in
// the variable "CFrame".
class Model : public Instance {
public:
    explicit Model(std::string buffer);    // a new "Model" instance drawn from `buffer`
    explicit Model(int id) : Instance(id) {}  // no bridge call, no check

    void MoveTo(std::vector<float> position);
    // Packed 0xRRGGBBAA; opaque white is -1.
    void SetColor(int color);
    void SetScale(std::vector<float> scale);
};

// A renderer light; kind is "Global", "Spot" or "Point".
class Light : public Instance {
public:
    explicit Light(std::string kind);     // a new "Light" instance
    explicit Light(int id) : Instance(id) {}  // no bridge call, no check

    void SetPosition(std::vector<float> position);
    void SetDirection(std::vector<float> direction);
    void SetColor(int color);
    void SetState(bool on);
    void SetEnergy(float energy);
    void SetRange(float range);
    void EnableShadow();
    // "Manual", "Interval" or "Continuous".
    void SetShadowUpdateMode(std::string mode);
    void SetSoftness(float softness);
};

// The host's root instance, id 1. New instances start as its children.
extern Instance Root;

template <class T>
T Instance::GetChild(std::string name) {
    return T(std::any_cast<int>(Bridge::Op("Instance.GetChild", {id, std::move(name)})));
}

// Keyboard (raylib key codes).
bool IsKeyPressed(int key);
bool IsKeyPressedRepeat(int key);
bool IskeyDown(int key);
bool IsKeyReleased(int key);
bool IsKeyUp(int key);
int GetKeyPressed();
int GetCharPressed();
void SetExitKey(int key);

// Mouse (raylib button numbers; positions and deltas in pixels, {x, y}).
bool IsMouseButtonPressed(int button);
bool IsMouseButtonDown(int button);
bool IsMouseButtonReleased(int button);
bool IsMouseButtonUp(int button);
int GetMouseX();
int GetMouseY();
std::vector<float> GetMousePosition();
std::vector<float> GetMouseDelta();
void SetMousePosition(std::vector<float> position);
void SetMouseOffset(std::vector<float> offset);
std::vector<float> GetMouseWheel();

// Cursor (raylib cursor shapes).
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
// how many of them it draws at once.
void LoadModel(std::string name, std::string path, int capacity);
void UnloadModel(std::string name);

}  // namespace Game
