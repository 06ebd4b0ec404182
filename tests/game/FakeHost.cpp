#include "FakeHost.h"

#include <fmt/format.h>

#include <typeinfo>
#include <unordered_map>

namespace fake {

using R = Result;

const std::array<Entry, 95> BridgeEntries{{
    {"Instance.New", R::Int},
    {"Instance.GetParent", R::Int},
    {"Instance.SetParent", R::None},
    {"Instance.GetName", R::String},
    {"Instance.SetName", R::None},
    {"Instance.Type", R::String},
    {"Instance.Destroy", R::None},
    {"Instance.GetChildren", R::Children},
    {"Instance.GetChild", R::Int},
    {"Instance.Get", R::Handle},
    {"CFrame.RightVector", R::Floats},
    {"CFrame.UpVector", R::Floats},
    {"CFrame.LookVector", R::Floats},
    {"CFrame.Orientation", R::Floats},
    {"CFrame.Position", R::Floats},
    {"CFrame.Transform", R::Floats},
    {"CFrame.RotateBy", R::None},
    {"CFrame.RotateTo", R::None},
    {"CFrame.MoveBy", R::None},
    {"CFrame.MoveTo", R::None},
    {"Model.GetScale", R::Floats},
    {"Model.SetScale", R::None},
    {"Model.GetColor", R::Int},
    {"Model.SetColor", R::None},
    {"Model.GetModel", R::String},
    {"Model.SetModel", R::None},
    {"Light.GetType", R::String},
    {"Light.IsActive", R::Bool},
    {"Light.Toggle", R::None},
    {"Light.SetState", R::None},
    {"Light.GetColor", R::Int},
    {"Light.SetColor", R::None},
    {"Light.GetPosition", R::Floats},
    {"Light.SetPosition", R::None},
    {"Light.GetDirection", R::Floats},
    {"Light.SetDirection", R::None},
    {"Light.GetEnergy", R::Float},
    {"Light.SetEnergy", R::None},
    {"Light.GetSpecular", R::Float},
    {"Light.SetSpecular", R::None},
    {"Light.GetRange", R::Float},
    {"Light.SetRange", R::None},
    {"Light.GetAttenuation", R::Float},
    {"Light.SetAttenuation", R::None},
    {"Light.GetInnerCutoff", R::Float},
    {"Light.SetInnerCutoff", R::None},
    {"Light.GetOuterCutoff", R::Float},
    {"Light.SetOuterCutoff", R::None},
    {"Light.EnableShadow", R::None},
    {"Light.DisableShadow", R::None},
    {"Light.IsShadowEnabled", R::Bool},
    {"Light.GetShadowUpdateMode", R::String},
    {"Light.SetShadowUpdateMode", R::None},
    {"Light.GetShadowUpdateFrequency", R::Int},
    {"Light.SetShadowUpdateFrequency", R::None},
    {"Light.UpdateShadow", R::None},
    {"Light.GetSoftness", R::Float},
    {"Light.SetSoftness", R::None},
    {"Light.GetDepthBias", R::Float},
    {"Light.SetDepthBias", R::None},
    {"Light.GetSlopeBias", R::Float},
    {"Light.SetSlopeBias", R::None},
    {"IsKeyPressed", R::Bool},
    {"IsKeyPressedRepeat", R::Bool},
    {"IsKeyDown", R::Bool},
    {"IsKeyReleased", R::Bool},
    {"GetKeyPressed", R::Int},
    {"GetCharPressed", R::Int},
    {"SetExitKey", R::None},
    {"IsMouseButtonPressed", R::Bool},
    {"IsMouseButtonDown", R::Bool},
    {"IsMouseButtonReleased", R::Bool},
    {"IsMouseButtonUp", R::Bool},
    {"GetMouseX", R::Int},
    {"GetMouseY", R::Int},
    {"GetMousePosition", R::Floats},
    {"GetMouseDelta", R::Floats},
    {"SetMousePosition", R::None},
    {"SetMouseOffset", R::None},
    {"GetMouseWheel", R::Floats},
    {"SetMouseCursor", R::None},
    {"ShowCursor", R::None},
    {"HideCursor", R::None},
    {"IsCursorHidden", R::Bool},
    {"EnableCursor", R::None},
    {"DisableCursor", R::None},
    {"IsCursorOnScreen", R::Bool},
    {"SetCameraLookDirection", R::None},
    {"SetCameraUpDirection", R::None},
    {"SetCameraPosition", R::None},
    {"SetCameraFOV", R::None},
    {"DeltaTime", R::Float},
    {"LoadModel", R::None},
    {"UnloadModel", R::None},
    {"IsKeyUp", R::Bool},
}};

const std::vector<float> Host::Look{0.25f, 0.0f, 1.0f};
const std::vector<float> Host::Up{0.0f, 1.0f, 0.25f};

void Host::RegisterInto(DefineFunc define_func, DefineOp define_op,
                        const std::set<std::string>& skip) {
    for (const Entry& entry : BridgeEntries) {
        if (skip.count(entry.name)) continue;
        std::string name = entry.name;
        Result result = entry.result;
        if (result == Result::None) {
            define_func(name, [this, name, kept = token](std::vector<std::any> params) {
                Record(name, params);
                Respond(name, Result::None, params);
            });
        } else {
            define_op(name, [this, name, result, kept = token](std::vector<std::any> params) {
                Record(name, params);
                return Respond(name, result, params);
            });
        }
    }
}

std::vector<std::string> Host::Lines(std::size_t from) const {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < calls.size(); ++i) lines.push_back(calls[i].line);
    return lines;
}

