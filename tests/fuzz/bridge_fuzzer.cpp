// Fuzzes the bridge: the real handlers, registered the real way into the
// module's tables, called by name with argument lists of every shape and
// kind, interleaved with scene operations and frame draws on the recording
// renderer. Every input starts from the scene as registration left it.
//
// A call may return, or throw std::bad_any_cast, std::out_of_range (both
// naming the entry) or std::bad_function_call (the caller errors the entries
// report), or end in a fatal error whose message is one of the system's and
// belongs to that entry. Anything else aborts: another exception, a caller
// error that does not name its entry, an unknown or misplaced fatal message,
// a result of the wrong kind, a broken buffer table or a slot pointing into
// a dead variable, and of course any sanitizer report.
//
// Caller errors the fuzzer never commits, because the bridge documents them
// as the caller's to avoid: a handle of an instance that has been destroyed
// (handles are checked for life before use), and a model buffer capacity
// beyond [-16, 4096] (the renderer allocates the capacity up front).
#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CFrame.h"
#include "Global.h"
#include "Instance.h"
#include "World.h"
#include "bridge.h"
#include "bridge_input.h"
#include "r3d_recorder.h"
#include "scene_reset.h"

#ifndef VOSTREL_FATAL_THROWS
#error "the bridge fuzzer needs the fuzz build's throwing Crash (VOSTREL_FATAL_THROWS)"
#endif

using namespace BridgeInput;
using Args = std::vector<std::any>;

