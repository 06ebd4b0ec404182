/*
 * Each function notes its call in the one global `told`, which the fixture's SetUp replaces before
 * each test. RenderFrame reads the front end's Frame as it stands at the call, and LoadModel
 * settles success from path and file text.
 */
#include "test_backend.h"

#include <filesystem>
#include <fstream>

Told told;

namespace r3d::backend {

bool Init() {
    ++told.inits;
    return true;
}

FrameReport RenderFrame() {
    ++told.frames;
    told.drawsSeen.push_back(static_cast<int>(Frame.draws.size()));
    FrameReport report;
    std::vector<std::pair<R3D_Light, bool>> seen;
    for (const FrameLight& light : Frame.lights) {
        seen.emplace_back(light.id, light.shadow);
        if (light.shadow) report.mapsDrawn.push_back(light.id);
    }
    told.lightsSeen.push_back(seen);
    return report;
}

bool LoadModel(unsigned int id, const char* path) {
    told.parsed.push_back(path);
    std::string head;
    std::ifstream file(path);
    file >> head;
    // An absent file leaves `head` empty and so loads, unless its own name starts with "missing";
    // the directory part is ignored.
    bool missing = !file.is_open() && std::filesystem::path(path).filename().string().rfind("missing", 0) == 0;
    if (missing || head.rfind("bad", 0) == 0) return false;
    told.loaded.push_back(id);
    return true;
}

void UnloadModel(unsigned int id) { told.unloaded.push_back(id); }

void CreateInstanceStorage(InstanceBufferData& data) {
    ++told.storages;
    // Handles already set are kept, so a repeated call fills only gaps.
    for (int a = 0; a < InstanceAttributes; ++a)
        if (data.Holds(a) && !data.handles[a]) data.handles[a] = 100 + a;
}

void ReleaseInstanceStorage(InstanceBufferData&) { ++told.releasedStorages; }
void ReleaseShadowMap(R3D_Light id) { told.releasedMaps.push_back(id); }

}  // namespace r3d::backend
