// The byte language of the bridge fuzzer, shared by the fuzzer (which reads
// it) and the seed writer (which writes it). An input is a sequence of steps;
// each step starts with an opcode byte and reads what it needs front to back.
// A byte past the end reads as 0, so every input is a valid script.
//
// Values are mostly picked from pools by index: the same byte means the same
// value in every build, which keeps the seeds meaningful when the code
// changes, while 0xFF escapes to raw bytes (any int, any float, any string).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace BridgeInput {

enum Step : std::uint8_t {
    CallEntry,  // entry byte, shape byte, one value per argument
    CallAny,    // name byte, table byte, count byte, that many free values
    NewCFrame,  // "Instance.New" {"CFrame"}, then its "Value" handle
    NewModel,   // buffer byte: "Instance.New" {"Model", name}, then its "CFrame" handle
    NewLight,   // kind byte: "Instance.New" {"Light", kind}
    Load,       // buffer byte, capacity byte: "LoadModel"
    Unload,     // buffer byte: "UnloadModel"
    SetModel,   // id byte, buffer byte: "Model.SetModel"
    Name,       // id byte, name byte: "Instance.SetName"
    Parent,     // id byte, id byte: "Instance.SetParent"
    Destroy,    // id byte: "Instance.Destroy"
    Draw,       // World::Buffers::Draw() with the recorder
    StepCount
};

// Argument kinds of the entry table:
//   i instance id      h variable handle     v 3D float list    w 2D float list
//   f float            b bool                k int code         c capacity
//   t type word        x kind or buffer      n instance name    V variable name
//   B buffer name      m shadow mode word    p model path
// Result kinds of the ops (0 for the funcs):
//   i int    b bool    f float    s string    T light type word
//   M shadow mode word   C children map   h variable handle
//   2 two floats   3 three floats   G sixteen floats
struct Entry {
    const char* name;
    bool op;  // registered through define_op (has a result)
    const char* args;
    char result;
};

// The 95 entries in registration order.
inline constexpr Entry Entries[] = {
    {"Instance.New", true, "tx", 'i'},
    {"Instance.GetParent", true, "i", 'i'},
    {"Instance.SetParent", false, "ii", 0},
    {"Instance.GetName", true, "i", 's'},
    {"Instance.SetName", false, "in", 0},
    {"Instance.Type", true, "i", 's'},
    {"Instance.Destroy", false, "i", 0},
    {"Instance.GetChildren", true, "i", 'C'},
    {"Instance.GetChild", true, "in", 'i'},
    {"Instance.Get", true, "iV", 'h'},
    {"CFrame.RightVector", true, "h", '3'},
    {"CFrame.UpVector", true, "h", '3'},
    {"CFrame.LookVector", true, "h", '3'},
    {"CFrame.Orientation", true, "h", '3'},
    {"CFrame.Position", true, "h", '3'},
    {"CFrame.Transform", true, "h", 'G'},
    {"CFrame.RotateBy", false, "hv", 0},
    {"CFrame.RotateTo", false, "hv", 0},
    {"CFrame.MoveBy", false, "hv", 0},
    {"CFrame.MoveTo", false, "hv", 0},
    {"Model.GetScale", true, "i", '3'},
    {"Model.SetScale", false, "iv", 0},
    {"Model.GetColor", true, "i", 'i'},
    {"Model.SetColor", false, "ik", 0},
    {"Model.GetModel", true, "i", 's'},
    {"Model.SetModel", false, "iB", 0},
    {"Light.GetType", true, "i", 'T'},
    {"Light.IsActive", true, "i", 'b'},
    {"Light.Toggle", false, "i", 0},
    {"Light.SetState", false, "ib", 0},
    {"Light.GetColor", true, "i", 'i'},
    {"Light.SetColor", false, "ik", 0},
    {"Light.GetPosition", true, "i", '3'},
    {"Light.SetPosition", false, "iv", 0},
    {"Light.GetDirection", true, "i", '3'},
    {"Light.SetDirection", false, "iv", 0},
    {"Light.GetEnergy", true, "i", 'f'},
    {"Light.SetEnergy", false, "if", 0},
    {"Light.GetSpecular", true, "i", 'f'},
    {"Light.SetSpecular", false, "if", 0},
    {"Light.GetRange", true, "i", 'f'},
    {"Light.SetRange", false, "if", 0},
    {"Light.GetAttenuation", true, "i", 'f'},
    {"Light.SetAttenuation", false, "if", 0},
    {"Light.GetInnerCutoff", true, "i", 'f'},
    {"Light.SetInnerCutoff", false, "if", 0},
    {"Light.GetOuterCutoff", true, "i", 'f'},
    {"Light.SetOuterCutoff", false, "if", 0},
    {"Light.EnableShadow", false, "i", 0},
    {"Light.DisableShadow", false, "i", 0},
    {"Light.IsShadowEnabled", true, "i", 'b'},
    {"Light.GetShadowUpdateMode", true, "i", 'M'},
    {"Light.SetShadowUpdateMode", false, "im", 0},
    {"Light.GetShadowUpdateFrequency", true, "i", 'i'},
    {"Light.SetShadowUpdateFrequency", false, "ik", 0},
    {"Light.UpdateShadow", false, "i", 0},
    {"Light.GetSoftness", true, "i", 'f'},
    {"Light.SetSoftness", false, "if", 0},
    {"Light.GetDepthBias", true, "i", 'f'},
    {"Light.SetDepthBias", false, "if", 0},
    {"Light.GetSlopeBias", true, "i", 'f'},
    {"Light.SetSlopeBias", false, "if", 0},
    {"IsKeyPressed", true, "k", 'b'},
    {"IsKeyPressedRepeat", true, "k", 'b'},
    {"IsKeyDown", true, "k", 'b'},
    {"IsKeyReleased", true, "k", 'b'},
    {"GetKeyPressed", true, "", 'i'},
    {"GetCharPressed", true, "", 'i'},
    {"SetExitKey", false, "k", 0},
    {"IsMouseButtonPressed", true, "k", 'b'},
    {"IsMouseButtonDown", true, "k", 'b'},
    {"IsMouseButtonReleased", true, "k", 'b'},
    {"IsMouseButtonUp", true, "k", 'b'},
    {"GetMouseX", true, "", 'i'},
    {"GetMouseY", true, "", 'i'},
    {"GetMousePosition", true, "", '2'},
    {"GetMouseDelta", true, "", '2'},
    {"SetMousePosition", false, "w", 0},
    {"SetMouseOffset", false, "w", 0},
    {"GetMouseWheel", true, "", '2'},
    {"SetMouseCursor", false, "k", 0},
    {"ShowCursor", false, "", 0},
    {"HideCursor", false, "", 0},
    {"IsCursorHidden", true, "", 'b'},
    {"EnableCursor", false, "", 0},
    {"DisableCursor", false, "", 0},
    {"IsCursorOnScreen", true, "", 'b'},
    {"SetCameraLookDirection", false, "v", 0},
    {"SetCameraUpDirection", false, "v", 0},
    {"SetCameraPosition", false, "v", 0},
    {"SetCameraFOV", false, "f", 0},
    {"DeltaTime", true, "", 'f'},
    {"LoadModel", false, "Bpc", 0},
    {"UnloadModel", false, "B", 0},
    {"IsKeyUp", true, "k", 'b'},
};
inline constexpr std::size_t EntryCount = std::size(Entries);
static_assert(EntryCount == 95);

