// Writes the bridge fuzzer's seed corpus: the call sequences the sample game
// and the scene tests make, encoded in the fuzzer's byte language.
//   make_bridge_seeds <directory>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge_input.h"

using namespace BridgeInput;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One encoded argument and the kind it stands for ('*' fits any position:
// a value of another kind).
struct Value {
    // Letter of the argument kind, compared with the entry's own letter in Script::Call, so a
    // helper used at the wrong position stops the tool instead of producing a misread seed.
    char kind;
    // The mode byte comes first, then the payload. WrongId, Script::Load and Script::Longer skip
    // that first byte when they reuse a value where no mode byte is read, so each helper has to
    // keep it in front.
    Bytes bytes;
};

// Lowest byte first, the order in which Reader::Int32 puts the number together. The cast to
// unsigned makes the shift of a negative number well defined. 2048 becomes 00 08 00 00.
void PutInt32(Bytes& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// Writes the pool index if the float is in Floats, otherwise Raw and its four bytes: 1.75 is the
// single byte 11, while 25 is not in the pool and becomes FF 00 00 C8 41.
void PutFloat(Bytes& out, float f) {
    // Bits are compared rather than values: == would never find the NaN entry and would take -0
    // for the 0 at index 0 instead of its own entry at index 24.
    for (std::size_t i = 0; i < std::size(Floats); ++i)
        if (std::memcmp(&Floats[i], &f, sizeof f) == 0) return out.push_back(static_cast<std::uint8_t>(i));
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof f);
    out.push_back(Raw);
    PutInt32(out, bits);
}

// The same scheme as PutFloat with the Ints pool: 256 is the single byte 6, and -5, which the pool
// lacks, becomes FF FB FF FF FF.
void PutInt(Bytes& out, int v) {
    for (std::size_t i = 0; i < std::size(Ints); ++i)
        if (Ints[i] == v) return out.push_back(static_cast<std::uint8_t>(i));
    out.push_back(Raw);
    PutInt32(out, v);
}

// The index depends on the pool passed in, so the same word can have different bytes: "Spot" is 1
// in LightKinds and 2 in KindOrBuffer. The caller must pass the pool that the reading side uses at
// that position.
template <std::size_t N>
void PutWord(Bytes& out, const char* const (&pool)[N], const std::string& word) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == pool[i]) return out.push_back(static_cast<std::uint8_t>(i));
    // Reader::String takes the length byte modulo 33 by default, so a length of 33 would read back
    // as 0 and the characters would then be taken for the next values or steps.
    if (word.size() > 32) throw std::length_error("seed word longer than 32 bytes");
    out.push_back(Raw);
    out.push_back(static_cast<std::uint8_t>(word.size()));
    out.insert(out.end(), word.begin(), word.end());
}

// The leading byte is 0 for the usual number of components, otherwise 0xF0 plus the count. With a
// usual count of 3, {1, 2} becomes F2 01 03 and an empty list is just F0. The count has to stay at
// 15 or below, as 16 would wrap round to 0 and look like the usual length.
Bytes FloatBytes(std::initializer_list<float> values, std::size_t usual) {
    Bytes out{values.size() == usual ? std::uint8_t{0} : static_cast<std::uint8_t>(0xF0 + values.size())};
    for (float f : values) PutFloat(out, f);
    return out;
}