namespace {

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "bridge fuzzer finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// ---- Fatal messages ------------------------------------------------------------------

// "{}" stands for any text, "{n}" for a decimal integer.
enum Fatal {
    InstanceType, LightType, ShadowMode, CreateExists, RemoveMissing, UpdateMissing, UpdateFull,
    DrawMissing, MapMissing, UnmapMissingBuffer, UnmapMissingSlot, FatalCount
};
const char* const FatalFormats[FatalCount] = {
    "Invalid instance type: \"{}\"",
    "Invalid light type \"{}\"",
    "Invalid shadow update mode \"{}\"",
    "Could not create buffer \"{}\" because it already exists.",
    "Could not remove buffer \"{}\" because it does not exist.",
    "Could not update buffer \"{}\" because it does not exist.",
    "Could not update buffer \"{}\" because it has reached its max capacity\nCapacity: {n}/{n}",
    "Could not draw buffer \"{}\" because it does not exist.",
    "Could not map instance to buffer \"{}\" because the buffer does not exist.",
    "Could not unmap instance to buffer \"{}\" becaues the buffer does not exist.",
    "Could not unmap instance to buffer \"{}\" because the instance does not exist.",
};

bool Matches(std::string_view format, std::string_view text) {
    if (format.empty()) return text.empty();
    if (format.starts_with("{}")) {
        for (std::size_t n = 0; n <= text.size(); ++n)
            if (Matches(format.substr(2), text.substr(n))) return true;
        return false;
    }
    if (format.starts_with("{n}")) {
        std::size_t n = !text.empty() && text[0] == '-' ? 1 : 0;
        std::size_t digits = 0;
        while (n + digits < text.size() && text[n + digits] >= '0' && text[n + digits] <= '9') ++digits;
        for (std::size_t d = digits; d >= 1; --d)
            if (Matches(format.substr(3), text.substr(n + d))) return true;
        return false;
    }
    return !text.empty() && format[0] == text[0] && Matches(format.substr(1), text.substr(1));
}

// The fatal errors a step may end in: only the checks that step runs.
std::vector<Fatal> FatalsOf(const std::string& step) {
    if (step == "Instance.New") return {InstanceType, LightType, MapMissing};
    if (step == "Instance.Destroy") return {UnmapMissingBuffer, UnmapMissingSlot};
    if (step == "Model.SetModel") return {UnmapMissingBuffer, UnmapMissingSlot, MapMissing};
    if (step == "Light.SetShadowUpdateMode") return {ShadowMode};
    if (step == "LoadModel") return {CreateExists};
    if (step == "UnloadModel") return {RemoveMissing};
    if (step == "Draw") return {UpdateMissing, UpdateFull, DrawMissing};
    return {};
}

// Whether some Model's unmap can fail: one whose hook will unmap from a
// buffer that no longer exists, or a slot that is no longer mapped (its
// buffer was reloaded, or a failed Model.SetModel unmapped it already). Set
// before each step; without such a Model an unmap failure means a hook ran
// twice or a slot went missing.
struct Unmappable {
    bool missing_buffer = true;
    bool missing_slot = true;
};
Unmappable StepUnmappable;

Unmappable FindUnmappable() {
    Unmappable found{false, false};
    for (const auto& [key, inst] : Instances) {
        if (inst.Type != "Model" || !inst.OnDestroy) continue;
        auto tied = inst.Variables.find("Tied Model");
        auto index = inst.Variables.find("Buffer Index");
        if (tied == inst.Variables.end() || index == inst.Variables.end()) continue;
        const auto* name = std::any_cast<std::string>(&tied->second);
        const auto* slot = std::any_cast<int>(&index->second);
        if (name == nullptr || slot == nullptr) continue;
        auto buffer = World::Buffers::Names.find(*name);
        if (buffer == World::Buffers::Names.end())
            found.missing_buffer = true;
        else if (!World::Buffers::Positions.at(buffer->second).contains(*slot))
            found.missing_slot = true;
    }
    return found;
}

void CheckFatal(const std::string& step, const std::string& message) {
    for (Fatal fatal : FatalsOf(step)) {
        if (fatal == UnmapMissingBuffer && !StepUnmappable.missing_buffer) continue;
        if (fatal == UnmapMissingSlot && !StepUnmappable.missing_slot) continue;
        if (Matches(FatalFormats[fatal], message)) return;
    }
    Finding("fatal error \"" + message + "\" from " + step);
}

// ---- Harness state -------------------------------------------------------------------

struct Handle {
    std::any* pointer;
    int owner;
    std::string variable;
};

// What the caller knows, like a game holds it: the ids "Instance.New" gave,
// the handles "Instance.Get" gave.
struct Caller {
    std::vector<int> ids;
    std::vector<Handle> handles;
    // Renderer calls already looked at, and the lights destroyed so far.
    std::size_t calls_seen = 0;
    std::unordered_set<std::string> destroyed_lights;
};

// A handle is live while its owner's variable of that name is the very
// object it points at; a destroyed owner makes it unusable.
bool Live(const Handle& handle) {
    auto owner = Instances.find(handle.owner);
    if (owner == Instances.end()) return false;
    auto variable = owner->second.Variables.find(handle.variable);
    return variable != owner->second.Variables.end() && &variable->second == handle.pointer;
}

// The scene right after registration, restored before every input.
std::unordered_map<int, Instance> RegisteredInstances;
int RegisteredCount = 0;
std::unordered_set<std::string> RegisteredOps;
std::unordered_set<std::string> RegisteredFuncs;

template <class Table>
void DropUnregistered(Table& table, const std::unordered_set<std::string>& keep) {
    std::erase_if(table, [&](const auto& entry) { return !keep.contains(entry.first); });
}

void ResetAll() {
    ResetScene();
    Instances = RegisteredInstances;
    inst_count = RegisteredCount;
    // A call by an unknown name leaves an empty entry behind.
    DropUnregistered(bridge_ops, RegisteredOps);
    DropUnregistered(bridge_funcs, RegisteredFuncs);
    // What the input and cursor entries may have changed in the window layer.
    ::SetExitKey(KEY_ESCAPE);
    ::SetMouseOffset(0, 0);
    ::SetMousePosition(0, 0);
    ::SetMouseCursor(MOUSE_CURSOR_DEFAULT);
    ::EnableCursor();
}

// ---- Values --------------------------------------------------------------------------

constexpr std::size_t kAllWords = std::size(TypeWords) + std::size(LightKinds) + std::size(BufferNames) +
                                  std::size(InstanceNames) + std::size(VariableNames) + std::size(ModeWords) +
                                  std::size(ModelPaths) + std::size(OtherWords);

std::string AnyWord(std::size_t i) {
    i %= kAllWords;
    for (auto pool : {std::span<const char* const>(TypeWords), std::span<const char* const>(LightKinds),
                      std::span<const char* const>(BufferNames), std::span<const char* const>(InstanceNames),
                      std::span<const char* const>(VariableNames), std::span<const char* const>(ModeWords),
                      std::span<const char* const>(ModelPaths), std::span<const char* const>(OtherWords)}) {
        if (i < pool.size()) return pool[i];
        i -= pool.size();
    }
    return "";
}

template <std::size_t N>
std::string Word(Reader& in, const char* const (&pool)[N]) {
    std::uint8_t sel = in.Byte();
    if (sel == Raw) return in.String();
    if (sel >= 0x80) return AnyWord(sel);
    return pool[sel % N];
}

float FloatValue(Reader& in) {
    std::uint8_t sel = in.Byte();
    return sel == Raw ? in.Float32() : Floats[sel % std::size(Floats)];
}

int IntValue(Reader& in) {
    std::uint8_t sel = in.Byte();
    return sel == Raw ? in.Int32() : Ints[sel % std::size(Ints)];
}

std::vector<float> FloatList(Reader& in, std::size_t usual) {
    std::uint8_t sel = in.Byte();
    std::size_t n = sel < 0xF0 ? usual : (sel - 0xF0) % 8;
    std::vector<float> values;
    for (std::size_t i = 0; i < n; ++i) values.push_back(FloatValue(in));
    return values;
}

int IdValue(Reader& in, const Caller& caller) {
    std::uint8_t sel = in.Byte();
    if (sel == Raw) return in.Int32();
    if (sel < 0xC0) return caller.ids.empty() ? 1 : caller.ids[caller.ids.size() - 1 - sel % caller.ids.size()];
    switch (sel) {
        case 0xC2: return inst_count;  // the next id: not registered yet
        case 0xC3: return -1;
        case 0xC4: return std::numeric_limits<int>::max();
        case 0xC5: return std::numeric_limits<int>::min();
        default: return sel - 0xC0;  // 0 "Null", 1 "Root", then small ids
    }
}

// The most recent live handle at or before the one the byte picks; null
// when none lives.
std::any* HandleValue(Reader& in, const Caller& caller) {
    std::uint8_t sel = in.Byte();
    if (sel == Raw || caller.handles.empty()) return nullptr;
    std::size_t n = caller.handles.size();
    for (std::size_t back = sel % n; back < n; ++back) {
        const Handle& handle = caller.handles[n - 1 - back];
        if (Live(handle)) return handle.pointer;
    }
    return nullptr;
}

int Capacity(Reader& in) {
    std::uint8_t sel = in.Byte();
    if (sel == Raw) return std::clamp(in.Int32(), -16, 4096);
    if (sel == 0xFE) return 256;
    return sel - 4;
}

std::any FreeValue(Reader& in, const Caller& caller) {
    switch (in.Byte() % FreeKindCount) {
        case FreeInt: return IntValue(in);
        case FreeFloat: return FloatValue(in);
        case FreeBool: return (in.Byte() & 1) != 0;
        case FreeString: return Word(in, OtherWords);
        case FreeFloats: return FloatList(in, 3);
        case FreeHandle: return HandleValue(in, caller);
        case FreeId: return IdValue(in, caller);
        case FreeDouble: return static_cast<double>(FloatValue(in));
        case FreeLong: return static_cast<long>(IntValue(in));
        case FreeUnsigned: return static_cast<unsigned>(IntValue(in));
        case FreeCString: return TypeWords[in.Byte() % std::size(TypeWords)];
        case FreeEmpty: return std::any();
        case FreeDoubles: return std::vector<double>{1.0, 2.0, 3.0};
        case FreeInts: return std::vector<int>{1, 2, 3};
        case FreeMap: return std::unordered_map<std::string, int>{{"Root", 1}};
        default: return static_cast<std::any*>(nullptr);
    }
}

std::any TypedValue(char kind, Reader& in, const Caller& caller) {
    if (in.Byte() >= WrongKind) return FreeValue(in, caller);
    switch (kind) {
        case 'i': return IdValue(in, caller);
        case 'h': return HandleValue(in, caller);
        case 'v': return FloatList(in, 3);
        case 'w': return FloatList(in, 2);
        case 'f': return FloatValue(in);
        case 'b': return (in.Byte() & 1) != 0;
        case 'k': return IntValue(in);
        case 'c': return Capacity(in);
        case 't': return Word(in, TypeWords);
        case 'x': return Word(in, KindOrBuffer);
        case 'n': return Word(in, InstanceNames);
        case 'V': return Word(in, VariableNames);
        case 'B': return Word(in, BufferNames);
        case 'm': return Word(in, ModeWords);
        case 'p': return Word(in, ModelPaths);
        case 'u': return Word(in, Texts);
        case 'N': return Word(in, AssetNames);
        case 'a': return Word(in, AssetPaths);
        case 'r': return FloatList(in, 4);
        case 'I': {
            std::vector<int> ids;
            for (std::uint8_t n = in.Byte() % 4; n > 0; --n) ids.push_back(IdValue(in, caller));
            return ids;
        }
        default: Finding(std::string("unknown argument kind ") + kind);
    }
}

// ---- Calls ---------------------------------------------------------------------------

template <class T>
bool Holds(const std::any& value) {
    return value.type() == typeid(T);
}

bool FloatsOf(const std::any& value, std::size_t n) {
    return Holds<std::vector<float>>(value) && std::any_cast<const std::vector<float>&>(value).size() == n;
}

bool WordOf(const std::any& value, std::initializer_list<const char*> words) {
    if (!Holds<std::string>(value)) return false;
    const auto& text = std::any_cast<const std::string&>(value);
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text == w; });
}

