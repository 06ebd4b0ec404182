// World::Initialize: "Null" and "Root", then every bridge entry registered
// into the game module in a fixed order. The order and the kinds are part of
// the module contract: entries with a result go through define_op, the others
// through define_func.
#include "World.h"

#include "Global.h"
#include "Instance.h"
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
};

constexpr Registration Op(const char* name, OpHandler handler) { return {name, handler, nullptr}; }
constexpr Registration Func(const char* name, FuncHandler handler) { return {name, nullptr, handler}; }

constexpr Registration Table[] = {
    Op("Instance.New", InstanceNew),
    Op("Instance.GetParent", InstanceGetParent),
    Func("Instance.SetParent", InstanceSetParent),
    Op("Instance.GetName", InstanceGetName),
    Func("Instance.SetName", InstanceSetName),
    Op("Instance.Type", InstanceType),
    Func("Instance.Destroy", InstanceDestroy),
    Op("Instance.GetChildren", InstanceGetChildren),
    Op("Instance.GetChild", InstanceGetChild),
    Op("Instance.Get", InstanceGet),

    Op("CFrame.RightVector", CFrameRightVector),
    Op("CFrame.UpVector", CFrameUpVector),
    Op("CFrame.LookVector", CFrameLookVector),
    Op("CFrame.Orientation", CFrameOrientation),
    Op("CFrame.Position", CFramePosition),
    Op("CFrame.Transform", CFrameTransform),
    Func("CFrame.RotateBy", CFrameRotateBy),
    Func("CFrame.RotateTo", CFrameRotateTo),
    Func("CFrame.MoveBy", CFrameMoveBy),
    Func("CFrame.MoveTo", CFrameMoveTo),

    Op("Model.GetScale", ModelGetScale),
    Func("Model.SetScale", ModelSetScale),
    Op("Model.GetColor", ModelGetColor),
    Func("Model.SetColor", ModelSetColor),
    Op("Model.GetModel", ModelGetModel),
    Func("Model.SetModel", ModelSetModel),

    Op("Light.GetType", LightGetType),
    Op("Light.IsActive", LightIsActive),
    Func("Light.Toggle", LightToggle),
    Func("Light.SetState", LightSetState),
    Op("Light.GetColor", LightGetColor),
    Func("Light.SetColor", LightSetColor),
    Op("Light.GetPosition", LightGetPosition),
    Func("Light.SetPosition", LightSetPosition),
    Op("Light.GetDirection", LightGetDirection),
    Func("Light.SetDirection", LightSetDirection),
    Op("Light.GetEnergy", LightGetEnergy),
    Func("Light.SetEnergy", LightSetEnergy),
    Op("Light.GetSpecular", LightGetSpecular),
    Func("Light.SetSpecular", LightSetSpecular),
    Op("Light.GetRange", LightGetRange),
    Func("Light.SetRange", LightSetRange),
    Op("Light.GetAttenuation", LightGetAttenuation),
    Func("Light.SetAttenuation", LightSetAttenuation),
    Op("Light.GetInnerCutoff", LightGetInnerCutoff),
    Func("Light.SetInnerCutoff", LightSetInnerCutoff),
    Op("Light.GetOuterCutoff", LightGetOuterCutoff),
    Func("Light.SetOuterCutoff", LightSetOuterCutoff),
    Func("Light.EnableShadow", LightEnableShadow),
    Func("Light.DisableShadow", LightDisableShadow),
    Op("Light.IsShadowEnabled", LightIsShadowEnabled),
    Op("Light.GetShadowUpdateMode", LightGetShadowUpdateMode),
    Func("Light.SetShadowUpdateMode", LightSetShadowUpdateMode),
    Op("Light.GetShadowUpdateFrequency", LightGetShadowUpdateFrequency),
    Func("Light.SetShadowUpdateFrequency", LightSetShadowUpdateFrequency),
    Func("Light.UpdateShadow", LightUpdateShadow),
    Op("Light.GetSoftness", LightGetSoftness),
    Func("Light.SetSoftness", LightSetSoftness),
    Op("Light.GetDepthBias", LightGetDepthBias),
    Func("Light.SetDepthBias", LightSetDepthBias),
    Op("Light.GetSlopeBias", LightGetSlopeBias),
    Func("Light.SetSlopeBias", LightSetSlopeBias),

    Op("IsKeyPressed", IsKeyPressed),
    Op("IsKeyPressedRepeat", IsKeyPressedRepeat),
    Op("IsKeyDown", IsKeyDown),
    Op("IsKeyReleased", IsKeyReleased),
    Op("GetKeyPressed", GetKeyPressed),
    Op("GetCharPressed", GetCharPressed),
    Func("SetExitKey", SetExitKey),
    Op("IsMouseButtonPressed", IsMouseButtonPressed),
    Op("IsMouseButtonDown", IsMouseButtonDown),
    Op("IsMouseButtonReleased", IsMouseButtonReleased),
    Op("IsMouseButtonUp", IsMouseButtonUp),
    Op("GetMouseX", GetMouseX),
    Op("GetMouseY", GetMouseY),
    Op("GetMousePosition", GetMousePosition),
    Op("GetMouseDelta", GetMouseDelta),
    Func("SetMousePosition", SetMousePosition),
    Func("SetMouseOffset", SetMouseOffset),
    Op("GetMouseWheel", GetMouseWheel),
    Func("SetMouseCursor", SetMouseCursor),
    Func("ShowCursor", ShowCursor),
    Func("HideCursor", HideCursor),
    Op("IsCursorHidden", IsCursorHidden),
    Func("EnableCursor", EnableCursor),
    Func("DisableCursor", DisableCursor),
    Op("IsCursorOnScreen", IsCursorOnScreen),
    Func("SetCameraLookDirection", SetCameraLookDirection),
    Func("SetCameraUpDirection", SetCameraUpDirection),
    Func("SetCameraPosition", SetCameraPosition),
    Func("SetCameraFOV", SetCameraFOV),
    Op("DeltaTime", DeltaTime),

    Func("LoadModel", LoadModel),
    Func("UnloadModel", UnloadModel),
    Op("IsKeyUp", IsKeyUp),
};

static_assert(std::size(Table) == 95);

}  // namespace

void Initialize() {
    Instance NullInstance("Null", 0);
    Instance RootInstance("Root", 0);
    RegisterEntries();
}

void RegisterEntries() {
    for (const Registration& entry : Table) {
        if (entry.op != nullptr)
            game_def_op(std::string(entry.name), game_op(entry.op));
        else
            game_def_func(std::string(entry.name), game_func(entry.func));
    }
}

}  // namespace World