// Typed values: a mode byte of 0, then the kind's own bytes.
Value Recent(int back = 0) { return {'i', {0, static_cast<std::uint8_t>(back)}}; }  // 0: the latest new id
// Null, Root and NextId use fixed selector bytes in the position where Recent puts its distance
// back, so small distances and these special ids share one byte.
Value Null() { return {'i', {0, 0xC0}}; }
Value Root() { return {'i', {0, 0xC1}}; }
Value NextId() { return {'i', {0, 0xC2}}; }
// Ids have no number pool, so the number follows Raw directly even when Ints holds it:
// IdNumber(1000) is 00 FF E8 03 00 00.
Value IdNumber(int id) {
    Value v{'i', {0, Raw}};
    PutInt32(v.bytes, id);
    return v;
}
// Picks a handle by distance, separately from ids: a CFrame call takes a Handle, while Instance,
// Model and Light calls take a Recent id.
Value Handle(int back = 0) { return {'h', {0, static_cast<std::uint8_t>(back)}}; }
// Three components are the usual length here, so Vec({1, 1, 1}) is 00 00 01 01 01: mode, length
// marker, three pool indexes. Other lengths are accepted on purpose, and the scripts use them to
// send malformed vectors.
Value Vec(std::initializer_list<float> values) {
    Value v{'v', {0}};
    Bytes list = FloatBytes(values, 3);
    v.bytes.insert(v.bytes.end(), list.begin(), list.end());
    return v;
}
// Here two components are usual: {500, 500} gets the length marker 0, whereas the same list given
// to Vec would get F2.
Value Vec2(std::initializer_list<float> values) {
    Value v{'w', {0}};
    Bytes list = FloatBytes(values, 2);
    v.bytes.insert(v.bytes.end(), list.begin(), list.end());
    return v;
}
Value F(float f) {
    Value v{'f', {0}};
    PutFloat(v.bytes, f);
    return v;
}
Value B(bool b) { return {'b', {0, static_cast<std::uint8_t>(b)}}; }
// Serves the integer arguments in general, colours, key codes, sizes and random bounds alike,
// since they all have the same encoding.
Value K(int code) {
    Value v{'k', {0}};
    PutInt(v.bytes, code);
    return v;
}
// The number is shifted up by 4 so that small negative capacities fit an unsigned byte too: 0 is
// written as 4 and 8 as 12. 256 would not fit after the shift and has a code of its own.
Value Cap(int capacity) {
    if (capacity == 256) return {'c', {0, 0xFE}};
    if (capacity < -4 || capacity > 250) throw std::range_error("seed capacity");
    return {'c', {0, static_cast<std::uint8_t>(capacity + 4)}};
}
// A word missing from the pool is no error, it is spelled out by PutWord. The fatal seeds depend
// on this: Type("Sphere") becomes 00 FF 06 and the six letters.
template <std::size_t N>
Value Word(char kind, const char* const (&pool)[N], const std::string& word) {
    Value v{kind, {0}};
    PutWord(v.bytes, pool, word);
    return v;
}
Value Type(const std::string& w) { return Word('t', TypeWords, w); }
// The second argument of Instance.New is a light kind or a buffer name depending on the first,
// hence the mixed pool. Scripts that make a CFrame give it a word as well, because Script::Call
// wants a value for each position.
Value KindOrBuf(const std::string& w) { return Word('x', KindOrBuffer, w); }
Value NameOf(const std::string& w) { return Word('n', InstanceNames, w); }
Value Var(const std::string& w) { return Word('V', VariableNames, w); }
Value Buf(const std::string& w) { return Word('B', BufferNames, w); }
Value Mode(const std::string& w) { return Word('m', ModeWords, w); }
Value Path(const std::string& w) { return Word('p', ModelPaths, w); }

// Values of another kind than the position expects.
Value WrongInt(int v) {
    // Instead of mode 0 the value starts with WrongKind and the free kind, and the payload
    // follows: WrongInt(3) is E0 00 03. The '*' lets it pass the kind check in Script::Call.
    Value w{'*', {WrongKind, FreeInt}};
    PutInt(w.bytes, v);
    return w;
}
Value WrongFloat(float f) {
    Value w{'*', {WrongKind, FreeFloat}};
    PutFloat(w.bytes, f);
    return w;
}
// The payload is written as a float although the kind says double, so only numbers a float can
// hold can be expressed.
Value WrongDouble(float f) {
    Value w{'*', {WrongKind, FreeDouble}};
    PutFloat(w.bytes, f);
    return w;
}
// Words are looked up in OtherWords, not in the pool of the position being filled: "Sun" is E0 03
// 04.
Value WrongString(const std::string& s) {
    Value w{'*', {WrongKind, FreeString}};
    PutWord(w.bytes, OtherWords, s);
    return w;
}
Value WrongId(Value id) {  // an id where another kind belongs
    Value w{'*', {WrongKind, FreeId}};
    // The id's own mode byte is left out because WrongKind has already taken its place.
    // WrongId(Recent()) is E0 06 00; keeping the byte would shift everything after it by one.
    w.bytes.insert(w.bytes.end(), id.bytes.begin() + 1, id.bytes.end());
    return w;
}
Value WrongHandle(int back = 0) { return {'*', {WrongKind, FreeHandle, static_cast<std::uint8_t>(back)}}; }
// An empty value has no payload, so the kind byte ends it. NullHandle works the same way.
Value Empty() { return {'*', {WrongKind, FreeEmpty}}; }
Value NullHandle() { return {'*', {WrongKind, FreeNullHandle}}; }