bool ResultFits(char kind, const std::any& value) {
    switch (kind) {
        case 'i': return Holds<int>(value);
        case 'b': return Holds<bool>(value);
        case 'f': return Holds<float>(value);
        case 's': return Holds<std::string>(value);
        case 'T': return WordOf(value, {"Global", "Spot", "Point", "null"});
        case 'M': return WordOf(value, {"Manual", "Interval", "Continuous", "null"});
        case 'C': return Holds<std::unordered_map<std::string, int>>(value);
        case 'h': return Holds<std::any*>(value) && std::any_cast<std::any*>(value) != nullptr;
        case '2': return FloatsOf(value, 2);
        case '3': return FloatsOf(value, 3);
        case 'G': return FloatsOf(value, 16);
        case 'I': return Holds<std::vector<int>>(value);
        case 'R': {
            if (!Holds<std::vector<double>>(value)) return false;
            std::size_t n = std::any_cast<const std::vector<double>&>(value).size();
            return n == 0 || n == 8;
        }
        default: return false;
    }
}

enum class Outcome { Returned, CallerError, Fatal };

// BRIDGE_FUZZ_TRACE=1 prints every step and how it ended (to read what an
// input does: run the fuzzer on that one file).
const bool Trace = std::getenv("BRIDGE_FUZZ_TRACE") != nullptr;

