// A Model instance's scale, colour and model buffer, and loading model files
// into named buffers. Setters write in place: the buffer slot points at the
// values.
#include "CFrame.h"
#include "Entries.h"
#include "Instance.h"
#include "Params.h"
#include "SceneCollisions.h"
#include "Variables.h"
#include "World.h"
#include "r3d.h"

namespace World::Entries {

namespace {

std::any& VariableOf(int id, const std::string& key) { return Instances[id].Variables[key]; }

Color& ColorOf(int id) { return VariableAs<Color>(id, "Color", "a Color"); }
Vector3& ScaleOf(int id) { return VariableAs<Vector3>(id, "Scale", "a Vector3"); }
std::string& TiedModelOf(int id) { return VariableAs<std::string>(id, "Tied Model", "a std::string"); }
int& BufferIndexOf(int id) { return VariableAs<int>(id, "Buffer Index", "an int"); }

}  // namespace

std::any ModelGetScale(Params params) {
    int id = Arg<int>(params, 0);
    return FromVector3(ScaleOf(id));
}

void ModelSetScale(Params params) {
    int id = Arg<int>(params, 0);
    Vector3 scale = Vector3Arg(params, 1);
    Vector3& kept = ScaleOf(id);
    SceneCollisions::ScaleChanging(id, scale);
    kept = scale;
    SceneCollisions::ScaleChanged(id);
}

std::any ModelGetColor(Params params) {
    int id = Arg<int>(params, 0);
    return ColorToInt(ColorOf(id));
}

void ModelSetColor(Params params) {
    int id = Arg<int>(params, 0);
    Color color = GetColor(static_cast<unsigned int>(Arg<int>(params, 1)));
    ColorOf(id) = color;
}

std::any ModelGetModel(Params params) {
    int id = Arg<int>(params, 0);
    return std::string(TiedModelOf(id));
}

// Moves the instance to another buffer with fresh drawing variables: unmap
// first, because the slot points into the variables about to be replaced.
void ModelSetModel(Params params) {
    int id = Arg<int>(params, 0);
    int slot = BufferIndexOf(id);
    std::string buffer = TiedModelOf(id);
    Buffers::UnmapInstance(buffer, slot);
    SceneCollisions::ModelLeaving(id);

    VariableOf(id, "CFrame") = CFrame();
    VariableOf(id, "Color") = Color{0, 0, 0, 0};
    VariableOf(id, "Scale") = Vector3{0.0f, 0.0f, 0.0f};
    VariableOf(id, "Tied Model") = Arg<std::string>(params, 1);

    auto* cframe = std::any_cast<CFrame>(&VariableOf(id, "CFrame"));
    auto* color = std::any_cast<Color>(&VariableOf(id, "Color"));
    auto* scale = std::any_cast<Vector3>(&VariableOf(id, "Scale"));
    std::string tied = std::any_cast<std::string>(VariableOf(id, "Tied Model"));
    VariableOf(id, "Buffer Index") = Buffers::MapInstance(tied, &cframe->Position, &cframe->Rotation, scale, color);
    SceneCollisions::ModelPlaced(id);
}

// The file is loaded before the name is checked: a name in use loads it and
// then ends the program.
void LoadModel(Params params) {
    std::string name = Arg<std::string>(params, 0);
    std::string path = Arg<std::string>(params, 1);
    int max = Arg<int>(params, 2);
    R3D_Model model = R3D_LoadModel(path.c_str());
    Buffers::CreateBuffer(name, model, max);
    SceneCollisions::ModelLoaded(name, path);
}

void UnloadModel(Params params) {
    std::string name = Arg<std::string>(params, 0);
    Buffers::RemoveBuffer(name);
    SceneCollisions::ModelUnloaded(name);
}

}  // namespace World::Entries
