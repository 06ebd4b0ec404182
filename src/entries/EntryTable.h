// The bridge entries, written out once: every entry the host registers into
// the game module, in registration order. The order and the kinds are part of
// the module contract. VOSTREL_BRIDGE_ENTRIES holds the 95 every module gets;
// VOSTREL_BRIDGE_EXTRA_ENTRIES the entries beside them, registered after the
// 95, in their order, only into a module that asks for them by exporting
// `extra_entries` (the client library does; see World::RegisterEntries). A
// new feature adds its rows at the end of the extras, never between rows:
// a module's author meets the same entries in the same places on every host.
// VOSTREL_ALL_BRIDGE_ENTRIES is both, in order. Each row is one of
//   OP(name, handler, argument kinds, result kind)   registered through define_op
//   FUNC(name, handler, argument kinds)              registered through define_func
// and each user expands the lists with macros of its own: the handler
// declarations (Entries.h), the registration (World.cpp), the test host and
// the fuzzer. Code that needs no handler reads BridgeTable::Rows (all of
// them; the first BridgeTable::ContractCount are the 95). A handler is
// defined in the file its group names.
//
// Argument kinds, one letter per position, position 0 first:
//   i instance id (int)            k other int: key, button, cursor, colour, ms, voice
//   c model buffer capacity (int)  f float          b bool
//   h variable handle (std::any*)  v 3 floats       w 2 floats (std::vector<float>)
//   t type word     x light kind or buffer name     n instance name
//   V variable name     B buffer name     m shadow mode word     p model path
//   u text (UTF-8)      N font, image or sound name      a font, image or sound file path
//   (the last ten are std::string)
//   r rectangle: 4 floats x, y, width, height (std::vector<float>)
//   I instance ids (std::vector<int>)
// A '?' after a letter marks a position only some calls read ("Instance.New"
// reads its second only for a "Model" or a "Light"). Every call supplies the
// other positions; the registration checks that before the handler runs.
//
// Result kinds:
//   i int     b bool     f float     s std::string
//   T light kind word ("Global", "Spot", "Point")
//   M shadow mode word ("Manual", "Interval", "Continuous")
//   C children map (std::unordered_map<std::string, int>)
//   h variable handle (std::any*)
//   2, 3, G two, three, sixteen floats (std::vector<float>)
//   I instance ids (std::vector<int>)
//   R a ray's hit (std::vector<double>): empty for none, else the instance
//     id, the point x, y, z, the unit normal x, y, z and the distance
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