Outcome Traced(const std::string& step, Outcome outcome, const char* how) {
    if (Trace) std::fprintf(stderr, "  %-32s %s\n", step.c_str(), how);
    return outcome;
}

// An entry's caller error says which entry it came from.
void CheckNamed(const std::string& step, const char* what) {
    if (!std::string_view(what).starts_with(step + ": "))
        Finding(step + " raised a caller error that does not name it: " + what);
}

// Runs one step, sorting out how it ended.
template <class Body>
Outcome Run(const std::string& step, Body body) {
    try {
        body();
        return Traced(step, Outcome::Returned, "returned");
    } catch (const FatalError& fatal) {
        CheckFatal(step, fatal.message());
        return Traced(step, Outcome::Fatal, fatal.what());
    } catch (const std::bad_any_cast& error) {
        CheckNamed(step, error.what());
        return Traced(step, Outcome::CallerError, "std::bad_any_cast");
    } catch (const std::out_of_range& error) {
        CheckNamed(step, error.what());
        return Traced(step, Outcome::CallerError, "std::out_of_range");
    } catch (const std::bad_function_call&) {
        return Traced(step, Outcome::CallerError, "std::bad_function_call");
    } catch (const std::exception& error) {
        Finding(step + " threw " + typeid(error).name() + ": " + error.what());
    } catch (...) {
        Finding(step + " threw something that is no std::exception");
    }
}

const Entry* Find(const std::string& name) {
    int index = EntryIndex(name);
    return index < 0 ? nullptr : &Entries[index];
}

// Calls `name` through one of the module's tables, the way the client API
// does, and learns ids and handles from what comes back.
Outcome Call(const std::string& name, bool op, Args args, Caller& caller) {
    // Whatever path built the list, a capacity stays within what the
    // renderer can allocate up front (see the top of this file).
    if (name == "LoadModel" && args.size() > 2 && Holds<int>(args[2]))
        args[2] = std::clamp(std::any_cast<int>(args[2]), -16, 4096);
    bool unmaps = name == "Instance.Destroy" || name == "Model.SetModel";
    StepUnmappable = unmaps ? FindUnmappable() : Unmappable{};
    std::any result;
    Outcome outcome = Run(name, [&] {
        if (op)
            result = bridge_ops[name](args);
        else
            bridge_funcs[name](args);
    });
    StepUnmappable = Unmappable{};
    if (outcome != Outcome::Returned || !op) return outcome;

    const Entry* entry = Find(name);
    if (entry == nullptr || !entry->op) Finding("unregistered op " + name + " returned");
    if (!ResultFits(entry->result, result))
        Finding(name + " returned a " + result.type().name() + ", not kind " + entry->result);

    if (name == "Instance.New") {
        int id = std::any_cast<int>(result);
        if (id != inst_count - 1 || id < 2) Finding("Instance.New gave id " + std::to_string(id));
        caller.ids.push_back(id);
    } else if (name == "Instance.Get") {
        caller.handles.push_back(
            {std::any_cast<std::any*>(result), std::any_cast<int>(args[0]), std::any_cast<std::string>(args[1])});
    }
    return outcome;
}

