// Creating, naming, parenting, inspecting and destroying instances.
#include <fmt/format.h>

#include "CFrame.h"
#include "Entries.h"
#include "Global.h"
#include "Instance.h"
#include "Params.h"
#include "SceneCollisions.h"
#include "Variables.h"
#include "World.h"
#include "r3d.h"

namespace World::Entries {

namespace {

// Maps a new Model into the buffer its "Tied Model" names and installs the
// hook that unmaps it. The hook reads the variables when it runs, so a Model
// moved to another buffer is unmapped from the one it is in by then.
void MakeModel(int inst, const Params& params) {
    Instances[inst].Variables["CFrame"] = CFrame();
    Instances[inst].Variables["Color"] = Color{0, 0, 0, 0};
    Instances[inst].Variables["Scale"] = Vector3{0.0f, 0.0f, 0.0f};
    Instances[inst].Variables["Tied Model"] = Arg<std::string>(params, 1);

    auto* cframe = std::any_cast<CFrame>(&Instances[inst].Variables["CFrame"]);
    auto* color = std::any_cast<Color>(&Instances[inst].Variables["Color"]);
    auto* scale = std::any_cast<Vector3>(&Instances[inst].Variables["Scale"]);
    Vector3* position = &cframe->Position;
    Quaternion* rotation = &cframe->Rotation;

    std::string tied = std::any_cast<std::string>(Instances[inst].Variables["Tied Model"]);
    int slot = Buffers::MapInstance(tied, position, rotation, scale, color);
    Instances[inst].Variables["Buffer Index"] = slot;
    SceneCollisions::ModelPlaced(inst);

    Instances[inst].OnDestroy = [inst](std::vector<std::any>) {
        SceneCollisions::ModelDestroyed(inst);
        std::string buffer = VariableAs<std::string>(inst, "Tied Model", "a std::string");
        int slot_id = VariableAs<int>(inst, "Buffer Index", "an int");
        Buffers::UnmapInstance(buffer, slot_id);
    };
}

void MakeLight(int inst, const Params& params) {
    std::string light_type = Arg<std::string>(params, 1);
    std::string message = fmt::format("Invalid light type \"{}\"", light_type);
    if (light_type == "Global")
        Instances[inst].Variables["Value"] = static_cast<int>(R3D_CreateLight(R3D_LIGHT_DIR));
    else if (light_type == "Spot")
        Instances[inst].Variables["Value"] = static_cast<int>(R3D_CreateLight(R3D_LIGHT_SPOT));
    else if (light_type == "Point")
        Instances[inst].Variables["Value"] = static_cast<int>(R3D_CreateLight(R3D_LIGHT_OMNI));
    else
        Crash(message, true);

    Instances[inst].OnDestroy = [inst](std::vector<std::any>) {
        R3D_DestroyLight(VariableAs<int>(inst, "Value", "a light id"));
    };
}

}  // namespace

std::any InstanceNew(Params params) {
    std::string type = Arg<std::string>(params, 0);
    // Position 1 is read only for these two; a short list fails before the
    // instance is registered.
    if (type == "Model" || type == "Light") NeedArgs(params, 2);

    int inst = Instance(type, 1).id;
    Instances[inst].Type = type;

    std::string message = fmt::format("Invalid instance type: \"{}\"", type);
    if (type == "CFrame")
        Instances[inst].Variables["Value"] = CFrame();
    else if (type == "Model")
        MakeModel(inst, params);
    else if (type == "Light")
        MakeLight(inst, params);
    else
        Crash(message, true);
    return inst;
}

std::any InstanceGetParent(Params params) {
    int id = Arg<int>(params, 0);
    return Instances[id].GetParent();
}

// The setters unbox every position before the lookup, so a failing argument
// leaves no blank instance behind.
void InstanceSetParent(Params params) {
    int id = Arg<int>(params, 0);
    int new_parent = Arg<int>(params, 1);
    Instances[id].SetParent(new_parent);
}

std::any InstanceGetName(Params params) {
    int id = Arg<int>(params, 0);
    return Instances[id].GetName();
}

void InstanceSetName(Params params) {
    int id = Arg<int>(params, 0);
    std::string new_name = Arg<std::string>(params, 1);
    Instances[id].SetName(new_name);
}

std::any InstanceType(Params params) {
    int id = Arg<int>(params, 0);
    return std::string(Instances[id].Type);
}

void InstanceDestroy(Params params) {
    int id = Arg<int>(params, 0);
    Instances[id].Destroy();
}

std::any InstanceGetChildren(Params params) {
    int id = Arg<int>(params, 0);
    return std::unordered_map<std::string, int>(Instances[id].Children);
}

std::any InstanceGetChild(Params params) {
    int id = Arg<int>(params, 0);
    std::string child = Arg<std::string>(params, 1);
    return Instances[id].GetChild(child);
}

std::any InstanceGet(Params params) {
    int id = Arg<int>(params, 0);
    std::string name = Arg<std::string>(params, 1);
    std::any* handle = &Instances[id].Variables[name];
    return handle;
}

}  // namespace World::Entries