// Builds one seed by appending steps; the methods return the script itself so that calls can be
// chained. Ids and handles are given by distance from the newest, so adding a step that creates an
// instance changes what the numbers in later steps refer to.
class Script {
public:
    // A call with every argument its entry reads; `shape` cuts the list
    // short, makes it longer or sends it to the other table.
    Script& Call(const std::string& name, std::vector<Value> args, std::uint8_t shape = Exact) {
        int index = EntryIndex(name);
        // A misspelt name stops the tool here. Names that are meant to be unknown go through
        // Unknown instead.
        if (index < 0) throw std::invalid_argument("no entry " + name);
        std::string_view kinds = Entries[index].args;
        // Entry::args has the '?' marks removed, so optional positions count too and need a value,
        // even if the shape then cuts them off.
        if (args.size() != kinds.size()) throw std::invalid_argument("argument count of " + name);
        for (std::size_t i = 0; i < args.size(); ++i)
            if (args[i].kind != '*' && args[i].kind != kinds[i])
                throw std::invalid_argument("argument " + std::to_string(i) + " of " + name);
        bytes_.insert(bytes_.end(), {CallEntry, static_cast<std::uint8_t>(index), shape});
        // All values are written whatever the shape is; Short changes the shape byte and leaves
        // the values in place.
        for (const Value& v : args) bytes_.insert(bytes_.end(), v.bytes.begin(), v.bytes.end());
        return *this;
    }
    // The first `keep` positions only.
    Script& Short(const std::string& name, std::vector<Value> args, std::uint8_t keep) {
        // The low two bits hold the shape and the bits above them the number of positions kept:
        // keep 1 gives 6, keep 2 gives 10. keep must be below 32, or it would reach the OtherTable
        // bit. The enum name is qualified because this method hides it.
        return Call(name, std::move(args), static_cast<std::uint8_t>(BridgeInput::Short | (keep << 2)));
    }
    // One extra value of any kind after the last position.
    Script& Longer(const std::string& name, std::vector<Value> args, Value extra) {
        // The extra value goes straight after the arguments and without its mode byte, so it has
        // to come from one of the Wrong helpers or Empty, whose second byte is the free kind.
        // WrongString("Sun") adds 03 04.
        Call(name, std::move(args), BridgeInput::Longer);
        bytes_.insert(bytes_.end(), extra.bytes.begin() + 1, extra.bytes.end());
        return *this;
    }
    // Exact is 0, so OtherTable alone means the full list sent through the other table.
    Script& WrongTable(const std::string& name, std::vector<Value> args) {
        return Call(name, std::move(args), OtherTable);
    }
    // A name with no entry, through the op table when `op`, with no arguments.
    Script& Unknown(const std::string& name, bool op) {
        // The name is always spelled out after Raw and its length, even if UnknownNames has it, so
        // the seed does not depend on that pool's order. It must stay within 32 bytes, the default
        // limit of Reader::String. The last two bytes are the table and an argument count of 0.
        bytes_.insert(bytes_.end(), {CallAny, Raw, static_cast<std::uint8_t>(name.size())});
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(op), 0});
        return *this;
    }
    Script& NewFrame() { return Put({NewCFrame}); }
    // `loaded` is a buffer number, not a name; Unload and SetModel take the same kind of number,
    // while Load spells out the name.
    Script& NewModelIn(std::uint8_t loaded = 0) { return Put({NewModel, loaded}); }
    // Steps read their operands without a mode byte, so "Spot" is just 04 01.
    Script& NewLightOf(const std::string& kind) {
        bytes_.push_back(NewLight);
        PutWord(bytes_, LightKinds, kind);
        return *this;
    }
    Script& Load(const std::string& name, int capacity) {
        bytes_.push_back(BridgeInput::Load);
        PutWord(bytes_, BufferNames, name);
        // Cap supplies the shifted capacity, and its mode byte is dropped because this step does
        // not read one. Load("base", 8) is 05 00 0C.
        Bytes cap = Cap(capacity).bytes;
        bytes_.insert(bytes_.end(), cap.begin() + 1, cap.end());
        return *this;
    }
    Script& Unload(std::uint8_t loaded = 0) { return Put({BridgeInput::Unload, loaded}); }
    Script& SetModel(std::uint8_t back, std::uint8_t loaded) { return Put({BridgeInput::SetModel, back, loaded}); }
    Script& Name(std::uint8_t back, const std::string& name) {
        bytes_.insert(bytes_.end(), {BridgeInput::Name, back});
        PutWord(bytes_, InstanceNames, name);
        return *this;
    }
    // The child comes first, then its new parent, both as distances from the newest id.
    Script& Parent(std::uint8_t back, std::uint8_t parent_back) {
        return Put({BridgeInput::Parent, back, parent_back});
    }
    Script& Destroy(std::uint8_t back) { return Put({BridgeInput::Destroy, back}); }
    Script& Draw() { return Put({BridgeInput::Draw}); }

    const Bytes& bytes() const { return bytes_; }