inline int EntryIndex(std::string_view name) {
    for (std::size_t i = 0; i < EntryCount; ++i)
        if (name == Entries[i].name) return static_cast<int>(i);
    return -1;
}

// Names no entry has: near misses of real names, the wrong case, empty.
inline constexpr const char* UnknownNames[] = {
    "", "instance.new", "Instance.new", "Instance.New ", "Instance", "Instance.Create",
    "CFrame.Rotate", "Light.SetCutOff", "Light.SetInnerCutOff", "Model.SetPosition",
    "IsKeyup", "GetMouseWheelMoveV", "SetCameraFov", "LoadModels", "Null", "Root",
};

// String pools by kind. Each kind's own pool comes first; a selector byte of
// 128 or more picks from every pool together (a word of another kind).
inline constexpr const char* TypeWords[] = {"CFrame", "Model", "Light"};
inline constexpr const char* LightKinds[] = {"Global", "Spot", "Point"};
inline constexpr const char* BufferNames[] = {"base", "other", "third"};
inline constexpr const char* KindOrBuffer[] = {"base", "Point", "Spot", "Global", "other", "third"};
inline constexpr const char* InstanceNames[] = {"player", "a", "b", "light", "base", "", "Root", "Null"};
inline constexpr const char* VariableNames[] = {"Value", "CFrame", "Color", "Scale", "Tied Model",
                                                "Buffer Index", "x", ""};
inline constexpr const char* ModeWords[] = {"Manual", "Interval", "Continuous"};
inline constexpr const char* ModelPaths[] = {"base.fbx", "missing.fbx", "", "../base.fbx"};
// Near misses every fatal check must reject.
inline constexpr const char* OtherWords[] = {"cframe", "model", "light", "Sphere", "Sun", "null", "interval",
                                             "point", "Model ", " Light", "MANUAL", "ghost", "Base"};

inline constexpr float Floats[] = {
    0.0f, 1.0f, -1.0f, 2.0f, 0.5f, 3.0f, 10.0f, 90.0f, 30.0f, 1.5707964f, -2.0f, 1.75f, -6.0f,
    500.0f, 10.9f, -3.7f, 4096.0f, 70.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::denorm_min(), -0.0f, 3e9f, -3e9f,
};

inline constexpr int Ints[] = {
    0, 1, 2, 3, -1, 65, 256, 32, 7, 10, 255, 1000, 16, -8705, -16776961,
    std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 349, 512, 0x7fff,
};

// Free values: the kind a free argument takes (CallAny, or an argument
// whose mode byte asks for a value of another kind).
enum FreeKind : std::uint8_t {
    FreeInt, FreeFloat, FreeBool, FreeString, FreeFloats, FreeHandle, FreeId, FreeDouble,
    FreeLong, FreeUnsigned, FreeCString, FreeEmpty, FreeDoubles, FreeInts, FreeMap, FreeNullHandle,
    FreeKindCount
};

// Mode byte of a typed argument: below WrongKind the argument has its own
// kind, from WrongKind on it is a free value of the kind the next byte picks.
inline constexpr std::uint8_t WrongKind = 0xE0;
// Selector byte that escapes from a pool to raw bytes.
inline constexpr std::uint8_t Raw = 0xFF;
// Shape byte of CallEntry: the low bits choose the list's shape.
enum Shape : std::uint8_t { Exact = 0, ExactAgain = 1, Short = 2, Longer = 3 };
// Shape bit that calls the entry through the other table.
inline constexpr std::uint8_t OtherTable = 0x80;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    float Float32() {
        std::uint32_t bits = static_cast<std::uint32_t>(Int32());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::string String(std::size_t max = 32) {
        std::size_t n = Byte() % (max + 1);
        std::string s;
        for (std::size_t i = 0; i < n && !Done(); ++i) s.push_back(static_cast<char>(Byte()));
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace BridgeInput
