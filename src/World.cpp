// World::Initialize: "Null" and "Root", then every bridge entry registered
// into the game module in a fixed order. The order and the kinds are part of
// the module contract: entries with a result go through define_op, the others
// through define_func.
#include "World.h"

#include "EntryErrors.h"
#include "Global.h"
#include "Instance.h"
#include "Params.h"
#include "entries/Entries.h"

namespace World {

namespace {

using namespace Entries;

using OpHandler = std::any (*)(Params);
using FuncHandler = void (*)(Params);

struct Registration {
    const char* name;
    OpHandler op;      // set for entries with a result
    FuncHandler func;  // set for entries without
    std::size_t args;  // positions every call must supply
};

constexpr Registration Op(const char* name, OpHandler handler, std::size_t args) {
    return {name, handler, nullptr, args};
}
constexpr Registration Func(const char* name, FuncHandler handler, std::size_t args) {
    return {name, nullptr, handler, args};
}

constexpr Registration Table[] = {
    Op("Instance.New", InstanceNew, 1),
    Op("Instance.GetParent", InstanceGetParent, 1),
    Func("Instance.SetParent", InstanceSetParent, 2),
    Op("Instance.GetName", InstanceGetName, 1),
    Func("Instance.SetName", InstanceSetName, 2),
    Op("Instance.Type", InstanceType, 1),
    Func("Instance.Destroy", InstanceDestroy, 1),
    Op("Instance.GetChildren", InstanceGetChildren, 1),
    Op("Instance.GetChild", InstanceGetChild, 2),
    Op("Instance.Get", InstanceGet, 2),

    Op("CFrame.RightVector", CFrameRightVector, 1),
    Op("CFrame.UpVector", CFrameUpVector, 1),
    Op("CFrame.LookVector", CFrameLookVector, 1),
    Op("CFrame.Orientation", CFrameOrientation, 1),
    Op("CFrame.Position", CFramePosition, 1),
    Op("CFrame.Transform", CFrameTransform, 1),
    Func("CFrame.RotateBy", CFrameRotateBy, 2),
    Func("CFrame.RotateTo", CFrameRotateTo, 2),
    Func("CFrame.MoveBy", CFrameMoveBy, 2),
    Func("CFrame.MoveTo", CFrameMoveTo, 2),

    Op("Model.GetScale", ModelGetScale, 1),
    Func("Model.SetScale", ModelSetScale, 2),
    Op("Model.GetColor", ModelGetColor, 1),
    Func("Model.SetColor", ModelSetColor, 2),
    Op("Model.GetModel", ModelGetModel, 1),
    Func("Model.SetModel", ModelSetModel, 2),

    Op("Light.GetType", LightGetType, 1),
    Op("Light.IsActive", LightIsActive, 1),
    Func("Light.Toggle", LightToggle, 1),
    Func("Light.SetState", LightSetState, 2),
    Op("Light.GetColor", LightGetColor, 1),
    Func("Light.SetColor", LightSetColor, 2),
    Op("Light.GetPosition", LightGetPosition, 1),
    Func("Light.SetPosition", LightSetPosition, 2),
    Op("Light.GetDirection", LightGetDirection, 1),
    Func("Light.SetDirection", LightSetDirection, 2),
    Op("Light.GetEnergy", LightGetEnergy, 1),
    Func("Light.SetEnergy", LightSetEnergy, 2),
    Op("Light.GetSpecular", LightGetSpecular, 1),
    Func("Light.SetSpecular", LightSetSpecular, 2),
    Op("Light.GetRange", LightGetRange, 1),
    Func("Light.SetRange", LightSetRange, 2),
    Op("Light.GetAttenuation", LightGetAttenuation, 1),
    Func("Light.SetAttenuation", LightSetAttenuation, 2),
    Op("Light.GetInnerCutoff", LightGetInnerCutoff, 1),
    Func("Light.SetInnerCutoff", LightSetInnerCutoff, 2),
    Op("Light.GetOuterCutoff", LightGetOuterCutoff, 1),
    Func("Light.SetOuterCutoff", LightSetOuterCutoff, 2),
    Func("Light.EnableShadow", LightEnableShadow, 1),
    Func("Light.DisableShadow", LightDisableShadow, 1),
    Op("Light.IsShadowEnabled", LightIsShadowEnabled, 1),
    Op("Light.GetShadowUpdateMode", LightGetShadowUpdateMode, 1),
    Func("Light.SetShadowUpdateMode", LightSetShadowUpdateMode, 2),
    Op("Light.GetShadowUpdateFrequency", LightGetShadowUpdateFrequency, 1),
    Func("Light.SetShadowUpdateFrequency", LightSetShadowUpdateFrequency, 2),
    Func("Light.UpdateShadow", LightUpdateShadow, 1),
    Op("Light.GetSoftness", LightGetSoftness, 1),
    Func("Light.SetSoftness", LightSetSoftness, 2),
    Op("Light.GetDepthBias", LightGetDepthBias, 1),
    Func("Light.SetDepthBias", LightSetDepthBias, 2),
    Op("Light.GetSlopeBias", LightGetSlopeBias, 1),
    Func("Light.SetSlopeBias", LightSetSlopeBias, 2),

    Op("IsKeyPressed", IsKeyPressed, 1),
    Op("IsKeyPressedRepeat", IsKeyPressedRepeat, 1),
    Op("IsKeyDown", IsKeyDown, 1),
    Op("IsKeyReleased", IsKeyReleased, 1),
    Op("GetKeyPressed", GetKeyPressed, 0),
    Op("GetCharPressed", GetCharPressed, 0),
    Func("SetExitKey", SetExitKey, 1),
    Op("IsMouseButtonPressed", IsMouseButtonPressed, 1),
    Op("IsMouseButtonDown", IsMouseButtonDown, 1),
    Op("IsMouseButtonReleased", IsMouseButtonReleased, 1),
    Op("IsMouseButtonUp", IsMouseButtonUp, 1),
    Op("GetMouseX", GetMouseX, 0),
    Op("GetMouseY", GetMouseY, 0),
    Op("GetMousePosition", GetMousePosition, 0),
    Op("GetMouseDelta", GetMouseDelta, 0),
    Func("SetMousePosition", SetMousePosition, 1),
    Func("SetMouseOffset", SetMouseOffset, 1),
    Op("GetMouseWheel", GetMouseWheel, 0),
    Func("SetMouseCursor", SetMouseCursor, 1),
    Func("ShowCursor", ShowCursor, 0),
    Func("HideCursor", HideCursor, 0),
    Op("IsCursorHidden", IsCursorHidden, 0),
    Func("EnableCursor", EnableCursor, 0),
    Func("DisableCursor", DisableCursor, 0),
    Op("IsCursorOnScreen", IsCursorOnScreen, 0),
    Func("SetCameraLookDirection", SetCameraLookDirection, 1),
    Func("SetCameraUpDirection", SetCameraUpDirection, 1),
    Func("SetCameraPosition", SetCameraPosition, 1),
    Func("SetCameraFOV", SetCameraFOV, 1),
    Op("DeltaTime", DeltaTime, 0),

    Func("LoadModel", LoadModel, 3),
    Func("UnloadModel", UnloadModel, 1),
    Op("IsKeyUp", IsKeyUp, 1),
};

static_assert(std::size(Table) == 95);

// What the module receives: the handler behind a check of the list's length,
// and a catch that puts the entry's name in front of whatever the handler
// raises for its arguments, so an error out of a tick that makes a thousand
// calls says which one failed. The check is one comparison and the catch
// costs nothing until something is thrown. Each wrapper refers to its table
// row, which lives as long as the host.
game_op WrappedOp(const Registration& entry) {
    return [&entry](std::vector<std::any> params) -> std::any {
        try {
            NeedArgs(params, entry.args);
            return entry.op(std::move(params));
        } catch (...) {
            RethrowNamed(entry.name);
        }
    };
}

game_func WrappedFunc(const Registration& entry) {
    return [&entry](std::vector<std::any> params) {
        try {
            NeedArgs(params, entry.args);
            entry.func(std::move(params));
        } catch (...) {
            RethrowNamed(entry.name);
        }
    };
}

}  // namespace

void Initialize() {
    Instance NullInstance("Null", 0);
    Instance RootInstance("Root", 0);

    for (const Registration& entry : Table) {
        if (entry.op != nullptr)
            game_def_op(std::string(entry.name), WrappedOp(entry));
        else
            game_def_func(std::string(entry.name), WrappedFunc(entry));
    }
}

}  // namespace World