// clang-format off
#define VOSTREL_BRIDGE_ENTRIES(OP, FUNC)                                           \
    /* 1. Instance family: InstanceEntries.cpp */                                  \
    OP("Instance.New", InstanceNew, "tx?", 'i')                                    \
    OP("Instance.GetParent", InstanceGetParent, "i", 'i')                          \
    FUNC("Instance.SetParent", InstanceSetParent, "ii")                            \
    OP("Instance.GetName", InstanceGetName, "i", 's')                              \
    FUNC("Instance.SetName", InstanceSetName, "in")                                \
    OP("Instance.Type", InstanceType, "i", 's')                                    \
    FUNC("Instance.Destroy", InstanceDestroy, "i")                                 \
    OP("Instance.GetChildren", InstanceGetChildren, "i", 'C')                      \
    OP("Instance.GetChild", InstanceGetChild, "in", 'i')                           \
    OP("Instance.Get", InstanceGet, "iV", 'h')                                     \
    /* 11. CFrame family: CFrameEntries.cpp */                                     \
    OP("CFrame.RightVector", CFrameRightVector, "h", '3')                          \
    OP("CFrame.UpVector", CFrameUpVector, "h", '3')                                \
    OP("CFrame.LookVector", CFrameLookVector, "h", '3')                            \
    OP("CFrame.Orientation", CFrameOrientation, "h", '3')                          \
    OP("CFrame.Position", CFramePosition, "h", '3')                                \
    OP("CFrame.Transform", CFrameTransform, "h", 'G')                              \
    FUNC("CFrame.RotateBy", CFrameRotateBy, "hv")                                  \
    FUNC("CFrame.RotateTo", CFrameRotateTo, "hv")                                  \
    FUNC("CFrame.MoveBy", CFrameMoveBy, "hv")                                      \
    FUNC("CFrame.MoveTo", CFrameMoveTo, "hv")                                      \
    /* 21. Model family: ModelEntries.cpp */                                       \
    OP("Model.GetScale", ModelGetScale, "i", '3')                                  \
    FUNC("Model.SetScale", ModelSetScale, "iv")                                    \
    OP("Model.GetColor", ModelGetColor, "i", 'i')                                  \
    FUNC("Model.SetColor", ModelSetColor, "ik")                                    \
    OP("Model.GetModel", ModelGetModel, "i", 's')                                  \
    FUNC("Model.SetModel", ModelSetModel, "iB")                                    \
    /* 27. Light family: LightEntries.cpp */                                       \
    OP("Light.GetType", LightGetType, "i", 'T')                                    \
    OP("Light.IsActive", LightIsActive, "i", 'b')                                  \
    FUNC("Light.Toggle", LightToggle, "i")                                         \
    FUNC("Light.SetState", LightSetState, "ib")                                    \
    OP("Light.GetColor", LightGetColor, "i", 'i')                                  \
    FUNC("Light.SetColor", LightSetColor, "ik")                                    \
    OP("Light.GetPosition", LightGetPosition, "i", '3')                            \
    FUNC("Light.SetPosition", LightSetPosition, "iv")                              \
    OP("Light.GetDirection", LightGetDirection, "i", '3')                          \
    FUNC("Light.SetDirection", LightSetDirection, "iv")                            \
    OP("Light.GetEnergy", LightGetEnergy, "i", 'f')                                \
    FUNC("Light.SetEnergy", LightSetEnergy, "if")                                  \
    OP("Light.GetSpecular", LightGetSpecular, "i", 'f')                            \
    FUNC("Light.SetSpecular", LightSetSpecular, "if")                              \
    OP("Light.GetRange", LightGetRange, "i", 'f')                                  \
    FUNC("Light.SetRange", LightSetRange, "if")                                    \
    OP("Light.GetAttenuation", LightGetAttenuation, "i", 'f')                      \
    FUNC("Light.SetAttenuation", LightSetAttenuation, "if")                        \
    OP("Light.GetInnerCutoff", LightGetInnerCutoff, "i", 'f')                      \
    FUNC("Light.SetInnerCutoff", LightSetInnerCutoff, "if")                        \
    OP("Light.GetOuterCutoff", LightGetOuterCutoff, "i", 'f')                      \
    FUNC("Light.SetOuterCutoff", LightSetOuterCutoff, "if")                        \
    FUNC("Light.EnableShadow", LightEnableShadow, "i")                             \
    FUNC("Light.DisableShadow", LightDisableShadow, "i")                           \
    OP("Light.IsShadowEnabled", LightIsShadowEnabled, "i", 'b')                    \
    OP("Light.GetShadowUpdateMode", LightGetShadowUpdateMode, "i", 'M')            \
    FUNC("Light.SetShadowUpdateMode", LightSetShadowUpdateMode, "im")              \
    OP("Light.GetShadowUpdateFrequency", LightGetShadowUpdateFrequency, "i", 'i')  \
    FUNC("Light.SetShadowUpdateFrequency", LightSetShadowUpdateFrequency, "ik")    \
    FUNC("Light.UpdateShadow", LightUpdateShadow, "i")                             \
    OP("Light.GetSoftness", LightGetSoftness, "i", 'f')                            \
    FUNC("Light.SetSoftness", LightSetSoftness, "if")                              \
    OP("Light.GetDepthBias", LightGetDepthBias, "i", 'f')                          \
    FUNC("Light.SetDepthBias", LightSetDepthBias, "if")                            \
    OP("Light.GetSlopeBias", LightGetSlopeBias, "i", 'f')                          \
    FUNC("Light.SetSlopeBias", LightSetSlopeBias, "if")                            \
    /* 63. Input, cursor, camera and time: InputEntries.cpp */                     \
    OP("IsKeyPressed", IsKeyPressed, "k", 'b')                                     \
    OP("IsKeyPressedRepeat", IsKeyPressedRepeat, "k", 'b')                         \
    OP("IsKeyDown", IsKeyDown, "k", 'b')                                           \
    OP("IsKeyReleased", IsKeyReleased, "k", 'b')                                   \
    OP("GetKeyPressed", GetKeyPressed, "", 'i')                                    \
    OP("GetCharPressed", GetCharPressed, "", 'i')                                  \
    FUNC("SetExitKey", SetExitKey, "k")                                            \
    OP("IsMouseButtonPressed", IsMouseButtonPressed, "k", 'b')                     \
    OP("IsMouseButtonDown", IsMouseButtonDown, "k", 'b')                           \
    OP("IsMouseButtonReleased", IsMouseButtonReleased, "k", 'b')                   \
    OP("IsMouseButtonUp", IsMouseButtonUp, "k", 'b')                               \
    OP("GetMouseX", GetMouseX, "", 'i')                                            \
    OP("GetMouseY", GetMouseY, "", 'i')                                            \
    OP("GetMousePosition", GetMousePosition, "", '2')                              \
    OP("GetMouseDelta", GetMouseDelta, "", '2')                                    \
    FUNC("SetMousePosition", SetMousePosition, "w")                                \
    FUNC("SetMouseOffset", SetMouseOffset, "w")                                    \
    OP("GetMouseWheel", GetMouseWheel, "", '2')                                    \
    FUNC("SetMouseCursor", SetMouseCursor, "k")                                    \
    FUNC("ShowCursor", ShowCursor, "")                                             \
    FUNC("HideCursor", HideCursor, "")                                             \
    OP("IsCursorHidden", IsCursorHidden, "", 'b')                                  \
    FUNC("EnableCursor", EnableCursor, "")                                         \
    FUNC("DisableCursor", DisableCursor, "")                                       \
    OP("IsCursorOnScreen", IsCursorOnScreen, "", 'b')                              \
    FUNC("SetCameraLookDirection", SetCameraLookDirection, "v")                    \
    FUNC("SetCameraUpDirection", SetCameraUpDirection, "v")                        \
    FUNC("SetCameraPosition", SetCameraPosition, "v")                              \
    FUNC("SetCameraFOV", SetCameraFOV, "f")                                        \
    OP("DeltaTime", DeltaTime, "", 'f')                                            \
    /* 93. Model assets: ModelEntries.cpp */                                       \
    FUNC("LoadModel", LoadModel, "Bpc")                                            \
    FUNC("UnloadModel", UnloadModel, "B")                                          \
    /* 95. Input again, registered last: InputEntries.cpp */                       \
    OP("IsKeyUp", IsKeyUp, "k", 'b')