private:
    Script& Put(std::initializer_list<std::uint8_t> b) {
        bytes_.insert(bytes_.end(), b);
        return *this;
    }
    Bytes bytes_;
};

// The sample game's init, then two frames of its tick.
Script SampleGame() {
    // Recent() means the newest instance, so the calls that set up the Model, the Light and the
    // CFrame have to follow their own Instance.New directly.
    Script s;
    s.Call("LoadModel", {Buf("base"), Path("base.fbx"), Cap(256)})
        .Call("Instance.New", {Type("Model"), KindOrBuf("base")})
        .Call("Instance.SetName", {Recent(), NameOf("base")})
        .Call("Model.SetScale", {Recent(), Vec({1, 1, 1})})
        .Call("Instance.Get", {Recent(), Var("CFrame")})
        .Call("CFrame.MoveTo", {Handle(), Vec({0, 0, 0})})
        .Call("Model.SetColor", {Recent(), K(-1)})
        .Call("Instance.New", {Type("Light"), KindOrBuf("Point")})
        .Call("Instance.SetName", {Recent(), NameOf("light")})
        .Call("Light.SetDirection", {Recent(), Vec({-1, -1, -1})})
        .Call("Light.SetState", {Recent(), B(true)})
        .Call("Light.SetRange", {Recent(), F(4096)})
        .Call("Light.EnableShadow", {Recent()})
        .Call("Light.SetPosition", {Recent(), Vec({-5, 2, -5})})
        .Call("Light.SetEnergy", {Recent(), F(8)})
        .Call("Light.SetColor", {Recent(), K(-8705)})
        .Call("Light.SetSoftness", {Recent(), F(20)})
        .Call("Light.SetShadowUpdateMode", {Recent(), Mode("Manual")})
        .Call("Instance.New", {Type("CFrame"), KindOrBuf("base")})
        .Call("Instance.SetName", {Recent(), NameOf("player")})
        .Call("Instance.Get", {Recent(), Var("Value")})
        .Call("CFrame.MoveTo", {Handle(), Vec({-2, 1.75f, -6})})
        .Call("DisableCursor", {})
        .Call("HideCursor", {})
        .Call("SetMousePosition", {Vec2({500, 500})});
    // A script cannot pass a result on to a later call, so the camera gets literal numbers: the
    // position is the one the player was moved to during init.
    for (int frame = 0; frame < 2; ++frame) {
        s.Draw()
            .Call("Instance.GetChild", {Root(), NameOf("player")})
            .Call("CFrame.Position", {Handle()})
            .Call("SetCameraPosition", {Vec({-2, 1.75f, -6})})
            .Call("CFrame.LookVector", {Handle()})
            .Call("SetCameraLookDirection", {Vec({0, 0, 1})})
            .Call("CFrame.UpVector", {Handle()})
            .Call("SetCameraUpDirection", {Vec({0, 1, 0})})
            .Call("GetMouseDelta", {})
            .Call("CFrame.RotateTo", {Handle(), Vec({0.5f, -0.5f, 0})})
            .Call("SetMousePosition", {Vec2({500, 500})});
    }
    return s;
}

// Names, parents, listings and destruction, cycles included.
Script Tree() {
    // Frame 0 is the newest and 3 the oldest. The second line builds the chain 2 > 1 > 0 and gives
    // the name "a" to both 3 and 0. The later steps count destroyed frames too: Recent(2) after
    // Destroy(1) still means the frame called "b".
    Script s;
    s.NewFrame().NewFrame().NewFrame().NewFrame();
    s.Name(3, "a").Name(2, "b").Parent(1, 2).Parent(0, 1).Name(0, "a");
    s.Call("Instance.GetChildren", {Root()})
        .Call("Instance.GetChild", {Recent(3), NameOf("b")})
        .Call("Instance.GetChild", {Root(), NameOf("player")})
        .Call("Instance.GetParent", {Recent(1)})
        .Call("Instance.Type", {Null()})
        .Call("Instance.GetName", {Root()});
    s.Parent(0, 0).Destroy(0);                      // its own child
    s.Parent(2, 1).Parent(1, 2).Destroy(1);         // a cycle of two
    s.Call("Instance.GetParent", {Recent(2)});      // parent gone: 0
    s.Destroy(3);
    return s;
}

