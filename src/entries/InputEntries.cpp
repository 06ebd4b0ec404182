// Keyboard, mouse, cursor, the scene camera and the frame time. Input and
// cursor entries forward to the raylib-compatible layer of the same name;
// the camera entries edit GameCamera, which the next frame is drawn with.
#include <climits>
#include <cmath>

#include "Entries.h"
#include "Global.h"
#include "Params.h"

// The handlers share their names with the layer's functions: every call to the
// layer is qualified with :: so it does not find the handler instead.
namespace World::Entries {

std::any IsKeyPressed(Params params) { return ::IsKeyPressed(Arg<int>(params, 0)); }
std::any IsKeyPressedRepeat(Params params) { return ::IsKeyPressedRepeat(Arg<int>(params, 0)); }
std::any IsKeyDown(Params params) { return ::IsKeyDown(Arg<int>(params, 0)); }
std::any IsKeyReleased(Params params) { return ::IsKeyReleased(Arg<int>(params, 0)); }
std::any IsKeyUp(Params params) { return ::IsKeyUp(Arg<int>(params, 0)); }
std::any GetKeyPressed(Params) { return ::GetKeyPressed(); }
std::any GetCharPressed(Params) { return ::GetCharPressed(); }
void SetExitKey(Params params) { ::SetExitKey(Arg<int>(params, 0)); }

std::any IsMouseButtonPressed(Params params) { return ::IsMouseButtonPressed(Arg<int>(params, 0)); }
std::any IsMouseButtonDown(Params params) { return ::IsMouseButtonDown(Arg<int>(params, 0)); }
std::any IsMouseButtonReleased(Params params) { return ::IsMouseButtonReleased(Arg<int>(params, 0)); }
std::any IsMouseButtonUp(Params params) { return ::IsMouseButtonUp(Arg<int>(params, 0)); }
std::any GetMouseX(Params) { return ::GetMouseX(); }
std::any GetMouseY(Params) { return ::GetMouseY(); }
std::any GetMousePosition(Params) { return FromVector2(::GetMousePosition()); }
std::any GetMouseDelta(Params) { return FromVector2(::GetMouseDelta()); }

namespace {

// Truncation toward zero (10.9 gives 10, -3.7 gives -3). A value no int holds
// would make the plain conversion undefined: it is clamped, and NaN gives 0.
int Truncate(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// Elements 0 and 1 as x and y; further elements are ignored.
void SetMousePosition(Params params) {
    Vector2 pos = Vector2Arg(params, 0);
    ::SetMousePosition(Truncate(pos.x), Truncate(pos.y));
}

void SetMouseOffset(Params params) {
    Vector2 pos = Vector2Arg(params, 0);
    ::SetMouseOffset(Truncate(pos.x), Truncate(pos.y));
}

std::any GetMouseWheel(Params) { return FromVector2(::GetMouseWheelMoveV()); }
void SetMouseCursor(Params params) { ::SetMouseCursor(Arg<int>(params, 0)); }

void ShowCursor(Params) { ::ShowCursor(); }
void HideCursor(Params) { ::HideCursor(); }
std::any IsCursorHidden(Params) { return ::IsCursorHidden(); }
void EnableCursor(Params) { ::EnableCursor(); }
void DisableCursor(Params) { ::DisableCursor(); }
std::any IsCursorOnScreen(Params) { return ::IsCursorOnScreen(); }

// The target is placed `Direction` ahead of the camera's current position;
// the direction is not normalised.
void SetCameraLookDirection(Params params) {
    Vector3 direction = Vector3Arg(params, 0);
    GameCamera.target.x = direction.x + GameCamera.position.x;
    GameCamera.target.y = direction.y + GameCamera.position.y;
    GameCamera.target.z = direction.z + GameCamera.position.z;
}

void SetCameraUpDirection(Params params) { GameCamera.up = Vector3Arg(params, 0); }

// The target stays where it is: call this before SetCameraLookDirection to
// keep the heading.
void SetCameraPosition(Params params) {
    GameCamera.position = Vector3Arg(params, 0);
}

void SetCameraFOV(Params params) { GameCamera.fovy = Arg<float>(params, 0); }

std::any DeltaTime(Params) { return ::GetFrameTime(); }

}  // namespace World::Entries