// Beside the 95, for modules that ask. Positions and sizes are window pixels
// from the top left corner; colours packed 0xRRGGBBAA.
#define VOSTREL_BRIDGE_EXTRA_ENTRIES(OP, FUNC)                                     \
    /* 96. 2D drawing over the scene, from tick: DrawEntries.cpp */                \
    FUNC("Draw.Text", DrawText, "uwfkN?")                                          \
    OP("Draw.MeasureText", DrawMeasureText, "ufN?", '2')                           \
    FUNC("Draw.Rectangle", DrawRectangle, "rk")                                    \
    FUNC("Draw.RectangleLines", DrawRectangleLines, "rfk")                         \
    FUNC("Draw.Line", DrawLine, "wwfk")                                            \
    FUNC("Draw.Circle", DrawCircle, "wfk")                                         \
    FUNC("Draw.Image", DrawImage, "Nrk")                                           \
    /* 103. Fonts and images from the asset directory: DrawEntries.cpp */          \
    FUNC("Font.Load", FontLoad, "Na")                                              \
    FUNC("Image.Load", ImageLoad, "Na")                                            \
    /* 105. The window: DrawEntries.cpp */                                         \
    OP("Screen.Size", ScreenSize, "", '2')                                         \
    FUNC("Screen.SetFPSCounter", ScreenSetFPSCounter, "bw")                        \
    /* Shapes and materials */                                                     \
    /* 107. A Model's emission and shadow casting: ModelLookEntries.cpp */         \
    FUNC("Model.SetEmission", ModelSetEmission, "ikf")                             \
    OP("Model.GetEmissionColor", ModelGetEmissionColor, "i", 'i')                  \
    OP("Model.GetEmissionStrength", ModelGetEmissionStrength, "i", 'f')            \
    FUNC("Model.SetCastShadow", ModelSetCastShadow, "ib")                          \
    OP("Model.GetCastShadow", ModelGetCastShadow, "i", 'b')                        \
    /* Sound */                                                                    \
    /* 112. Sounds, voices and music from the asset directory: SoundEntries.cpp */ \
    FUNC("Sound.Load", SoundLoad, "Na")                                            \
    OP("Sound.Play", SoundPlay, "Nfff", 'i')                                       \
    OP("Sound.PlayAt", SoundPlayAt, "Nvf", 'i')                                    \
    FUNC("Voice.Stop", VoiceStop, "k")                                             \
    FUNC("Voice.SetPosition", VoiceSetPosition, "kv")                              \
    OP("Voice.IsPlaying", VoiceIsPlaying, "k", 'b')                                \
    FUNC("Music.Play", MusicPlay, "ab")                                            \
    FUNC("Music.Stop", MusicStop, "")                                              \
    FUNC("Music.SetVolume", MusicSetVolume, "f")                                   \
    FUNC("Audio.SetMasterVolume", AudioSetMasterVolume, "f")                     \
    /* Repeatable runs */                                                          \
    /* 122. The frame number and a seeded random source: RunEntries.cpp */         \
    OP("Frame.Number", FrameNumber, "", 'i')                                       \
    FUNC("Random.SetSeed", RandomSetSeed, "k")                                     \
    OP("Random.Integer", RandomInteger, "kk", 'i')                                 \
    OP("Random.Float", RandomFloat, "", 'f')                                       \
    /* Graphics settings */                                                        \
    /* 126. Render scale, edge smoothing, frame cap: GraphicsEntries.cpp */        \
    FUNC("Screen.SetRenderScale", ScreenSetRenderScale, "f")                       \
    OP("Screen.GetRenderScale", ScreenGetRenderScale, "", 'f')                     \
    FUNC("Screen.SetAutoScale", ScreenSetAutoScale, "f")                           \
    OP("Screen.GetAutoScale", ScreenGetAutoScale, "", 'f')                         \
    FUNC("Screen.SetEdgeSmoothing", ScreenSetEdgeSmoothing, "b")                   \
    OP("Screen.GetEdgeSmoothing", ScreenGetEdgeSmoothing, "", 'b')                 \
    FUNC("Screen.SetFPSCap", ScreenSetFPSCap, "k")                                 \
    OP("Screen.GetFPSCap", ScreenGetFPSCap, "", 'i')                               \
    OP("Screen.SetVSync", ScreenSetVSync, "b", 'b')                                \
    /* 135. Shadow quality for every light: GraphicsEntries.cpp */                 \
    FUNC("Shadow.SetMapSize", ShadowSetMapSize, "k")                               \
    OP("Shadow.GetMapSize", ShadowGetMapSize, "", 'i')                             \
    FUNC("Shadow.SetSoft", ShadowSetSoft, "b")                                     \
    OP("Shadow.GetSoft", ShadowGetSoft, "", 'b')                                   \
    /* Collisions */                                                               \
    /* 139. Rays, picking and overlaps: CollisionEntries.cpp */                    \
    OP("Physics.Raycast", PhysicsRaycast, "vvfIb", 'R')                            \
    OP("Physics.Pick", PhysicsPick, "wfIb", 'R')                                   \
    OP("Physics.OverlapBox", PhysicsOverlapBox, "vvv", 'I')                        \
    OP("Physics.OverlapSphere", PhysicsOverlapSphere, "vf", 'I')                   \
    /* 143. Bodies and the simulation: BodyEntries.cpp */                          \
    FUNC("Body.SetDynamic", BodySetDynamic, "if")                                  \
    FUNC("Body.SetKinematic", BodySetKinematic, "i")                               \
    FUNC("Body.SetStatic", BodySetStatic, "i")                                     \
    OP("Body.GetKind", BodyGetKind, "i", 's')                                      \
    OP("Body.GetVelocity", BodyGetVelocity, "i", '3')                              \
    FUNC("Body.SetVelocity", BodySetVelocity, "iv")                                \
    OP("Body.GetAngularVelocity", BodyGetAngularVelocity, "i", '3')                \
    FUNC("Body.SetAngularVelocity", BodySetAngularVelocity, "iv")                  \
    FUNC("Body.ApplyImpulse", BodyApplyImpulse, "iv")                              \
    FUNC("Body.ApplyImpulseAt", BodyApplyImpulseAt, "ivv")                         \
    FUNC("Body.SetFriction", BodySetFriction, "if")                                \
    FUNC("Body.SetBounciness", BodySetBounciness, "if")                            \
    FUNC("Physics.SetGravity", PhysicsSetGravity, "v")                             \
    OP("Physics.GetGravity", PhysicsGetGravity, "", '3')                           \
    OP("Physics.ContactsBegun", PhysicsContactsBegun, "", 'I')                     \
    OP("Physics.ContactsEnded", PhysicsContactsEnded, "", 'I')