// Ids nobody registered: blanks, and "Null" must survive their destruction.
Script Blanks() {
    // The NextId calls come before the first NewFrame, so they run while the script has created
    // nothing. Root and Null are destroyed only after a frame exists, and the last call then asks
    // for that frame's parent.
    Script s;
    s.Call("Instance.GetName", {NextId()})
        .Call("Instance.Get", {NextId(), Var("x")})
        .Call("Instance.SetName", {NextId(), NameOf("a")})
        .Call("Instance.Destroy", {NextId()})
        .Call("Instance.Destroy", {IdNumber(-1)})
        .Call("Instance.Destroy", {IdNumber(1000)})
        .Call("Instance.GetName", {Null()})
        .Call("Instance.GetChildren", {Null()})
        .NewFrame()
        .Call("Instance.Get", {IdNumber(2), Var("Value")})
        .Call("CFrame.Position", {Handle()})
        .Call("Instance.Destroy", {Root()})
        .Call("Instance.Destroy", {Null()})
        .Call("Instance.GetParent", {Recent()});
    return s;
}

// Starts with ordinary moves and turns, then sends vectors of four and two components, an id in
// place of a handle, a double in place of a vector and a null handle. The second half repeats
// moves on a Model's handle, with huge coordinates, and draws at the end.
Script Frames() {
    Script s;
    s.NewFrame()
        .Call("CFrame.Position", {Handle()})
        .Call("CFrame.LookVector", {Handle()})
        .Call("CFrame.Transform", {Handle()})
        .Call("CFrame.MoveTo", {Handle(), Vec({1, 2, 3})})
        .Call("CFrame.Transform", {Handle()})
        .Call("CFrame.RotateTo", {Handle(), Vec({0, 1.5707964f, 0})})
        .Call("CFrame.Orientation", {Handle()})
        .Call("CFrame.MoveBy", {Handle(), Vec({0, 0, 1})})
        .Call("CFrame.RotateBy", {Handle(), Vec({0.5f, 0, 0})})
        .Call("CFrame.RightVector", {Handle()})
        .Call("CFrame.MoveTo", {Handle(), Vec({1, 2, 3, 4})})
        .Call("CFrame.MoveTo", {Handle(), Vec({1, 2})})
        .Call("CFrame.Position", {WrongId(Recent())})
        .Call("CFrame.MoveTo", {Handle(), WrongDouble(1)})
        .Call("CFrame.Position", {NullHandle()})
        .Load("base", 4)
        .NewModelIn()
        .Call("CFrame.MoveTo", {Handle(), Vec({1e30f, -1e30f, 0})})
        .Call("Instance.Get", {Recent(), Var("Color")})
        .Call("CFrame.Position", {Handle()})
        .Call("CFrame.MoveTo", {Handle(), Vec({1, 1, 1})})
        .Call("Instance.Get", {Recent(), Var("x")})
        .Call("CFrame.RotateTo", {Handle(), Vec({1, 1, 1})})
        .Draw();
    return s;
}

// After NewFrame the newest id is a CFrame, so Recent() aims Model calls at an instance of another
// type, while Recent(1) is the Model and gets arguments of the wrong kind.
Script Models() {
    Script s;
    s.Load("base", 8)
        .NewModelIn()
        .Call("Model.GetScale", {Recent()})
        .Call("Model.GetColor", {Recent()})
        .Call("Model.GetModel", {Recent()})
        .Call("Model.SetScale", {Recent(), Vec({2, 2, 2, 10})})
        .Call("Model.SetColor", {Recent(), K(-1)})
        .Call("Model.GetColor", {Recent()})
        .Draw()
        .Load("other", 2)
        .SetModel(0, 1)
        .Call("Model.GetModel", {Recent()})
        .Call("Model.GetScale", {Recent()})
        .Call("CFrame.MoveTo", {Handle(), Vec({3, 0, 0})})
        .Draw()
        .NewFrame()
        .Call("Model.GetScale", {Recent()})
        .Call("Model.SetScale", {Recent(), Vec({1, 1, 1})})
        .Call("Model.SetColor", {Recent(1), WrongFloat(1)})
        .Call("Model.SetModel", {Recent(1), WrongInt(3)})
        .Call("Model.GetScale", {NextId()})
        .Unload(0)
        .Load("base", 1)
        .NewModelIn(0)
        .Draw()
        .Destroy(0)
        .Draw();
    return s;
}

