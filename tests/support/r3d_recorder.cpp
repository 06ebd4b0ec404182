/*
 * Turns renderer calls into text that tests can compare, while the front end in r3d still decides
 * every answer. An entry point formats its arguments with the Text overloads, appends them to one
 * shared State, and then passes the call on; R3D_GetLastError alone skips the log. Because logging
 * comes first, a call the front end refuses is recorded too. The back-end functions keep model
 * paths and number buffer handles in the same State. Questions about live models, buffers and
 * lights read the front end's tables instead, so Reset has to clear both sides.
 */
#include "r3d_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "r3d_backend.h"
#include "r3d_front.h"

namespace {

struct State {
    std::vector<R3DRecorder::Call> calls;
    std::vector<R3DRecorder::Draw> draws;
    std::map<unsigned int, std::string> paths;  // live model id -> path
    // Starts at 1 because CreateInstanceStorage takes a handle of 0 as not yet given.
    unsigned int next_handle = 1;
};

// Built on first use, so it is ready even for a call made while another file's globals are being
// initialised.
State& S() {
    static State state;
    return state;
}

std::string Text(float v) { return fmt::format("{}", v); }
std::string Text(int v) { return fmt::format("{}", v); }
// Without this overload a bool would promote to int and be logged as 1 or 0.
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(R3D_ShadowUpdateMode m) { return Text(static_cast<int>(m)); }
// In a format string a doubled brace prints one brace, so the vector 1, 2, 3 comes out as {1, 2,
// 3}.
std::string Text(Vector3 v) { return fmt::format("{{{}, {}, {}}}", v.x, v.y, v.z); }
// The channels are unsigned char, which fmt prints as numbers, not as characters.
std::string Text(Color c) { return fmt::format("{{{}, {}, {}, {}}}", c.r, c.g, c.b, c.a); }
std::string Text(R3D_Model m) { return fmt::format("{}", m.id); }
std::string Text(R3D_InstanceBuffer b) { return fmt::format("{{{}, cap {}}}", b.buffers[0], b.capacity); }
// The vectors keep their own braces inside the outer pair, for example {{0, 10, 10}, {0, 0, 0},
// {0, 1, 0}, 45, 0}.
std::string Text(const Camera3D& c) {
    return fmt::format("{{{}, {}, {}, {}, {}}}", Text(c.position), Text(c.target), Text(c.up), c.fovy,
                       c.projection);
}

void Log(std::string name, std::string args = "") { S().calls.push_back({std::move(name), std::move(args)}); }

// For setters of one light value: light 1 and true are logged as "1, true", with the value's text
// chosen by its type.
template <class T>
void Log(std::string name, R3D_Light id, T value) {
    Log(std::move(name), fmt::format("{}, {}", id, Text(value)));
}

// The first `count` staged elements of one attribute, as the draw saw them.
template <class T>
std::vector<T> Staged(const r3d::InstanceBufferData& data, int attribute, int count) {
    std::vector<T> out;
    // A negative count must stop here, since the cast to size_t below would make it enormous.
    // There is no upper check: the caller keeps count within the buffer's capacity, and T must
    // have the size of the attribute's element.
    if (!data.Holds(attribute) || count <= 0) return out;
    out.resize(static_cast<std::size_t>(count));
    std::memcpy(out.data(), data.staging[attribute].data(), out.size() * sizeof(T));
    return out;
}

}  // namespace

namespace R3DRecorder {

// This is the live log, not a copy: later calls extend it and can move its elements, so references
// to single entries do not last. CallsNamed returns copies that do.
const std::vector<Call>& Calls() { return S().calls; }

std::vector<Call> CallsNamed(const std::string& name) {
    std::vector<Call> named;
    for (const Call& call : S().calls)
        if (call.name == name) named.push_back(call);
    return named;
}

// Empties the call log only; draws, live objects and the handle counter carry on.
void ClearCalls() { S().calls.clear(); }
const std::vector<Draw>& Draws() { return S().draws; }
void ClearDraws() { S().draws.clear(); }

std::string ModelPath(unsigned int model) {
    // A lookup with find, since indexing the map would add an empty path for an unknown id.
    auto found = S().paths.find(model);
    return found == S().paths.end() ? std::string() : found->second;
}

std::vector<unsigned int> LiveModels() { return {r3d::LiveModels.begin(), r3d::LiveModels.end()}; }

int LiveBuffers() { return static_cast<int>(r3d::InstanceBuffers.size()); }

std::vector<R3D_Light> LiveLights() {
    std::vector<R3D_Light> ids;
    for (const auto& entry : r3d::Lights) ids.push_back(entry.first);
    return ids;
}

void Reset() {
    // The front end goes first, so whatever it asks of the back end while resetting touches the
    // old State and leaves nothing in the new one.
    r3d::ResetFrontEnd();
    S() = State();
}

}  // namespace R3DRecorder

