#include "model_table.h"

#include "r3d_backend.h"

namespace r3d {

std::set<unsigned int> LiveModels;

namespace {

unsigned int NextModelId = 1;

}  // namespace

bool IsLiveModel(unsigned int id) { return LiveModels.count(id) != 0; }

R3D_Model LoadModel(const char* path) {
    if (!backend::LoadModel(NextModelId, path)) return {0};
    LiveModels.insert(NextModelId);
    return {NextModelId++};
}

void UnloadModel(R3D_Model model) {
    if (!LiveModels.erase(model.id)) return;
    backend::UnloadModel(model.id);
}

void ForgetModels() {
    for (unsigned int id : LiveModels) backend::UnloadModel(id);
    LiveModels.clear();
    NextModelId = 1;
}

}  // namespace r3d