// Five instances are made in the order Spot, Global, Point, CFrame, Model, so Destroy(4) removes
// the Spot light and Destroy(0) the Model. The Light calls after NewFrame and NewModelIn are aimed
// at instances that are not lights.
Script Lights() {
    Script s;
    s.NewLightOf("Spot")
        .Call("Light.GetType", {Recent()})
        .Call("Light.SetShadowUpdateMode", {Recent(), Mode("Interval")})
        .Call("Light.GetShadowUpdateMode", {Recent()})
        .Call("Light.SetColor", {Recent(), K(-16776961)})
        .Call("Light.GetColor", {Recent()})
        .Call("Light.SetPosition", {Recent(), Vec({1, 2, 3, 4})})
        .Call("Light.GetPosition", {Recent()})
        .Call("Light.SetState", {Recent(), B(false)})
        .Call("Light.Toggle", {Recent()})
        .Call("Light.IsActive", {Recent()})
        .Call("Light.SetInnerCutoff", {Recent(), F(30)})
        .Call("Light.GetOuterCutoff", {Recent()})
        .Call("Light.SetShadowUpdateFrequency", {Recent(), K(16)})
        .Call("Light.GetShadowUpdateFrequency", {Recent()})
        .Call("Light.UpdateShadow", {Recent()})
        .Call("Light.SetDepthBias", {Recent(), F(0.5f)})
        .Call("Light.GetSlopeBias", {Recent()})
        .Call("Light.DisableShadow", {Recent()})
        .Call("Light.IsShadowEnabled", {Recent()})
        .Call("Light.SetEnergy", {Recent(), WrongDouble(2)})
        .NewLightOf("Global")
        .NewLightOf("Point")
        .Call("Light.GetType", {Recent()})
        .NewFrame()
        .Call("Light.GetEnergy", {Recent()})
        .Load("base", 2)
        .NewModelIn()
        .Call("Light.GetEnergy", {Recent()})
        .Call("Light.IsActive", {NextId()})
        .Call("Light.GetRange", {Root()})
        .Destroy(4)
        .Destroy(0);
    return s;
}

// Covers a direction that is not of unit length, one of zero length, fractional and negative mouse
// positions, and offsets of 3e9, which lie beyond the range of a 32-bit int. Key 65 is sent once
// as a float and once as an int.
Script Input() {
    Script s;
    s.Call("SetCameraPosition", {Vec({1, 2, 3})})
        .Call("SetCameraLookDirection", {Vec({0, 0, 2})})
        .Call("SetCameraLookDirection", {Vec({0, 0, 0})})
        .Call("SetCameraUpDirection", {Vec({0, 2, 0})})
        .Call("SetCameraFOV", {F(90)})
        .Call("SetMousePosition", {Vec2({10.9f, -3.7f, 5})})
        .Call("SetMouseOffset", {Vec2({3e9f, -3e9f})})
        .Call("GetMouseX", {})
        .Call("GetMousePosition", {})
        .Call("GetMouseWheel", {})
        .Call("GetKeyPressed", {})
        .Call("GetCharPressed", {})
        .Call("IsKeyDown", {WrongFloat(65)})
        .Call("IsKeyUp", {K(65)})
        .Call("IsKeyPressed", {K(-1)})
        .Call("IsMouseButtonDown", {K(1000)})
        .Call("SetMouseCursor", {K(3)})
        .Call("SetExitKey", {K(0)})
        .Call("IsCursorHidden", {})
        .Call("EnableCursor", {})
        .Call("IsCursorOnScreen", {})
        .Call("DeltaTime", {})
        .Draw();
    return s;
}