#define VOSTREL_ALL_BRIDGE_ENTRIES(OP, FUNC) \
    VOSTREL_BRIDGE_ENTRIES(OP, FUNC)         \
    VOSTREL_BRIDGE_EXTRA_ENTRIES(OP, FUNC)
// clang-format on

namespace BridgeTable {

// One row without its handler; `result` is 0 for a func.
struct Row {
    const char* name;
    bool op;
    const char* args;
    char result;
};

#define VOSTREL_BRIDGE_ROW_OP(name, handler, args, result) Row{name, true, args, result},
#define VOSTREL_BRIDGE_ROW_FUNC(name, handler, args) Row{name, false, args, 0},
inline constexpr Row Rows[] = {VOSTREL_ALL_BRIDGE_ENTRIES(VOSTREL_BRIDGE_ROW_OP, VOSTREL_BRIDGE_ROW_FUNC)};
inline constexpr Row ContractRows[] = {VOSTREL_BRIDGE_ENTRIES(VOSTREL_BRIDGE_ROW_OP, VOSTREL_BRIDGE_ROW_FUNC)};
#undef VOSTREL_BRIDGE_ROW_OP
#undef VOSTREL_BRIDGE_ROW_FUNC

inline constexpr std::size_t Count = std::size(Rows);
// The entries every module gets, whether it asks for more or not.
inline constexpr std::size_t ContractCount = std::size(ContractRows);
static_assert(ContractCount == 95);

// Positions any call may read: the letters.
constexpr std::size_t Positions(std::string_view kinds) {
    std::size_t n = 0;
    for (char kind : kinds) n += kind != '?';
    return n;
}

// Positions every call must supply: the letters before the first '?'.
constexpr std::size_t Required(std::string_view kinds) {
    std::size_t marked = kinds.find('?');
    return marked == std::string_view::npos ? kinds.size() : marked - 1;
}

constexpr bool IsArgumentKind(char kind) {
    return std::string_view("ikcfbhvwtxnVBmpuNarI").find(kind) != std::string_view::npos;
}

constexpr bool IsResultKind(char kind) {
    return std::string_view("ibfsTMCh23GIR").find(kind) != std::string_view::npos;
}

// Every letter known; a '?' follows a letter, and once one position is
// marked, so is every later one.
constexpr bool WellFormed(const Row& row) {
    std::string_view kinds = row.args;
    bool marked = false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == '?') {
            if (i == 0 || kinds[i - 1] == '?') return false;
            continue;
        }
        if (!IsArgumentKind(kinds[i])) return false;
        bool optional = i + 1 < kinds.size() && kinds[i + 1] == '?';
        if (marked && !optional) return false;
        marked = optional;
    }
    return row.op ? IsResultKind(row.result) : row.result == 0;
}

// Two names alike, compared up to their first difference: over every pair
// of rows, a comparison that measured both names first took clang past its
// limit of constant-evaluation steps.
constexpr bool SameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Every row well formed, and no name twice (the later would replace the
// earlier in the module's table).
constexpr bool AllWellFormed() {
    for (std::size_t i = 0; i < Count; ++i) {
        if (!WellFormed(Rows[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(Rows[i].name, Rows[j].name)) return false;
    }
    return true;
}
static_assert(AllWellFormed());

}  // namespace BridgeTable