// ---- The back end: nothing is drawn; a model is its path --------------------------

namespace r3d::backend {

bool Init() { return true; }
FrameReport RenderFrame() { return {}; }

bool LoadModel(unsigned int id, const char* path) {
    // A null path is kept as empty text, because a std::string cannot be made from null.
    S().paths[id] = path ? path : "";
    return true;
}

void UnloadModel(unsigned int id) { S().paths.erase(id); }

// Handles go only to attributes the buffer holds and that have none yet, so a repeated call
// changes nothing. After a Reset, a new buffer holding attributes 0 and 2 gets handles 1 and 2,
// and the next buffer starts at 3.
void CreateInstanceStorage(InstanceBufferData& data) {
    for (int a = 0; a < InstanceAttributes; ++a)
        if (data.Holds(a) && !data.handles[a]) data.handles[a] = S().next_handle++;
}

// Handles are not returned for reuse, so until Reset a number in the log stands for one attribute
// of one buffer.
void ReleaseInstanceStorage(InstanceBufferData&) {}
void ReleaseShadowMap(R3D_Light) {}

}  // namespace r3d::backend

// ---- Entry points: log, then the front end ----------------------------------------

bool R3D_Init(int resWidth, int resHeight) {
    Log("R3D_Init", fmt::format("{}, {}", resWidth, resHeight));
    return r3d::Init(resWidth, resHeight);
}

// Left out of the log, so asking for the error does not disturb a comparison of calls. The text
// belongs to the front end and lasts only until it changes its message.
const char* R3D_GetLastError(void) { return r3d::Frame.lastError.c_str(); }

void R3D_Begin(Camera3D camera) {
    Log("R3D_Begin", Text(camera));
    r3d::Begin(camera);
}

void R3D_End(void) {
    Log("R3D_End");
    r3d::End();
}

R3D_Model R3D_LoadModel(const char* filePath) {
    // Null is logged as empty text, but the front end still receives the null itself.
    Log("R3D_LoadModel", filePath ? filePath : "");
    return r3d::LoadModel(filePath);
}

void R3D_UnloadModel(R3D_Model model, bool unloadMaterials) {
    Log("R3D_UnloadModel", fmt::format("{}, {}", Text(model), Text(unloadMaterials)));
    // unloadMaterials shows up only in the log; the front end is given just the model.
    r3d::UnloadModel(model);
}

R3D_InstanceBuffer R3D_LoadInstanceBuffer(int capacity, int flags) {
    Log("R3D_LoadInstanceBuffer", fmt::format("{}, {}", capacity, flags));
    return r3d::LoadInstanceBuffer(capacity, flags);
}

void R3D_UnloadInstanceBuffer(R3D_InstanceBuffer buffer) {
    Log("R3D_UnloadInstanceBuffer", Text(buffer));
    r3d::UnloadInstanceBuffer(buffer);
}

void* R3D_MapInstances(R3D_InstanceBuffer buffer, int flag) {
    Log("R3D_MapInstances", fmt::format("{}, {}", Text(buffer), flag));
    return r3d::MapInstances(buffer, flag);
}

void R3D_UnmapInstances(R3D_InstanceBuffer buffer, int flags) {
    Log("R3D_UnmapInstances", fmt::format("{}, {}", Text(buffer), flags));
    r3d::UnmapInstances(buffer, flags);
}

void R3D_DrawModelInstanced(R3D_Model model, R3D_InstanceBuffer instances, int count) {
    Log("R3D_DrawModelInstanced", fmt::format("{}, {}, {}", Text(model), Text(instances), count));
    R3DRecorder::Draw draw{model.id, instances, count, {}, {}, {}, {}, {}, {}};
    // For a buffer the front end does not know, the arrays stay empty and the draw is recorded all
    // the same.
    if (const r3d::InstanceBufferData* data = r3d::FindInstanceBuffer(instances)) {
        // Limits the copy, not the record: with a capacity of 4, a count of 10 copies 4 elements
        // and a count of -1 none, while draw.count keeps the 10 or -1.
        int n = std::clamp(count, 0, data->capacity);
        draw.positions = Staged<Vector3>(*data, 0, n);
        draw.rotations = Staged<Quaternion>(*data, 1, n);
        draw.scales = Staged<Vector3>(*data, 2, n);
        draw.colors = Staged<Color>(*data, 3, n);
        draw.emissions = Staged<Vector4>(*data, r3d::EmissionAttribute, n);
        draw.casts = Staged<unsigned char>(*data, r3d::CastShadowAttribute, n);
    }
    // The arrays are copies taken now, so refilling the buffer for a later draw leaves this record
    // as it was.
    S().draws.push_back(std::move(draw));
    r3d::DrawInstanced(model, instances, count);
}

