#include "model_table.h"

#include <string>

#include "builtin_shapes.h"
#include "model_files.h"
#include "r3d_backend.h"

namespace r3d {

std::set<unsigned int> LiveModels;

namespace {

unsigned int NextModelId = 1;

}  // namespace

bool IsLiveModel(unsigned int id) { return LiveModels.count(id) != 0; }

R3D_Model LoadModel(const char* path) {
    const std::string file = path ? path : "";
    // A built-in shape is made, never read: no file of that name is looked
    // at, so one cannot stand in for it.
    if (BuiltInShapeOf(file) != BuiltInShape::None) {
        if (!backend::LoadModel(NextModelId, path)) return {0};
        LiveModels.insert(NextModelId);
        return {NextModelId++};
    }
    // Looked at before the parse: a file still being written then differs
    // at the next try, and is parsed again.
    const FileStamp stamp = StampOf(file);
    if (FailedBefore(file, stamp)) return {0};
    if (const char* what = RefusedType(stamp.type)) {
        SayModelNotLoaded(file, std::string("it is ") + what + ", not a file");
        RememberFailure(file, stamp);
        return {0};
    }
    if (!backend::LoadModel(NextModelId, path)) {
        RememberFailure(file, stamp);
        return {0};
    }
    ForgetFailure(file);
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
    ForgetFailures();
    NextModelId = 1;
}

}  // namespace r3d
