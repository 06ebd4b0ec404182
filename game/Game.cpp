// The client API's wrappers. Each builds its entry name and argument list
// afresh, calls the entry and unboxes the result as the kind the entry
// returns. Values are boxed with their own kinds: the host unboxes exactly
// int, float, bool, std::string or std::vector<float>, never a double or a
// character pointer.
#include "Game.h"

namespace Game {

namespace {

using Floats = std::vector<float>;

// Frame entries work on a variable handle. The entry is looked up first,
// then the handle is fetched through "Instance.Get" on every call: a cached
// handle would dangle once its instance is destroyed.
Floats ReadFrame(Instance& self, const std::string& entry_name, const std::string& variable) {
    // The entry is bound by reference, so the stored callable is not copied. For a CFrame with id
    // 7, Position() first sends {7, "Value"} to Instance.Get, then sends the pointer it got back
    // to CFrame.Position.
    game_op& entry = Bridge::OpEntry(entry_name);
    std::any* frame = self.Get(variable);
    // The braces box the pointer itself, not the std::any it points to, so the entry works on the
    // host's own variable. The cast throws std::bad_any_cast unless the result is exactly a
    // std::vector<float>.
    return std::any_cast<Floats>(Bridge::Invoke(entry_name, entry, {frame}));
}

void WriteFrame(Instance& self, const std::string& entry_name, const std::string& variable,
                Floats value) {
    game_func& entry = Bridge::FuncEntry(entry_name);
    std::any* frame = self.Get(variable);
    // Pointer first, value second: list elements are untyped, so a swapped order would still
    // compile and only show when the host unboxes them.
    Bridge::Invoke(entry_name, entry, {frame, std::move(value)});
}

bool AskBool(const std::string& entry_name, std::vector<std::any> params) {
    // No conversion takes place here: an entry that returned the int 1 instead of true would make
    // this cast throw std::bad_any_cast.
    return std::any_cast<bool>(Bridge::Op(entry_name, std::move(params)));
}

int AskInt(const std::string& entry_name) {
    // Sends an empty argument list, so this helper only fits entries that take no arguments.
    return std::any_cast<int>(Bridge::Op(entry_name, {}));
}

Floats AskFloats(const std::string& entry_name) {
    return std::any_cast<Floats>(Bridge::Op(entry_name, {}));
}

// Instance.New; the type word crosses as a std::string.
int NewInstance(std::vector<std::any> params) {
    // The result is the id of the new host instance, which the constructors below store in their
    // handle.
    return std::any_cast<int>(Bridge::Op("Instance.New", std::move(params)));
}

}  // namespace

// Handles.

std::any* Instance::Get(std::string name) {
    // The result is a std::any that holds a pointer to another std::any, hence the pointer type in
    // the cast. The host creates a missing variable empty, so a misspelt name yields a pointer to
    // an empty value, not an error here.
    return std::any_cast<std::any*>(Bridge::Op("Instance.Get", {id, std::move(name)}));
}

void Instance::SetName(std::string name) {
    Bridge::Func("Instance.SetName", {id, std::move(name)});
}

CFrame::CFrame() {
    // The base constructor leaves id unset, so it has to be assigned here before a method can use
    // it. Each default-constructed CFrame adds a host instance that outlives the handle.
    id = NewInstance({std::string("CFrame")});
}

Floats CFrame::Position() { return ReadFrame(*this, "CFrame.Position", "Value"); }
Floats CFrame::LookVector() { return ReadFrame(*this, "CFrame.LookVector", "Value"); }
Floats CFrame::UpVector() { return ReadFrame(*this, "CFrame.UpVector", "Value"); }

void CFrame::MoveTo(Floats position) {
    WriteFrame(*this, "CFrame.MoveTo", "Value", std::move(position));
}

void CFrame::RotateTo(Floats angles) {
    WriteFrame(*this, "CFrame.RotateTo", "Value", std::move(angles));
}

Model::Model(std::string buffer) {
    // Model("orb") creates another instance on each call, while Model(5) only wraps an existing
    // id. The word is spelled as a std::string because a bare literal would be boxed as a
    // character pointer.
    id = NewInstance({std::string("Model"), std::move(buffer)});
}

// A Model's frame is its "CFrame" variable; the same entry moves it.
void Model::MoveTo(Floats position) {
    WriteFrame(*this, "CFrame.MoveTo", "CFrame", std::move(position));
}

// The braces make a list of two boxed ints. The same pair in parentheses would ask std::vector for
// id copies of color.
void Model::SetColor(int color) { Bridge::Func("Model.SetColor", {id, color}); }
void Model::SetScale(Floats scale) { Bridge::Func("Model.SetScale", {id, std::move(scale)}); }

Light::Light(std::string kind) {
    id = NewInstance({std::string("Light"), std::move(kind)});
}

void Light::SetPosition(Floats position) {
    Bridge::Func("Light.SetPosition", {id, std::move(position)});
}
void Light::SetDirection(Floats direction) {
    Bridge::Func("Light.SetDirection", {id, std::move(direction)});
}
void Light::SetColor(int color) { Bridge::Func("Light.SetColor", {id, color}); }
void Light::SetState(bool on) { Bridge::Func("Light.SetState", {id, on}); }
// The float parameter converts a caller's 3.0 before it is boxed; given straight to Bridge::Func,
// that literal would cross as a double.
void Light::SetEnergy(float energy) { Bridge::Func("Light.SetEnergy", {id, energy}); }
void Light::SetRange(float range) { Bridge::Func("Light.SetRange", {id, range}); }
void Light::EnableShadow() { Bridge::Func("Light.EnableShadow", {id}); }
void Light::SetShadowUpdateMode(std::string mode) {
    Bridge::Func("Light.SetShadowUpdateMode", {id, std::move(mode)});
}
void Light::SetSoftness(float softness) { Bridge::Func("Light.SetSoftness", {id, softness}); }

// Keyboard.

bool IsKeyPressed(int key) { return AskBool("IsKeyPressed", {key}); }
bool IsKeyPressedRepeat(int key) { return AskBool("IsKeyPressedRepeat", {key}); }
// The entry string differs in case from the function name. It has to match what the host
// registered, since calling an unregistered name throws std::bad_function_call.
bool IskeyDown(int key) { return AskBool("IsKeyDown", {key}); }
bool IsKeyReleased(int key) { return AskBool("IsKeyReleased", {key}); }
bool IsKeyUp(int key) { return AskBool("IsKeyUp", {key}); }
int GetKeyPressed() { return AskInt("GetKeyPressed"); }
int GetCharPressed() { return AskInt("GetCharPressed"); }
void SetExitKey(int key) { Bridge::Func("SetExitKey", {key}); }

// Mouse.

bool IsMouseButtonPressed(int button) { return AskBool("IsMouseButtonPressed", {button}); }
bool IsMouseButtonDown(int button) { return AskBool("IsMouseButtonDown", {button}); }
bool IsMouseButtonReleased(int button) { return AskBool("IsMouseButtonReleased", {button}); }
bool IsMouseButtonUp(int button) { return AskBool("IsMouseButtonUp", {button}); }
int GetMouseX() { return AskInt("GetMouseX"); }
int GetMouseY() { return AskInt("GetMouseY"); }
Floats GetMousePosition() { return AskFloats("GetMousePosition"); }
Floats GetMouseDelta() { return AskFloats("GetMouseDelta"); }
// The vector is boxed whole, so the host receives one argument holding {x, y}, not two floats.
void SetMousePosition(Floats position) { Bridge::Func("SetMousePosition", {std::move(position)}); }
void SetMouseOffset(Floats offset) { Bridge::Func("SetMouseOffset", {std::move(offset)}); }
Floats GetMouseWheel() { return AskFloats("GetMouseWheel"); }

// Cursor.

void SetMouseCursor(int cursor) { Bridge::Func("SetMouseCursor", {cursor}); }
void ShowCursor() { Bridge::Func("ShowCursor", {}); }
void HideCursor() { Bridge::Func("HideCursor", {}); }
bool IsCursorHidden() { return AskBool("IsCursorHidden", {}); }
void EnableCursor() { Bridge::Func("EnableCursor", {}); }
void DisableCursor() { Bridge::Func("DisableCursor", {}); }
bool IsCursorOnScreen() { return AskBool("IsCursorOnScreen", {}); }

// Camera and time.

void SetCameraLookDirection(Floats direction) {
    // With the camera at {0, 4, -9}, a direction of {0, -3, 9} makes the host aim at {0, 1, 0}.
    Bridge::Func("SetCameraLookDirection", {std::move(direction)});
}
void SetCameraUpDirection(Floats up) { Bridge::Func("SetCameraUpDirection", {std::move(up)}); }
void SetCameraPosition(Floats position) {
    Bridge::Func("SetCameraPosition", {std::move(position)});
}
void SetCameraFOV(float fov) { Bridge::Func("SetCameraFOV", {fov}); }
float DeltaTime() { return std::any_cast<float>(Bridge::Op("DeltaTime", {})); }

// Model buffers.

void LoadModel(std::string name, std::string path, int capacity) {
    // The name given here is the one later passed to Model(buffer), and the capacity bounds how
    // many such instances are drawn at once.
    Bridge::Func("LoadModel", {std::move(name), std::move(path), capacity});
}
void UnloadModel(std::string name) { Bridge::Func("UnloadModel", {std::move(name)}); }

}  // namespace Game