// Short lists, empty lists, extra positions and the wrong table.
Script Shapes() {
    // The number after each Short list is how many arguments remain, 0 leaving none. That differs
    // from Vec({1, 2}) further down, where the argument list is complete but the vector inside it
    // is too short.
    Script s;
    s.Load("base", 4).NewModelIn().NewLightOf("Point").NewFrame();
    s.Short("Instance.New", {Type("Model"), KindOrBuf("base")}, 1)
        .Short("Instance.New", {Type("CFrame"), KindOrBuf("base")}, 1)
        .Short("Instance.New", {Type("Light"), KindOrBuf("Spot")}, 0)
        .Short("Instance.SetParent", {Recent(), Root()}, 1)
        .Short("Instance.SetName", {Recent(), NameOf("a")}, 1)
        .Short("Instance.Get", {Recent(), Var("Value")}, 1)
        .Short("CFrame.MoveTo", {Handle(), Vec({1, 2, 3})}, 1)
        .Short("CFrame.Position", {Handle()}, 0)
        .Short("Model.SetScale", {Recent(2), Vec({1, 1, 1})}, 1)
        .Short("Model.SetModel", {Recent(2), Buf("base")}, 1)
        .Short("Light.SetColor", {Recent(1), K(-1)}, 1)
        .Short("Light.SetShadowUpdateMode", {Recent(1), Mode("Manual")}, 1)
        .Short("LoadModel", {Buf("other"), Path("base.fbx"), Cap(2)}, 2)
        .Short("SetCameraPosition", {Vec({1, 2, 3})}, 0)
        .Call("SetCameraPosition", {Vec({1, 2})})
        .Call("SetMousePosition", {Vec2({1})})
        .Call("Model.SetScale", {Recent(2), Vec({})})
        .Longer("Instance.GetName", {Recent()}, WrongString("Sun"))
        .Longer("GetMouseX", {}, WrongInt(1))
        .WrongTable("Instance.New", {Type("CFrame"), KindOrBuf("base")})
        .WrongTable("Instance.Destroy", {Recent()})
        .Unknown("instance.new", true)
        .Unknown("Light.SetCutOff", false)
        .Unknown("", true)
        .Call("Instance.GetChild", {Recent(), Empty()})
        .Call("Instance.Get", {Recent(), WrongHandle()})
        .Draw();
    return s;
}

// Each of the system's fatal errors, reached the way a game would.
std::vector<std::pair<std::string, Script>> Fatals() {
    // Each case starts a new Script, so its file holds just the steps that lead up to its own
    // error. The chained calls return a reference to a temporary, which the pair copies before the
    // temporary is gone.
    std::vector<std::pair<std::string, Script>> f;
    f.emplace_back("fatal_instance_type", Script().Call("Instance.New", {Type("Sphere"), KindOrBuf("base")}));
    f.emplace_back("fatal_light_type", Script().Call("Instance.New", {Type("Light"), KindOrBuf("Sun")}));
    f.emplace_back("fatal_shadow_mode", Script().NewLightOf("Spot").Call("Light.SetShadowUpdateMode",
                                                                          {Recent(), Mode("interval")}));
    f.emplace_back("fatal_load_twice", Script().Load("base", 4).Load("base", 4));
    f.emplace_back("fatal_unload_missing", Script().Call("UnloadModel", {Buf("ghost")}));
    // Three Models for a capacity of two: one more than fits. The next case does the same with a
    // single Model and no room at all.
    f.emplace_back("fatal_capacity", Script().Load("base", 2).NewModelIn().NewModelIn().NewModelIn().Draw());
    f.emplace_back("fatal_capacity_zero", Script().Load("base", 0).NewModelIn().Draw());
    f.emplace_back("fatal_model_missing_buffer",
                   Script().Call("Instance.New", {Type("Model"), KindOrBuf("ghost")}));
    f.emplace_back("fatal_set_model_missing",
                   Script().Load("base", 4).NewModelIn().Call("Model.SetModel", {Recent(), Buf("ghost")}));
    f.emplace_back("fatal_destroy_after_unload", Script().Load("base", 4).NewModelIn().Unload(0).Destroy(0));
    // The buffer loaded second has the same name but is not the one the Model was created in,
    // which sets this case apart from the one above, where no buffer of that name is left.
    f.emplace_back("fatal_destroy_after_reload",
                   Script().Load("base", 4).NewModelIn().Unload(0).Load("base", 4).Destroy(0));
    // The integer stands where a buffer name belongs, so the Model goes through a SetModel call
    // with a bad argument before it is destroyed.
    f.emplace_back("fatal_destroy_after_failed_set_model",
                   Script().Load("base", 4).NewModelIn().Call("Model.SetModel", {Recent(), WrongInt(1)}).Destroy(0));
    return f;
}