Outcome CallTyped(Reader& in, Caller& caller) {
    const Entry& entry = Entries[in.Byte() % EntryCount];
    std::uint8_t shape = in.Byte();
    std::string_view kinds = entry.args;
    Args args;
    for (char kind : kinds) args.push_back(TypedValue(kind, in, caller));
    switch (shape & 3) {
        case Short: args.resize(kinds.empty() ? 0 : (shape >> 2) % kinds.size()); break;
        case Longer:
            for (int extra = (shape >> 2) % 3; extra >= 0; --extra) args.push_back(FreeValue(in, caller));
            break;
        default: break;
    }
    bool op = (shape & OtherTable) ? !entry.op : entry.op;
    return Call(entry.name, op, std::move(args), caller);
}

// Selectors from here up (Raw aside) name no entry.
constexpr std::uint8_t FirstUnknown = 2 * EntryCount < 0xF0 ? std::uint8_t(2 * EntryCount) : std::uint8_t(0xF0);

Outcome CallFree(Reader& in, Caller& caller) {
    std::uint8_t sel = in.Byte();
    std::string name;
    if (sel == Raw)
        name = in.String();
    else if (sel < FirstUnknown)  // past 127 entries a byte cannot pick each twice
        name = Entries[sel % EntryCount].name;
    else
        name = UnknownNames[sel % std::size(UnknownNames)];
    bool op = in.Byte() & 1;
    Args args;
    for (int n = in.Byte() % 6; n > 0; --n) args.push_back(FreeValue(in, caller));
    return Call(name, op, std::move(args), caller);
}

// Each buffer name selects a loaded buffer when there is one, so Models
// mostly land somewhere; a selector of 0x80 or more names any pool word.
std::string BufferName(Reader& in) {
    std::uint8_t sel = in.Byte();
    if (sel >= 0x80 || World::Buffers::Names.empty()) return sel == Raw ? in.String() : AnyWord(sel);
    std::vector<std::string> loaded;
    for (const auto& entry : World::Buffers::Names) loaded.push_back(entry.first);
    std::sort(loaded.begin(), loaded.end());
    return loaded[sel % loaded.size()];
}

// Creates an instance and, when it has a frame, takes the handle to it.
Outcome New(Args args, const char* frame, Caller& caller) {
    Outcome outcome = Call("Instance.New", true, std::move(args), caller);
    if (outcome == Outcome::Returned && frame != nullptr)
        outcome = Call("Instance.Get", true, {caller.ids.back(), std::string(frame)}, caller);
    return outcome;
}

Outcome RunStep(Reader& in, Caller& caller) {
    switch (in.Byte() % StepCount) {
        case CallEntry: return CallTyped(in, caller);
        case CallAny: return CallFree(in, caller);
        case NewCFrame: return New({std::string("CFrame")}, "Value", caller);
        case NewModel: return New({std::string("Model"), BufferName(in)}, "CFrame", caller);
        case NewLight: return New({std::string("Light"), Word(in, LightKinds)}, nullptr, caller);
        case Load: {
            std::string name = Word(in, BufferNames);
            return Call("LoadModel", false, {name, std::string("base.fbx"), Capacity(in)}, caller);
        }
        case Unload: return Call("UnloadModel", false, {BufferName(in)}, caller);
        case SetModel: {
            int id = IdValue(in, caller);
            return Call("Model.SetModel", false, {id, BufferName(in)}, caller);
        }
        case Name: {
            int id = IdValue(in, caller);
            return Call("Instance.SetName", false, {id, Word(in, InstanceNames)}, caller);
        }
        case Parent: {
            int id = IdValue(in, caller);
            return Call("Instance.SetParent", false, {id, IdValue(in, caller)}, caller);
        }
        case Destroy: return Call("Instance.Destroy", false, {IdValue(in, caller)}, caller);
        default: return Run("Draw", [] { World::Buffers::Draw(); });
    }
}

// ---- Invariants ----------------------------------------------------------------------