std::any* Host::Handle(int id, const std::string& variable) {
    return &variables_[{id, variable}];
}

std::string Host::Describe(const std::any& value) const {
    const std::type_info& type = value.type();
    if (type == typeid(int)) return fmt::format("int {}", std::any_cast<int>(value));
    if (type == typeid(float)) return fmt::format("float {}", std::any_cast<float>(value));
    if (type == typeid(double)) return fmt::format("double {}", std::any_cast<double>(value));
    if (type == typeid(bool)) return fmt::format("bool {}", std::any_cast<bool>(value));
    if (type == typeid(std::string))
        return fmt::format("string \"{}\"", std::any_cast<std::string>(value));
    if (type == typeid(std::vector<float>))
        return fmt::format("floats {{{}}}", fmt::join(std::any_cast<std::vector<float>>(value), ", "));
    if (type == typeid(std::any*)) {
        const std::any* handle = std::any_cast<std::any*>(value);
        for (const auto& [key, variable] : variables_)
            if (&variable == handle) return fmt::format("handle {}.{}", key.first, key.second);
        return "handle ?";
    }
    if (!value.has_value()) return "empty";
    return fmt::format("? {}", type.name());
}

void Host::Record(const std::string& name, const std::vector<std::any>& params) {
    Call call{name, name + "(", {}};
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) call.line += ", ";
        call.line += Describe(params[i]);
        if (params[i].type() == typeid(std::vector<float>))
            call.floats = std::any_cast<std::vector<float>>(params[i]);
    }
    call.line += ")";
    calls.push_back(std::move(call));
}

std::any Host::Respond(const std::string& name, Result result,
                       const std::vector<std::any>& params) {
    if (auto answer = answers.find(name); answer != answers.end()) return answer->second(params);

    // Just enough of the scene for a game to find its instances again.
    if (name == "Instance.New") return next_id_++;
    if (name == "Instance.SetName") {
        root_children_[std::any_cast<std::string>(params.at(1))] = std::any_cast<int>(params.at(0));
        return {};
    }
    if (name == "Instance.GetChild") {
        if (std::any_cast<int>(params.at(0)) != 1) return 0;
        auto child = root_children_.find(std::any_cast<std::string>(params.at(1)));
        return child == root_children_.end() ? 0 : child->second;
    }
    if (name == "Instance.Get")
        return Handle(std::any_cast<int>(params.at(0)), std::any_cast<std::string>(params.at(1)));
    if (name == "CFrame.MoveTo") {
        std::vector<float> to = std::any_cast<std::vector<float>>(params.at(1));
        to.resize(3);
        positions_[std::any_cast<std::any*>(params.at(0))] = to;
        return {};
    }
    if (name == "CFrame.Position") {
        auto at = positions_.find(std::any_cast<std::any*>(params.at(0)));
        return at == positions_.end() ? std::vector<float>{0, 0, 0} : at->second;
    }
    if (name == "CFrame.LookVector") return Look;
    if (name == "CFrame.UpVector") return Up;
    if (name == "GetMouseDelta") {
        if (mouse_deltas.empty()) return std::vector<float>{0, 0};
        std::vector<float> delta = mouse_deltas.front();
        mouse_deltas.pop_front();
        return delta;
    }

    switch (result) {
        case Result::None: return {};
        case Result::Int: return 0;
        case Result::Float: return 0.0f;
        case Result::Bool: return false;
        case Result::String: return std::string();
        case Result::Floats: return std::vector<float>{0, 0, 0};
        case Result::Handle: return Handle(0, "");
        case Result::Children: return std::unordered_map<std::string, int>{};
    }
    return {};
}

}  // namespace fake