R3D_Light R3D_CreateLight(R3D_LightType type) {
    Log("R3D_CreateLight", Text(static_cast<int>(type)));
    return r3d::CreateLight(type);
}

void R3D_DestroyLight(R3D_Light id) {
    Log("R3D_DestroyLight", Text(id));
    r3d::DestroyLight(id);
}

R3D_LightType R3D_GetLightType(R3D_Light id) {
    // Reads are logged like writes, so a test that compares the whole log must count its own
    // queries.
    Log("R3D_GetLightType", Text(id));
    return r3d::LightType(id);
}

bool R3D_IsLightActive(R3D_Light id) {
    Log("R3D_IsLightActive", Text(id));
    return r3d::GetLightParam(id, &r3d::LightParams::active);
}

void R3D_SetLightActive(R3D_Light id, bool active) {
    Log("R3D_SetLightActive", id, active);
    r3d::SetLightParam(id, &r3d::LightParams::active, active);
}

void R3D_ToggleLight(R3D_Light id) {
    Log("R3D_ToggleLight", Text(id));
    r3d::ToggleLight(id);
}

// A getter and a setter of one light parameter, both logged.
#define RECORDER_LIGHT_PARAM(Type, Name, field)                         \
    Type R3D_Get##Name(R3D_Light id) {                                  \
        Log("R3D_Get" #Name, Text(id));                                 \
        return r3d::GetLightParam(id, &r3d::LightParams::field);        \
    }                                                                   \
    void R3D_Set##Name(R3D_Light id, Type value) {                      \
        Log("R3D_Set" #Name, id, value);                                \
        r3d::SetLightParam(id, &r3d::LightParams::field, value);        \
    }

// Expands to one getter and one setter for each listed parameter, so a parameter added to the list
// is recorded without a change here. The name LightColor, for instance, gives R3D_GetLightColor
// and R3D_SetLightColor.
R3D_LIGHT_PARAMETERS(RECORDER_LIGHT_PARAM)

#undef RECORDER_LIGHT_PARAM

void R3D_EnableShadow(R3D_Light id) {
    Log("R3D_EnableShadow", Text(id));
    r3d::EnableShadow(id);
}

void R3D_DisableShadow(R3D_Light id) {
    Log("R3D_DisableShadow", Text(id));
    r3d::DisableShadow(id);
}

bool R3D_IsShadowEnabled(R3D_Light id) {
    Log("R3D_IsShadowEnabled", Text(id));
    return r3d::GetLightParam(id, &r3d::LightParams::shadow);
}

void R3D_UpdateShadowMap(R3D_Light id) {
    Log("R3D_UpdateShadowMap", Text(id));
    r3d::RequestShadowMap(id);
}

void R3D_SetRenderScale(float scale) {
    // The log has the scale as passed in; the value in force is the one R3D_GetRenderScale
    // returns.
    Log("R3D_SetRenderScale", Text(scale));
    r3d::SetRenderScale(scale);
}

float R3D_GetRenderScale(void) {
    Log("R3D_GetRenderScale");
    return r3d::Settings.scale;
}

void R3D_SetAutoScale(float targetMs) {
    Log("R3D_SetAutoScale", Text(targetMs));
    r3d::SetAutoScaleTarget(targetMs);
}

float R3D_GetAutoScale(void) {
    Log("R3D_GetAutoScale");
    return r3d::Settings.automatic.Target();
}

void R3D_SetEdgeSmoothing(bool on) {
    Log("R3D_SetEdgeSmoothing", Text(on));
    // Switches such as this are written straight into the front end's settings, where the matching
    // getter reads them back.
    r3d::Settings.smoothEdges = on;
}

bool R3D_IsEdgeSmoothingOn(void) {
    Log("R3D_IsEdgeSmoothingOn");
    return r3d::Settings.smoothEdges;
}

bool R3D_SetShadowMapSize(int size) {
    // The size is logged whether or not it is accepted; the returned bool carries the front end's
    // answer.
    Log("R3D_SetShadowMapSize", Text(size));
    return r3d::SetShadowMapSize(size);
}

int R3D_GetShadowMapSize(void) {
    Log("R3D_GetShadowMapSize");
    return r3d::Settings.shadowMapSize;
}

void R3D_SetSoftShadows(bool on) {
    Log("R3D_SetSoftShadows", Text(on));
    r3d::Settings.softShadows = on;
}

bool R3D_AreSoftShadowsOn(void) {
    Log("R3D_AreSoftShadowsOn");
    return r3d::Settings.softShadows;
}
