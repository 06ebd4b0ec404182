// The handlers behind the bridge entries, one family per file. Each takes the
// argument list by value, captures nothing and works on global state only;
// World::Initialize registers them under their entry names.
#pragma once

#include <any>
#include <vector>

namespace World::Entries {

using Params = std::vector<std::any>;

// Instance family (InstanceEntries.cpp)
std::any InstanceNew(Params params);
std::any InstanceGetParent(Params params);
void InstanceSetParent(Params params);
std::any InstanceGetName(Params params);
void InstanceSetName(Params params);
std::any InstanceType(Params params);
void InstanceDestroy(Params params);
std::any InstanceGetChildren(Params params);
std::any InstanceGetChild(Params params);
std::any InstanceGet(Params params);

// CFrame family (CFrameEntries.cpp)
std::any CFrameRightVector(Params params);
std::any CFrameUpVector(Params params);
std::any CFrameLookVector(Params params);
std::any CFrameOrientation(Params params);
std::any CFramePosition(Params params);
std::any CFrameTransform(Params params);
void CFrameRotateBy(Params params);
void CFrameRotateTo(Params params);
void CFrameMoveBy(Params params);
void CFrameMoveTo(Params params);

// Model family and model assets (ModelEntries.cpp)
std::any ModelGetScale(Params params);
void ModelSetScale(Params params);
std::any ModelGetColor(Params params);
void ModelSetColor(Params params);
std::any ModelGetModel(Params params);
void ModelSetModel(Params params);
void LoadModel(Params params);
void UnloadModel(Params params);

// Light family (LightEntries.cpp)
std::any LightGetType(Params params);
std::any LightIsActive(Params params);
void LightToggle(Params params);
void LightSetState(Params params);
std::any LightGetColor(Params params);
void LightSetColor(Params params);
std::any LightGetPosition(Params params);
void LightSetPosition(Params params);
std::any LightGetDirection(Params params);
void LightSetDirection(Params params);
std::any LightGetEnergy(Params params);
void LightSetEnergy(Params params);
std::any LightGetSpecular(Params params);
void LightSetSpecular(Params params);
std::any LightGetRange(Params params);
void LightSetRange(Params params);
std::any LightGetAttenuation(Params params);
void LightSetAttenuation(Params params);
std::any LightGetInnerCutoff(Params params);
void LightSetInnerCutoff(Params params);
std::any LightGetOuterCutoff(Params params);
void LightSetOuterCutoff(Params params);
void LightEnableShadow(Params params);
void LightDisableShadow(Params params);
std::any LightIsShadowEnabled(Params params);
std::any LightGetShadowUpdateMode(Params params);
void LightSetShadowUpdateMode(Params params);
std::any LightGetShadowUpdateFrequency(Params params);
void LightSetShadowUpdateFrequency(Params params);
void LightUpdateShadow(Params params);
std::any LightGetSoftness(Params params);
void LightSetSoftness(Params params);
std::any LightGetDepthBias(Params params);
void LightSetDepthBias(Params params);
std::any LightGetSlopeBias(Params params);
void LightSetSlopeBias(Params params);

// Input, cursor, camera and time (InputEntries.cpp)
std::any IsKeyPressed(Params params);
std::any IsKeyPressedRepeat(Params params);
std::any IsKeyDown(Params params);
std::any IsKeyReleased(Params params);
std::any IsKeyUp(Params params);
std::any GetKeyPressed(Params params);
std::any GetCharPressed(Params params);
void SetExitKey(Params params);
std::any IsMouseButtonPressed(Params params);
std::any IsMouseButtonDown(Params params);
std::any IsMouseButtonReleased(Params params);
std::any IsMouseButtonUp(Params params);
std::any GetMouseX(Params params);
std::any GetMouseY(Params params);
std::any GetMousePosition(Params params);
std::any GetMouseDelta(Params params);
void SetMousePosition(Params params);
void SetMouseOffset(Params params);
std::any GetMouseWheel(Params params);
void SetMouseCursor(Params params);
void ShowCursor(Params params);
void HideCursor(Params params);
std::any IsCursorHidden(Params params);
void EnableCursor(Params params);
void DisableCursor(Params params);
std::any IsCursorOnScreen(Params params);
void SetCameraLookDirection(Params params);
void SetCameraUpDirection(Params params);
void SetCameraPosition(Params params);
void SetCameraFOV(Params params);
std::any DeltaTime(Params params);

}  // namespace World::Entries