// The buffer tables agree with each other, and every slot points into the
// live variables of one Model instance.
void CheckScene() {
    using namespace World::Buffers;
    std::size_t n = Names.size();
    if (Buffers.size() != n || Positions.size() != n || Rotations.size() != n || Scales.size() != n ||
        Colors.size() != n || Models.size() != n)
        Finding("buffer tables disagree on the number of buffers");

    struct Frame {
        Vector4* rotation;
        Color* color;
        Vector3* scale;
    };
    std::unordered_map<const Vector3*, Frame> models;  // keyed by the address of Position
    for (auto& [key, inst] : Instances) {
        if (!inst.Type.empty() && (inst.id != key || key >= inst_count))
            Finding("instance under key " + std::to_string(key) + " carries id " + std::to_string(inst.id));
        auto frame = inst.Variables.find("CFrame");
        auto color = inst.Variables.find("Color");
        auto scale = inst.Variables.find("Scale");
        if (frame == inst.Variables.end() || color == inst.Variables.end() || scale == inst.Variables.end())
            continue;
        auto* cframe = std::any_cast<CFrame>(&frame->second);
        if (cframe == nullptr) continue;
        models[&cframe->Position] = {&cframe->Rotation, std::any_cast<Color>(&color->second),
                                     std::any_cast<Vector3>(&scale->second)};
    }

    for (const auto& [name, index] : Names) {
        if (!Buffers.contains(index) || !Models.contains(index) || !Positions.contains(index) ||
            !Rotations.contains(index) || !Scales.contains(index) || !Colors.contains(index))
            Finding("buffer \"" + name + "\" is missing from a table");
        if (index < 0 || index >= BufferCount) Finding("buffer id out of range");
        const auto& slots = Positions.at(index);
        const auto& rotations = Rotations.at(index);
        const auto& scales = Scales.at(index);
        const auto& colors = Colors.at(index);
        if (rotations.size() != slots.size() || scales.size() != slots.size() || colors.size() != slots.size())
            Finding("slot maps of buffer \"" + name + "\" differ in size");
        for (const auto& [slot, position] : slots) {
            if (slot < 0 || slot >= InstanceCount) Finding("slot id out of range");
            auto rotation = rotations.find(slot);
            auto scale = scales.find(slot);
            auto color = colors.find(slot);
            if (rotation == rotations.end() || scale == scales.end() || color == colors.end())
                Finding("slot maps of buffer \"" + name + "\" differ in keys");
            auto model = models.find(position);
            if (model == models.end() || model->second.rotation != rotation->second ||
                model->second.scale != scale->second || model->second.color != color->second)
                Finding("slot " + std::to_string(slot) + " of buffer \"" + name +
                        "\" points outside the variables of any live Model");
        }
    }
}

// A light is destroyed at most once: light ids are never reused, so a second
// R3D_DestroyLight of one id means a Light's hook ran twice.
void CheckLights(Caller& caller) {
    const auto& calls = R3DRecorder::Calls();
    for (; caller.calls_seen < calls.size(); ++caller.calls_seen) {
        const R3DRecorder::Call& call = calls[caller.calls_seen];
        if (call.name == "R3D_DestroyLight" && !caller.destroyed_lights.insert(call.args).second)
            Finding("light " + call.args + " destroyed twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here may open a window or a message box.
    unsetenv("DISPLAY");
    game_def_op = define_op;
    game_def_func = define_func;
    World::Initialize();
    // No module file asks here: the entries beside the 95 are fuzzed too.
    World::RegisterExtraEntries();

    for (const auto& entry : bridge_ops) RegisteredOps.insert(entry.first);
    for (const auto& entry : bridge_funcs) RegisteredFuncs.insert(entry.first);
    if (RegisteredOps.size() + RegisteredFuncs.size() != EntryCount) Finding("registration count differs");
    for (const Entry& entry : Entries)
        if (!(entry.op ? RegisteredOps : RegisteredFuncs).contains(entry.name))
            Finding(std::string("entry not registered as expected: ") + entry.name);

    RegisteredInstances = Instances;
    RegisteredCount = inst_count;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetAll();
    Reader in(data, size);
    Caller caller;
    // A bound on steps keeps single inputs fast; libFuzzer's -max_len bounds the rest.
    for (int steps = 0; steps < 1024 && !in.Done(); ++steps) {
        // After a fatal error the real process has ended: so does the input.
        if (RunStep(in, caller) == Outcome::Fatal) break;
        CheckScene();
        CheckLights(caller);
    }
    ResetAll();
    return 0;
}