// A full buffer drawn while its Models move, are destroyed and are replaced.
Script Crowd() {
    // i % 2 alternates the buffer number, giving four Models to each. Handle(i) then walks from
    // the newest to the oldest. NewModelIn in the last chain takes index 0, so the numbers after
    // it are one higher for the older Models than in the steps before it.
    Script s;
    s.Load("base", 8).Load("other", 8);
    for (int i = 0; i < 8; ++i) s.NewModelIn(static_cast<std::uint8_t>(i % 2));
    for (int i = 0; i < 8; ++i) s.Call("CFrame.MoveBy", {Handle(i), Vec({1, 0, 0})});
    s.Draw().Destroy(0).Destroy(3).SetModel(2, 1).Draw().NewModelIn().Name(0, "a").Parent(1, 0).Destroy(0).Draw();
    return s;
}

// The frame number and the random source: a seed, draws, bounds at the ends
// of int and the wrong way round.
Script Run() {
    // The seed is set before the first draw. The bounds are sent in order, reversed and at both
    // ends of int; those two are pool entries 16 and 15, a byte each.
    Script s;
    s.Call("Frame.Number", {})
        .Call("Random.SetSeed", {K(7)})
        .Call("Random.Integer", {K(0), K(10)})
        .Call("Random.Integer", {K(10), K(0)})
        .Call("Random.Integer", {K(std::numeric_limits<int>::min()), K(std::numeric_limits<int>::max())})
        .Call("Random.Float", {})
        .Call("Random.SetSeed", {K(-1)})
        .Call("Random.Integer", {K(3), WrongFloat(3)})
        .Draw();
    return s;
}

// The graphics settings: good values, each end of every range, NaN and
// values outside, between frames.
Script Graphics() {
    // Draw comes between groups of settings so that frames run under different combinations, the
    // first at half scale and the last after scale, map size, softness and smoothing have been set
    // once more.
    Script s;
    s.Call("Screen.SetRenderScale", {F(0.5f)})
        .Draw()
        .Call("Screen.SetRenderScale", {F(std::numeric_limits<float>::quiet_NaN())})
        .Call("Screen.SetRenderScale", {F(0.25f)})
        .Call("Screen.GetRenderScale", {})
        .Call("Screen.SetAutoScale", {F(25.0f)})
        .Draw()
        .Call("Screen.SetAutoScale", {F(-1.0f)})
        .Call("Screen.GetAutoScale", {})
        .Call("Screen.SetEdgeSmoothing", {B(true)})
        .Call("Screen.GetEdgeSmoothing", {})
        .Call("Screen.SetFPSCap", {K(0)})
        .Call("Screen.SetFPSCap", {K(-5)})
        .Call("Screen.GetFPSCap", {})
        .Call("Screen.SetVSync", {B(false)})
        .Call("Shadow.SetMapSize", {K(256)})
        .Call("Shadow.SetMapSize", {K(1000)})
        .Call("Shadow.GetMapSize", {})
        .Call("Shadow.SetSoft", {B(false)})
        .Call("Shadow.GetSoft", {})
        .Call("Screen.SetRenderScale", {F(1.0f)})
        .Call("Shadow.SetMapSize", {K(2048)})
        .Call("Shadow.SetSoft", {B(true)})
        .Call("Screen.SetEdgeSmoothing", {B(false)})
        .Draw();
    return s;
}

// Binary mode matters because the byte 10 is the Destroy opcode: in text mode some platforms would
// turn it into two bytes. An existing file of the same name is replaced.
void Write(const std::filesystem::path& dir, const std::string& name, const Script& script) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(script.bytes().data()),
              static_cast<std::streamsize>(script.bytes().size()));
    // A failed open shows up here too, since writing to a stream that did not open leaves it in
    // the failed state.
    if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

}  // namespace

// Errors found while encoding or writing are thrown and not caught here, so they end the program
// abnormally; a wrong argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // The script is built before Write opens the file, so an encoding error leaves that file
    // untouched, though seeds written earlier stay in the directory.
    Write(dir, "sample_game", SampleGame());
    Write(dir, "tree", Tree());
    Write(dir, "blanks", Blanks());
    Write(dir, "frames", Frames());
    Write(dir, "models", Models());
    Write(dir, "lights", Lights());
    Write(dir, "input", Input());
    Write(dir, "shapes", Shapes());
    Write(dir, "crowd", Crowd());
    // The first half of each pair is the file name, so the names in Fatals must differ from each
    // other and from the ones given here, or one seed would overwrite another.
    for (const auto& [name, script] : Fatals()) Write(dir, name, script);
    Write(dir, "run", Run());
    Write(dir, "graphics", Graphics());
    return 0;
}
