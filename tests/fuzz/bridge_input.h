// The byte language of the bridge fuzzer, shared by the fuzzer (which reads
// it) and the seed writer (which writes it). An input is a sequence of steps;
// each step starts with an opcode byte and reads what it needs front to back.
// A byte past the end reads as 0, so every input is a valid script.
//
// Values are mostly picked from pools by index: the same byte means the same
// value in every build, which keeps the seeds meaningful when the code
// changes, while 0xFF escapes to raw bytes (any int, any float, any string).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "entries/EntryTable.h"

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

// The entries as EntryTable.h lists them, in registration order: an entry
// byte is an index into this table, so the seeds keep their meaning as long
// as the registration order does. The argument and result letters are the
// table's (its header explains them); a call of an entry's own shape sends
// every position any call may read, so the '?' marks are dropped here.
struct Entry {
    const char* name;
    bool op;  // registered through define_op (has a result)
    char args[8];  // one kind letter per position
    char result;   // 0 for the funcs
};

constexpr Entry FromRow(const BridgeTable::Row& row) {
    Entry entry{row.name, row.op, {}, row.result};
    std::size_t n = 0;
    for (const char* kind = row.args; *kind != '\0'; ++kind)
        if (*kind != '?') entry.args[n++] = *kind;
    return entry;
}

inline constexpr auto Entries = [] {
    std::array<Entry, BridgeTable::Count> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (BridgeTable::Positions(BridgeTable::Rows[i].args) >= sizeof entries[i].args)
            throw "an entry with more positions than Entry::args holds";
        entries[i] = FromRow(BridgeTable::Rows[i]);
    }
    return entries;
}();
inline constexpr std::size_t EntryCount = std::size(Entries);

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
// Files, and built-in shape names: one that exists, one with the prefix
// that is no shape.
inline constexpr const char* ModelPaths[] = {"base.fbx", "missing.fbx", "", "../base.fbx", "shape:cube",
                                             "shape:pyramid"};
// Text to draw: plain, accented, empty, broken UTF-8 (a stray byte, a cut
// sequence, an overlong form), several lines.
inline constexpr const char* Texts[] = {"Score: 1234", "Ünïcödé € ß", "", "\xff\xfe bad", "cut \xe2\x82",
                                        "\xc0\xaf", "two\nlines"};
// Font, image and sound names, and their files: none of these files exists.
inline constexpr const char* AssetNames[] = {"", "title", "logo", "missing",
                                             "coin"};
inline constexpr const char* AssetPaths[] = {"missing.ttf", "missing.png", "", "base.fbx", "../logo.png",
                                             "missing.wav", "missing.ogg"};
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
